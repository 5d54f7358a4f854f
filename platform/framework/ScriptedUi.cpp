/*
 * Holds one process-wide state in which file dialogs meet answers queued beforehand, first in,
 * first out. A dialog is recorded before its answer is taken, because the report of an unanswered
 * one reads the newest record. Messages need no answer and are only stored and passed to their
 * observer.
 */
#include "platform/framework/ScriptedUi.h"

#include <deque>
#include <utility>

namespace kanvo {

namespace {

struct Answer {
  bool confirmed;
  std::vector<std::string> paths;
};

struct State {
  bool scripted = false;
  std::deque<Answer> answers;
  std::vector<ShownMessage> messages;
  std::vector<FileDialogSetup> fileDialogs;
  std::function<void(const ShownMessage&)> messageObserver;
  std::function<void(const FileDialogSetup&)> unansweredObserver;
};

State& state() {
  static State instance;
  return instance;
}

} // namespace

void ScriptedUi::setScripted(bool on) { state().scripted = on; }

bool ScriptedUi::active() { return state().scripted || ModalPresenter::installed() == nullptr; }

void ScriptedUi::answerFiles(std::vector<std::string> paths) {
  state().answers.push_back({true, std::move(paths)});
}

void ScriptedUi::answerCancel() { state().answers.push_back({false, {}}); }

bool ScriptedUi::takeAnswer(std::vector<std::string>& paths) {
  State& s = state();
  if (s.answers.empty()) {
    // The newest record stands for the dialog now asking. The caller's paths stay untouched on
    // this route, whereas a queued cancel empties them.
    if (s.unansweredObserver && !s.fileDialogs.empty()) s.unansweredObserver(s.fileDialogs.back());
    return false;
  }
  Answer answer = std::move(s.answers.front());
  s.answers.pop_front();
  paths = std::move(answer.paths);
  return answer.confirmed;
}

void ScriptedUi::recordMessage(const ShownMessage& message) {
  state().messages.push_back(message);
  // Stored first, so an observer that reads messages() finds this one already there.
  if (state().messageObserver) state().messageObserver(message);
}

void ScriptedUi::recordFileDialog(const FileDialogSetup& setup) {
  state().fileDialogs.push_back(setup);
}

const std::vector<ShownMessage>& ScriptedUi::messages() { return state().messages; }

const std::vector<FileDialogSetup>& ScriptedUi::fileDialogs() { return state().fileDialogs; }

void ScriptedUi::onMessage(std::function<void(const ShownMessage&)> observer) {
  state().messageObserver = std::move(observer);
}

void ScriptedUi::onUnansweredFileDialog(std::function<void(const FileDialogSetup&)> observer) {
  state().unansweredObserver = std::move(observer);
}

void ScriptedUi::reset() {
  // The switch outlives the reset: clearing it too would hand later windows to an installed
  // presenter.
  const bool scripted = state().scripted;
  state() = State{};
  state().scripted = scripted;
}

} // namespace kanvo
