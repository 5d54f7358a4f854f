/*
 * Client calls go in as requests or direct commands, and the lines they produce wait in queues
 * until the client takes them, usually from its response hook.
 */
#include "client/KVIfc.h"

#include "platform/engine/canvas/KVIfcImpl.h"

using namespace kanvo;

// The interface object only forwards: all of the engine's state lives behind impl, so the
// object keeps the layout the client relies on.

KVIfc::KVIfc() : impl(nullptr), responseHook(nullptr), managerHook(nullptr) {
  // Impl keeps a reference to this object and reads the hooks through it at call time, so they may
  // be set later.
  impl = new Impl(*this);
}

KVIfc::~KVIfc() { delete impl; }

void KVIfc::Log(const String& text) const { impl->log(text.text()); }

void KVIfc::DoCanvas() { impl->doCanvas(); }

void KVIfc::Clear() const { impl->clear(); }

void KVIfc::SetTitle(const String& title) { impl->setTitle(title.text()); }

// Takes the line out of its queue; an empty queue gives "".
String KVIfc::ResponseQ() const { return impl->takeResponse(); }

String KVIfc::ResultQ() const { return impl->takeResult(); }

void KVIfc::RequestQ(const String& request) const { impl->queueRequest(request); }

// Runs at once, ahead of queued requests; true does not mean success.
bool KVIfc::Query(const String& request) const {
  impl->query(request.text());
  return true;
}

void KVIfc::Respond() { impl->respond(); }

// Queued requests run first, so the names reflect them.
void KVIfc::ListSubpix() const { impl->listSubpictures(); }

void KVIfc::ListImages() const { impl->listImages(); }

void KVIfc::LoadImageA(const String& path) const { impl->loadImage(path.text()); }

void KVIfc::Post(const VX& point, float t) { impl->post(point.x, point.y, t); }

void KVIfc::Save(std::ostream& stream) const { impl->save(stream); }
