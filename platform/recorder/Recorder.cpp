/*
 * The test's settings and questions go straight to the one state that the engine objects work on,
 * so a queued line or prepared answer is there for the next engine call that wants it. The lists
 * come back as copies, except for the recorded calls, which are a live view that later calls and
 * clearCalls change.
 */
#include "platform/recorder/Recorder.h"

#include "platform/recorder/KVIfcImpl.h"

#include <utility>

using namespace kanvo;

namespace {

KVIfc::Impl& state() { return KVIfc::Impl::shared(); }

} // namespace

KVIfc* Recorder::engine() { return state().live; }

const std::vector<std::string>& Recorder::calls() { return state().calls; }

std::vector<std::string> Recorder::argsOf(const std::string& op) {
  const std::string prefix = op + " ";
  std::vector<std::string> args;
  for (const std::string& call : state().calls) {
    if (call == op) args.emplace_back();
    // The blank in the prefix keeps a longer name that starts with op from matching; "Post" takes
    // "3j-4 0.5" from "Post 3j-4 0.5".
    if (call.compare(0, prefix.size(), prefix) == 0) args.push_back(call.substr(prefix.size()));
  }
  return args;
}

void Recorder::clearCalls() { state().calls.clear(); }

void Recorder::queueResponses(const std::vector<std::string>& lines) {
  state().responses.insert(state().responses.end(), lines.begin(), lines.end());
}

void Recorder::queueResults(const std::vector<std::string>& lines) {
  state().results.insert(state().results.end(), lines.begin(), lines.end());
}

std::vector<std::string> Recorder::pendingResponses() {
  return {state().responses.begin(), state().responses.end()};
}

std::vector<std::string> Recorder::pendingResults() {
  return {state().results.begin(), state().results.end()};
}

void Recorder::answerQuery(const std::string& query, const std::vector<std::string>& lines) {
  state().queryAnswers[query].emplace_back(lines);
}

void Recorder::setSubpictures(const std::vector<std::string>& names) {
  state().subpictures = names;
}

void Recorder::setImages(const std::vector<std::string>& names) { state().images = names; }

void Recorder::setSaveText(const std::string& text, bool fail) {
  state().saveText = text;
  state().saveFails = fail;
}

void Recorder::onDoCanvas(std::function<void(KVIfc& engine)> canvas) {
  state().canvas = std::move(canvas);
}

void Recorder::onCall(std::function<void(const std::string& op, const std::string& arg)> react) {
  state().observer = std::move(react);
}

void Recorder::setRecording(bool on) { state().recording = on; }

void Recorder::reset() {
  KVIfc::Impl& s = state();
  KVIfc* live = s.live;
  // The fresh state is assigned in place, because engines keep a pointer to it; live is carried
  // over since an engine object outlives the reset.
  s = KVIfc::Impl();
  s.live = live;
}
