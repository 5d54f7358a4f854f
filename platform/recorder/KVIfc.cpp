/*
 * An engine operation becomes one call to record, which stores its text and then runs the test's
 * observer; the two queue readers instead take lines from the front of a queue. Operations with
 * prepared lines put them in the result queue before they record, so the observer already finds
 * them there. All engine objects point to one shared state, so lines queued before an engine
 * exists reach the one made later.
 */
#include "client/KVIfc.h"

#include "platform/recorder/KVIfcImpl.h"

#include <cstdio>
#include <ostream>

namespace {

String take(std::deque<std::string>& queue) {
  if (queue.empty()) return String();
  String line(queue.front().c_str());
  queue.pop_front();
  return line;
}

} // namespace

KVIfc::Impl& KVIfc::Impl::shared() {
  static Impl state;
  return state;
}

void KVIfc::Impl::record(const char* op, const char* arg) {
  // Checked before any text is built, so that a benchmark with the record off measures the
  // client and not the recorder.
  if (!recording) return;
  const std::string name(op);
  const std::string argument(arg != nullptr ? arg : "");
  // Null and empty differ: record("Clear") keeps "Clear", while an empty title text keeps
  // "SetTitle " with its blank.
  calls.push_back(arg != nullptr ? name + " " + argument : name);
  // A copy: the observer may reset the recorder while it runs.
  auto react = observer;
  if (react) react(name, argument);
}

void KVIfc::Impl::addResults(const std::vector<std::string>& lines) {
  results.insert(results.end(), lines.begin(), lines.end());
}

KVIfc::KVIfc() : impl(&Impl::shared()), responseHook(nullptr), managerHook(nullptr) {
  impl->live = this;
}

KVIfc::~KVIfc() {
  // Only the engine made last is live; deleting an older one must not clear the pointer to its
  // successor.
  if (impl->live == this) impl->live = nullptr;
}

void KVIfc::Log(const String& text) const { impl->record("Log", text.text()); }

void KVIfc::DoCanvas() {
  impl->record("DoCanvas");
  auto canvas = impl->canvas;
  if (canvas) canvas(*this);
}

void KVIfc::Clear() const { impl->record("Clear"); }

void KVIfc::SetTitle(const String& title) { impl->record("SetTitle", title.text()); }

String KVIfc::ResponseQ() const { return take(impl->responses); }

String KVIfc::ResultQ() const { return take(impl->results); }

void KVIfc::RequestQ(const String& request) const { impl->record("RequestQ", request.text()); }

bool KVIfc::Query(const String& request) const {
  auto found = impl->queryAnswers.find(request.text());
  if (found != impl->queryAnswers.end() && !found->second.empty()) {
    impl->addResults(found->second.front());
    // The last answer stays: with A and B prepared, three queries give A, B, B.
    if (found->second.size() > 1) found->second.pop_front();
  }
  impl->record("Query", request.text());
  return true;
}

void KVIfc::Respond() { impl->record("Respond"); }

void KVIfc::ListSubpix() const {
  impl->addResults(impl->subpictures);
  impl->record("ListSubpix");
}

void KVIfc::ListImages() const {
  impl->addResults(impl->images);
  impl->record("ListImages");
}

void KVIfc::LoadImageA(const String& path) const { impl->record("LoadImageA", path.text()); }

void KVIfc::Post(const VX& point, float t) {
  char number[32];
  std::snprintf(number, sizeof number, "%g", static_cast<double>(t));
  impl->record("Post", (std::string(point.text().text()) + " " + number).c_str());
}

void KVIfc::Save(std::ostream& stream) const {
  // The text goes out first, since a stream already marked bad would take none of it.
  stream << impl->saveText;
  if (impl->saveFails) stream.setstate(std::ios::badbit);
  impl->record("Save");
}
