#pragma once

#include "core/Failure.h"

#include <string>
#include <string_view>
#include <vector>

namespace kanvo {

/// One line of the session log.
struct SessionLine {
  /// A Caret line stands under the request before it and marks where its errors are.
  enum class Kind { Pass, Response, Request, Result, Log, Caret };
  Kind kind = Kind::Log;
  std::string text; ///< for a pass: its time
};

// SessionTrace turns the lines that cross the engine's queues into the passes of the client's
// dispatch, as the client's own queue logs hold them: the responses the client took, the
// requests it queued and the result lines it read back, each pass headed by its time, with
// the engine's log lines between passes. A pass is a call of the response hook, or (outside
// one) a run that takes the response queue empty and then reads the result queue empty, as
// the client's dispatch does when it selects an application. Answers to immediate queries and
// name lists are not results of a pass and are left out. Requests queued between passes
// belong to the next pass, as in the client's request log. Result lines the client adds
// itself never cross the engine and so are not seen. It keeps only the open pass, its texts in
// one buffer that is reused from pass to pass (no heap copy per line once it has grown); each
// finished line goes to the engine, whose text is valid only during the call. It copies no
// request while the pass runs: it counts them, and when the pass ends it asks the engine for
// the texts of the pass's requests (the engine still holds them, run or waiting) and then tells
// it that they are written. Under a request whose statements failed it writes a caret line
// that marks the offending tokens, when the engine gives their places.
class SessionTrace {
public:
  /// What the trace asks of the engine it watches.
  class Engine {
  public:
    /// Takes a finished line of the session log; \p text is valid only during the call.
    virtual void traceLine(SessionLine::Kind kind, std::string_view text) = 0;
    /// The time that heads a pass.
    [[nodiscard]] virtual std::string traceTime() = 0;
    /// The text of the \p index th request queued in the open pass (0 = its first).
    [[nodiscard]] virtual std::string_view passRequest(size_t index) const = 0;
    /// Where the errors of the \p index th request of the open pass stand in its text; none
    /// when it had none or has not run.
    [[nodiscard]] virtual std::vector<Failure::Place> passRequestErrors(size_t index) const = 0;
    /// The open pass has been written: its requests' texts are no longer asked for.
    virtual void passWritten() = 0;

  protected:
    virtual ~Engine() = default;
  };

  explicit SessionTrace(Engine& engine) : engine(engine) {}
  SessionTrace(const SessionTrace&) = delete;
  SessionTrace& operator=(const SessionTrace&) = delete;

  /// The caret line under \p request as the log shows it on one row (a line break as " ⏎ ",
  /// three columns; a character one column): blanks up to each place and a "^" under each of
  /// its characters.
  [[nodiscard]] static std::string caretLine(std::string_view request,
                                             const std::vector<Failure::Place>& places);

  /// The client took \p line from the response queue ("" when it found it empty).
  void responseTaken(std::string_view line);
  /// The client queued a request; its text is asked for when the pass ends.
  void requestQueued();
  /// The client took \p line from the result queue ("" when empty); \p answer for the lines of
  /// an immediate query or a name list.
  void resultTaken(std::string_view line, bool answer);
  /// The engine calls the response hook, and that call returns.
  void hookStarted();
  void hookEnded();
  /// The engine logged \p line: written at once between passes, in its place inside one.
  void logged(const std::string& line);

private:
  struct PassLine {
    SessionLine::Kind kind;
    size_t offset; ///< in passText
    size_t length; ///< for requests: how many were queued one after another
  };

  void add(SessionLine::Kind kind, std::string_view text);
  void endPass();

  Engine& engine;
  std::vector<PassLine> pass;
  size_t requests = 0; ///< queued in the open pass
  std::string passText;
  int hookDepth = 0;
  bool drained = false;
};

} // namespace kanvo
