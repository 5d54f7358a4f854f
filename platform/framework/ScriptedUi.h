#pragma once

#include "platform/framework/ModalPresenter.h"

#include <functional>
#include <string>
#include <vector>

namespace kanvo {

/// A message box as it was shown.
struct ShownMessage {
  std::string text;
  std::string caption;
  UINT type = 0;
};

// ScriptedUi answers the framework's modal windows without a person: message boxes are
// recorded and closed with OK, file dialogs are recorded and answered from a queue of answers
// (paths, or a cancel), and a dialog with no answer queued is cancelled. Tests and the canvas
// event player use it; it is active whenever it is switched on or no presenter is installed.
class ScriptedUi {
public:
  /// Switches scripted answering on or off (off hands the windows to the presenter, if any).
  static void setScripted(bool on);
  /// True when the modal windows answer from the queue.
  [[nodiscard]] static bool active();

  /// Queues the answer of the next file dialog: these paths confirmed.
  static void answerFiles(std::vector<std::string> paths);
  /// Queues the answer of the next file dialog: cancelled.
  static void answerCancel();
  /// Takes the next answer; false (cancel) when none is queued.
  [[nodiscard]] static bool takeAnswer(std::vector<std::string>& paths);

  /// Records a shown message box.
  static void recordMessage(const ShownMessage& message);
  /// Records an opened file dialog.
  static void recordFileDialog(const FileDialogSetup& setup);

  /// The message boxes shown so far.
  [[nodiscard]] static const std::vector<ShownMessage>& messages();
  /// The file dialogs opened so far.
  [[nodiscard]] static const std::vector<FileDialogSetup>& fileDialogs();
  /// Called with every message box shown in scripted mode (the event player reports them).
  static void onMessage(std::function<void(const ShownMessage&)> observer);
  /// Called with every file dialog cancelled for want of an answer.
  static void onUnansweredFileDialog(std::function<void(const FileDialogSetup&)> observer);

  /// Forgets the records, the queued answers and the observers.
  static void reset();
};

} // namespace kanvo
