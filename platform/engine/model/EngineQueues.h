#pragma once

#include "core/String.h"
#include "platform/engine/model/ErrorRecord.h"
#include "platform/engine/model/HookGate.h"
#include "platform/engine/model/Interpreter.h"
#include "platform/engine/model/RequestQueue.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kanvo {

// EngineQueues holds the engine's three queues and decides, by the hook gate's rule, when the
// requests run and when the client is called to read the lines. Requests wait (RequestQueue)
// until a batch runs them, in order, on the interpreter, or Respond does; their lines join the
// results, except while a list of names is read: then the lines of the requests in front of
// the names are held until control is back in the loop, and come before any later result.
// Responses and results are kept as the client's own text type (a line crosses the interface
// as one String); each result says whether it answers a query or lists names. Respond always
// ends in one response hook call; anything else that leaves lines leads to one at the next
// turn of the loop, and only if lines then wait. A hook asked for while one runs is owed until
// that call has returned; while code that runs long lets the loop turn, the posted calls wait
// for it. The queues number the requests and keep the texts of the open pass's
// requests for the session log. They post nothing and call no hook themselves: their host,
// which knows the toolkit's loop and the client, does that for them.
class EngineQueues {
public:
  /// What the queues ask of the engine around them.
  class Host {
  public:
    /// Calls due(\p call) at the loop's next turn.
    virtual void post(HookGate::Posted call) = 0;
    /// True when a loop runs that can take posted calls.
    [[nodiscard]] virtual bool loopRuns() const = 0;
    /// True when the client has set the response hook, and the manager hook.
    [[nodiscard]] virtual bool hasResponseHook() const = 0;
    [[nodiscard]] virtual bool hasManagerHook() const = 0;
    /// Calls the client's response hook, and its manager hook with \p open.
    virtual void callResponseHook() = 0;
    virtual void callManagerHook(bool open) = 0;
    /// Requests have run: the picture may have changed.
    virtual void ran() = 0;
    /// The requests of a Respond (what a person applied) have run.
    virtual void appliedRan() = 0;
    /// The request the Client Manager applied went wrong at \p error.
    virtual void appliedErred(const ErrorRecord::Applied& error) = 0;
    /// A hook call has returned.
    virtual void hookReturned() = 0;

  protected:
    virtual ~Host() = default;
  };

  /// The result line taken, and whether it answers a query or lists names.
  struct Result {
    String line;
    bool answer = false;
  };

  EngineQueues(Interpreter& interpreter, ErrorRecord& errors, Host& host)
      : interpreter(interpreter), errors(errors), host(host) {}
  EngineQueues(const EngineQueues&) = delete;
  EngineQueues& operator=(const EngineQueues&) = delete;

  /// Queues a copy of \p request for the next batch; it is the one a Respond call applies,
  /// until another comes.
  void queue(std::string_view request);
  /// The number of the request queued last, which Respond applies; none when no request was
  /// queued since the last call.
  [[nodiscard]] std::optional<uint64_t> takeLastQueued();
  /// The text of request number \p number while it is kept; none once it is let go.
  [[nodiscard]] std::optional<std::string_view> keptText(uint64_t number) const;
  /// Runs the queued requests now and calls the response hook, always (once a running hook
  /// call has returned).
  void respond();
  /// The queued requests run with their lines held; then \p names join the results as answers.
  void listNames(const std::vector<std::string>& names);
  /// \p lines join the results as answers to a query.
  void answer(const std::vector<std::string>& lines);
  /// \p line joins the results as a line of no query (the caller then asks callWhenLines).
  void addResult(const std::string& line) { push(line, false); }
  /// \p lines join the responses.
  void input(const std::vector<std::string>& lines);
  /// The response hook at the next turn of the loop, if lines then wait.
  void callWhenLines();
  /// The manager hook with \p open, as the gate allows.
  void manager(bool open);
  /// The canvas loop starts: requests queued before it run in a batch.
  void started();
  /// The canvas has closed: the Client Manager is told, and no hook is called any more.
  void stopped();
  /// The posted \p call has come due.
  void due(HookGate::Posted call);
  /// Code that runs long inside a pass (a Python method) lets the windows answer a person
  /// meanwhile: the posted calls that come due until releasePosted() wait, and are posted
  /// again then, in the order they came, so that they run as they would have had the code been
  /// quick.
  void holdPosted() { holding = true; }
  void releasePosted();

  /// The next response line, "" when there is none.
  [[nodiscard]] String takeResponse();
  /// The next result line, "" (no answer) when there is none.
  [[nodiscard]] Result takeResult();

  /// The text of the \p index th request of the open pass (0 = its first); "" once let go.
  [[nodiscard]] std::string_view passRequest(size_t index) const;
  /// Where the errors of the \p index th request of the open pass stand.
  [[nodiscard]] std::vector<Failure::Place> passRequestErrors(size_t index) const;
  /// The open pass is written: its requests that have run and their errors are let go; the
  /// next pass begins with the next request queued.
  void passWritten();

  /// True while requests or held lines wait, or the gate has calls waiting or owed.
  [[nodiscard]] bool busy() const { return gate.busy(requests.waiting() || !held.empty()); }

private:
  enum class Lines { ToResults, Held };

  void later(HookGate::Posted call);
  void runBatch();
  void runAll();
  void run(Lines to);
  void releaseHeld();
  void push(const std::string& line, bool isAnswer);
  void callResponseHook();
  void afterHook();
  [[nodiscard]] bool linesWaiting() const { return !responses.empty() || !results.empty(); }
  [[nodiscard]] bool inHook() const { return gate.state() == HookGate::State::InHook; }

  Interpreter& interpreter;
  ErrorRecord& errors;
  Host& host;
  RequestQueue requests;
  std::deque<String> responses, results;
  std::deque<bool> answers; ///< one for each result line
  std::vector<std::string> held;
  bool holding = false;
  std::vector<HookGate::Posted> heldCalls; ///< come due while holding, still posted for the gate
  std::optional<uint64_t> lastQueued;
  uint64_t passFirstRequest = 0; ///< the number of the open pass's first request
  HookGate gate;
};

} // namespace kanvo
