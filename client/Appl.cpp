#include "client/Appl.h"

#include "client/ApplAdmin.h"
#include "client/KVIfc.h"
#include "core/ListItems.h"

#include <utility>

Appl* applBeingRegistered = nullptr;

Sub::Sub(const String& name, ResponseMethod callback) : name(name), callback(callback) {
  if (callback == nullptr || applBeingRegistered == nullptr) return;
  // The copy registers nothing: only this constructor does.
  applBeingRegistered->methods.prepend(*this);
}

Appl::Appl(const String& name) : name(name) {
  // Applications register during static initialisation, so the administrator is made by
  // whichever of them comes first.
  if (theAdmin == nullptr) theAdmin = new ApplAdmin;
  theAdmin->applications.append(Ptr<Appl>(this));
  applBeingRegistered = this;
}

Sub* Appl::findSub(const String& name) {
  // A reading walk: looking a method up must not copy a shared list.
  for (List<Sub>::Iter at(std::as_const(methods)); at.cur != nullptr; at.advance()) {
    if (at.item().name == name) return &at.item();
  }
  return nullptr;
}

void Appl::listMethods() const {
  clientLog << "Response methods in macro def of application '" << name << "'\n";
  for (const Sub& method : kanvo::ListItems(methods)) clientLog << '\t' << method.name << std::endl;
}

void Appl::sendRequest(const String& request, bool immediate) {
  if (theAdmin == nullptr || theAdmin->engine == nullptr) return;
  if (immediate) {
    theAdmin->engine->Query(request);
    return;
  }
  theAdmin->engine->RequestQ(request);
  // Asked again: nothing of the client is to be touched after a shutdown.
  if (theAdmin != nullptr) theAdmin->addToLog(1, request);
}
