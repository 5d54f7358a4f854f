#pragma once

#include "core/Failure.h"
#include "platform/engine/canvas/CanvasInput.h"
#include "platform/framework/MessageMap.h"

#include <QObject>

#include <string>
#include <vector>

namespace kanvo {

class WindowLink;

// SessionRecorder writes a session down as an event script in the player's own format, so
// that playing the file on a fresh start repeats the session: the script starts with the
// `select N` of the application current when recording began (none when none was: a fresh
// start has none), then one line (or a few) for
// each input the person gives: canvas clicks, drags, keys and menu buttons, every choice and
// button of the Client Manager (a typed request is written where it is applied), and the
// answer of each file dialog, placed before the input that opened it so that it is queued in
// time. It watches the framework's controls and file dialogs while it records and writes the
// file, through the program's one file writer, when the recording stops. Paths inside the program's
// start folder are written relative to it, as the player reads them.
class SessionRecorder {
public:
  /// \p startFolder: the folder the program started in.
  explicit SessionRecorder(std::string startFolder);
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  /// Starts recording into \p path with application box entry \p application (0 for none);
  /// fails with "cannot record into 'PATH': WHY" when the file cannot be written (nothing is
  /// recorded then). The file is not touched before the recording stops. A recording still
  /// going is stopped first; when its file cannot be written, that failure is the answer and
  /// no new recording starts.
  [[nodiscard]] Failure start(const std::string& path, int application);
  /// Ends the recording and writes the file whole, or leaves it as it was; fails with "the
  /// recording could not be written to 'PATH': WHY" when it could not.
  Failure stop();
  [[nodiscard]] bool recording() const { return active; }
  /// The file the recording goes to (or went to, once stopped).
  [[nodiscard]] const std::string& file() const { return target; }

  /// A person's canvas input, before the engine acts on it.
  void canvasInput(const CanvasInput& input);
  /// The window menu's "Client Manager…".
  void managerOpened();
  /// A completion of the request box that took its first offer.
  void completed();
  /// The window menu's "Reload modules".
  void modulesReloaded();
  /// The lines recorded so far.
  [[nodiscard]] const std::vector<std::string>& lines() const { return script; }

  /// The file dialog answered (\p confirmed) with \p paths.
  void fileAnswered(bool confirmed, const std::vector<std::string>& paths);
  /// A Client Manager control sent \p event.
  void controlEvent(const WindowLink& control, AfxEvent event);

  /// A point as the recorder writes it: precise enough that the replay hits the same spot.
  [[nodiscard]] static std::string pointText(double x, double y);
  /// A word of a line, quoted when it holds blanks.
  [[nodiscard]] static std::string word(const std::string& text);

private:
  void action(std::vector<std::string> group);
  [[nodiscard]] std::string shownPath(const std::string& path) const;

  std::string startFolder;
  std::string target;
  std::vector<std::string> script;
  size_t actionAt = 0;      ///< where the latest input's lines begin
  size_t answersBefore = 0; ///< answers already placed before it
  bool active = false;
  /// The recorder's connection to the controls' events, while it records.
  QObject watching;
};

} // namespace kanvo
