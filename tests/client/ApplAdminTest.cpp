/*
 * Drives the client administrator through the two hooks it installs on an engine object and checks
 * what reaches the recording engine, the log file, the dialog and the test applications. Most
 * tests select an application, queue response lines and call the response hook. One such pass
 * takes the lines, calls methods of the current application, collects results, writes a trace if
 * asked, refreshes the dialog and empties the logs. The tests share global state: theAdmin, the
 * three logs in queueLog (responses, requests, results), traceQueues, the dialog hooks and the
 * fake dialog behind them. Later tests make methods select, shut down or throw in the middle of a
 * pass.
 */
#include "client/ApplAdmin.h"

#include "client/DialogSeam.h"
#include "client/KVIfc.h"
#include "core/ListItems.h"
#include "platform/framework/ScriptedUi.h"
#include "tests/client/ClientFixture.h"
#include "tests/client/TestApps.h"
#include "tests/support/AddedMethod.h"
#include "tests/support/FileText.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

using namespace kanvo;

// There is one administrator and one engine object; neither may be copied by accident.
static_assert(!std::is_copy_constructible_v<ApplAdmin> && !std::is_copy_assignable_v<ApplAdmin>);
static_assert(!std::is_copy_constructible_v<KVIfc> && !std::is_copy_assignable_v<KVIfc>);

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Lines = std::vector<std::string>;

// A stand-in for the Client Manager dialog: the hooks record what the administrator asks of it.
struct FakeDialog {
  int constructed = 0;
  int created = 0;
  KVIfc* engine = nullptr;
  /// The three logs as each refresh saw them.
  std::vector<std::vector<Lines>> refreshes;
};

// Kept at namespace scope because the hook lambdas below capture nothing and reach it by name.
FakeDialog fake;

// The result serves as an identity and must not be dereferenced: a FakeDialog lies behind it, not
// a CRunKanvoDlg. The hooks here just compare it.
CRunKanvoDlg* asDialog(FakeDialog* d) { return reinterpret_cast<CRunKanvoDlg*>(d); }

// Copies the texts, so that a record outlives the log, which the pass empties after the refresh.
Lines linesOf(const List<String>& log) {
  Lines lines;
  for (const String& line : ListItems(log)) lines.push_back(line.text());
  return lines;
}

// Starts again with zero counts and no refreshes. It leaves theAdmin->dialog as it is, so a dialog
// that is already open stays open for the administrator.
void installFakeDialog() {
  fake = FakeDialog{};
  // Each construction returns the same address, so a reopened dialog can't be told from the first
  // by its pointer; the count tells them apart.
  dialogSeam.construct = [](KVIfc* engine) {
    ++fake.constructed;
    fake.engine = engine;
    return asDialog(&fake);
  };
  // A call with another pointer goes uncounted, so the count also shows that the constructed
  // dialog was the one passed on.
  dialogSeam.create = [](CRunKanvoDlg* dialog) {
    if (dialog == asDialog(&fake)) ++fake.created;
  };
  dialogSeam.refreshQueues = [](CRunKanvoDlg* dialog, const List<String>(&logs)[3]) {
    if (dialog != asDialog(&fake)) return;
    // The order is that of queueLog: 0 holds responses, 1 requests, 2 results. The tests index
    // each refresh the same way.
    fake.refreshes.push_back({linesOf(logs[0]), linesOf(logs[1]), linesOf(logs[2])});
  };
}

// A log is empty when nothing is linked behind its anchor; the lines themselves need not be
// walked.
bool logsEmpty() {
  for (const List<String>& log : queueLog)
    if (log.anch->nextLink != nullptr) return false;
  return true;
}

} // namespace

class ApplAdminTest : public ClientTest {
protected:
  /// Opens the fake dialog the way the engine does, through the manager hook.
  void openDialog() {
    // The seam must be filled before the hook is called, since the hook opens nothing while the
    // seam is empty. A failed ASSERT here leaves this helper, not the test that called it.
    installFakeDialog();
    ASSERT_TRUE(engine->managerHook(true));
    ASSERT_EQ(theAdmin->dialog, asDialog(&fake));
  }
  /// The engine's calls on the response hook after queueing \p lines.
  void respond(const Lines& lines) {
    // The pass starts through the pointer stored in the engine, so these tests also depend on
    // attach having written it.
    Recorder::queueResponses(lines);
    engine->responseHook();
  }
};

TEST_F(ApplAdminTest, AttachWritesBothHooksAndLogsOnTheEngine) {
  KVIfc other;
  theAdmin->attach(&other);
  EXPECT_EQ(theAdmin->engine, &other);
  EXPECT_EQ(other.responseHook, &onResponses);
  EXPECT_EQ(other.managerHook, &onManager);
  EXPECT_THAT(Recorder::calls(), ElementsAre("Log Client admininistrator initiated"));
  EXPECT_EQ(logText(), "");
  // The local engine dies with this test, so the administrator must point to the fixture's engine
  // again before that.
  theAdmin->attach(engine);
}

TEST_F(ApplAdminTest, AttachWhileTracingListsEveryApplicationsMethods) {
  // Tracing is what turns the listing on; the test above attaches without it and finds the log
  // empty. A name registered twice is listed twice, as "dup" is, and an application without
  // methods gets its heading alone.
  traceQueues = true;
  theAdmin->attach(engine);
  EXPECT_EQ(logText(), "Response methods in macro def of application 'tracer'\n"
                       "\tdup\n\tdup\n\tquit\n\tnote\n\tselect\n\tClose\n\tpivot\n\tinit\n"
                       "Response methods in macro def of application 'abc'\n\tc\n\tb\n\ta\n"
                       "Response methods in macro def of application 'quiet'\n"
                       "Response methods in macro def of application 'other'\n\tinit\n");
}

TEST_F(ApplAdminTest, SelectApplClearsRetitlesLogsAndRunsAPass) {
  // The listing above shows four applications, so valid indexes are 0 to 3. A negative index
  // deselects: -1 turns "abc" into "untitled". An index past the end keeps what was current: 4
  // leaves "abc", and 7 leaves "quiet" or, with none current, "untitled".
  struct Case {
    int index;
    const char* before; // the current application beforehand, null for none
    const char* title;
  } cases[] = {
      {-1, "abc", "untitled"},
      {-5, nullptr, "untitled"},
      {indexOf("tracer"), nullptr, "tracer"},
      {indexOf("other"), "abc", "other"},
      {4, "abc", "abc"},
      {7, "quiet", "quiet"},
      {7, nullptr, "untitled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    // Set directly rather than by a selection, which would make engine calls, write to the log and
    // run a pass of its own.
    theAdmin->currentAppl = c.before != nullptr ? applNamed(c.before) : nullptr;
    Recorder::clearCalls();
    truncateLog();
    // This line shows that the selection runs a pass. It is consumed even when no application is
    // current or the current one has no "init".
    Recorder::queueResponses({"init"});
    testApps::trail.clear();

    theAdmin->selectAppl(c.index);

    const std::string title = c.title;
    EXPECT_THAT(Recorder::calls(), ElementsAre("Clear", "SetTitle " + title,
                                               "Log Client application begins: " + title))
        << c.index;
    EXPECT_EQ(logText(), "\n------- Application begins: " + title + "\n") << c.index;
    const Appl* current = theAdmin->currentAppl;
    EXPECT_EQ(current != nullptr ? current->name.text() : "untitled", title) << c.index;
    // The pass reads the queue with the new application current.
    const Lines expectedTrail = title == "tracer"  ? Lines{"init()"}
                                : title == "other" ? Lines{"other.init()"}
                                                   : Lines{};
    EXPECT_EQ(testApps::trail, expectedTrail) << c.index;
    EXPECT_THAT(Recorder::pendingResponses(), IsEmpty());
  }
}

TEST_F(ApplAdminTest, APassCallsTheMethodNamedByWordZeroWithTheFollowingLine) {
  // The line behind a method's name is its argument and is then looked up itself. So "a", "b", "c"
  // gives a(b), b(c) and c(), while the "3j4" behind "pivot" names no method and passes without a
  // call. An empty line ends the pass and leaves the method before it an empty argument. Names are
  // case-sensitive, so "Pivot" finds nothing.
  struct Case {
    const char* current;
    Lines responses;
    Lines trail;
  } cases[] = {
      {"tracer", {"init"}, {"init()"}},
      {"tracer", {"pivot", "3j4"}, {"pivot(3j4)"}},
      {"tracer", {"pivot extra words", "3j4"}, {"pivot(3j4)"}},
      {"tracer", {"Pivot", "3j4"}, {}},
      {"tracer", {"unset", "x"}, {}},
      {"tracer", {"dup", "z"}, {"dup-second(z)"}},
      {"abc", {"a", "b", "c"}, {"a(b)", "b(c)", "c()"}},
      {"abc", {"a", "", "b"}, {"a()"}},
      {"quiet", {"init", "x"}, {}},
      {nullptr, {"init", "a"}, {}},
  };
  Recorder::answerQuery("oscar orient;", {"1j0", "W"});
  installFakeDialog();
  engine->managerHook(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    if (c.current != nullptr) selectFresh(c.current);
    // This case skips selectFresh, so its trail starts as the case before left it. That works
    // because the "quiet" case ends with an empty trail; keep the order in mind when adding cases.
    if (c.current == nullptr) theAdmin->currentAppl = nullptr;
    fake.refreshes.clear();

    respond(c.responses);

    const std::string where = c.current != nullptr ? c.current : "none";
    EXPECT_EQ(testApps::trail, c.trail) << where << " " << *c.responses.begin();
    // A pass refreshes the dialog once, after its last line, not once per line.
    ASSERT_EQ(fake.refreshes.size(), 1u) << where;
    // Every line read is logged, up to the first empty one, which ends the pass.
    Lines read;
    for (const std::string& line : c.responses) {
      if (line.empty()) break;
      read.push_back(line);
    }
    EXPECT_EQ(fake.refreshes[0][0], read) << where;
    EXPECT_TRUE(logsEmpty());
    // Lines behind an empty one stay for the next pass.
    Recorder::reset();
    // Set again after the reset, for the "pivot" lines of later cases.
    Recorder::answerQuery("oscar orient;", {"1j0", "W"});
  }
}

TEST_F(ApplAdminTest, PivotQueriesAtOnceThenQueuesTwoLoggedRequests) {
  selectFresh("tracer");
  Recorder::answerQuery("oscar orient;", {"1j0", "W"});
  openDialog();
  respond({"pivot", "3j4"});
  // The query comes first because its answer supplies the W of the first request. The hand goes to
  // twenty times the point: 3j4 becomes 60j80.
  EXPECT_THAT(Recorder::calls(), ElementsAre("Query oscar orient;", "RequestQ oscar orient 3j4 W;",
                                             "RequestQ hand figure 0 60j80;"));
  ASSERT_EQ(fake.refreshes.size(), 1u);
  EXPECT_THAT(fake.refreshes[0][0], ElementsAre("pivot", "3j4"));
  EXPECT_THAT(fake.refreshes[0][1], ElementsAre("oscar orient 3j4 W;", "hand figure 0 60j80;"));
  // The query's answer went to the method that asked, so it does not appear among the pass's
  // results.
  EXPECT_THAT(fake.refreshes[0][2], IsEmpty());
}

TEST_F(ApplAdminTest, APassCollectsResultsAfterWhatWasAddedBetweenPasses) {
  selectFresh("tracer");
  openDialog();
  addResult("added");
  Appl::sendRequest("between;", false);
  Recorder::queueResults({"r1", "r2"});
  respond({"note", "from method"});
  ASSERT_EQ(fake.refreshes.size(), 1u);
  EXPECT_THAT(fake.refreshes[0][0], ElementsAre("note", "from method"));
  EXPECT_THAT(fake.refreshes[0][1], ElementsAre("between;"));
  // The order shows the steps of a pass: "added" was there before it, "from method" came while
  // responses were dispatched, and the engine's own results are fetched after that.
  EXPECT_THAT(fake.refreshes[0][2], ElementsAre("added", "from method", "r1", "r2"));
  EXPECT_TRUE(logsEmpty());
  EXPECT_THAT(Recorder::pendingResults(), IsEmpty());
}

// The administrator adds each line where the log ends as it is then, also when someone else
// wrote to the log, emptied it or shared it in between; a log shared is copied, not written.
TEST_F(ApplAdminTest, TheLogsTakeOtherWritersLinesInTheOrderTheyCame) {
  selectFresh("tracer");
  openDialog();
  addResult("a");
  queueLog[2].append("by another");
  addResult("b");
  Appl::sendRequest("dropped;", false);
  // Empties the log without the administrator's knowledge. An end position remembered from
  // "dropped;" would now be stale, so "kept;" must be placed by looking at the log anew.
  queueLog[1].clear();
  Appl::sendRequest("kept;", false);
  List<String> held;
  // The assignment shares the list instead of copying it, so the next write to the log has to
  // detach it first. The notice captured below appears once: "m" triggers the copy, and "n", "r1"
  // and "r2" go into the log's own list. The held list keeps its three lines.
  held = queueLog[2];
  Recorder::queueResults({"r1", "r2"});
  ::testing::internal::CaptureStdout();
  respond({"note", "m", "note", "n"});
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "List will be copied on non-const operation\n");
  ASSERT_EQ(fake.refreshes.size(), 1u);
  EXPECT_THAT(fake.refreshes[0][0], ElementsAre("note", "m", "note", "n"));
  EXPECT_THAT(fake.refreshes[0][1], ElementsAre("kept;"));
  EXPECT_THAT(fake.refreshes[0][2], ElementsAre("a", "by another", "b", "m", "n", "r1", "r2"));
  EXPECT_THAT(textsOf(held), ElementsAre("a", "by another", "b"));
  EXPECT_TRUE(logsEmpty());
  // After the pass emptied them, the logs fill from their heads again.
  addResult("next");
  respond({"note", "o"});
  ASSERT_EQ(fake.refreshes.size(), 2u);
  EXPECT_THAT(fake.refreshes[1][2], ElementsAre("next", "o"));
}

TEST_F(ApplAdminTest, TheTraceListsTheNonEmptyLogsInIndexOrder) {
  // Empty logs are left out of the trace, but the heading is written even when all three are
  // empty. In the last case the empty result line ends the collecting at once, so "late" is not
  // fetched and no result section appears.
  struct Case {
    Lines responses;
    Lines results;
    const char* request;
    std::string expected;
  } cases[] = {
      {{"a"},
       {"b"},
       nullptr,
       "\nClient response----:\nQueue of type: response\n\t'a'\nQueue of type: result\n\t'b'\n"},
      {{}, {}, nullptr, "\nClient response----:\n"},
      {{}, {}, "q;", "\nClient response----:\nQueue of type: request\n\t'q;'\n"},
      {{"x y", "z"},
       {"", "late"},
       "it's;",
       "\nClient response----:\nQueue of type: response\n\t'x y'\n\t'z'\n"
       "Queue of type: request\n\t'it's;'\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    truncateLog();
    traceQueues = true;
    // Sent before the pass, so that the request is already in its log when the pass writes the
    // trace.
    if (c.request != nullptr) Appl::sendRequest(c.request, false);
    Recorder::queueResults(c.results);
    respond(c.responses);
    EXPECT_EQ(logText(), c.expected);
    Recorder::reset();
  }
  truncateLog();
  traceQueues = false;
  // Without tracing a pass writes nothing to the file, not even the heading.
  respond({"a"});
  EXPECT_EQ(logText(), "");
}

// A traced pass is on disk as soon as it ends: a program that is killed, or that crashes in the
// next pass, loses nothing that happened, and a person can read the log while it runs.
TEST_F(ApplAdminTest, ATracedPassIsInTheFileWhenItEnds) {
  truncateLog();
  traceQueues = true;
  Recorder::queueResults({"b"});
  respond({"a"});
  // Read as another program reads it, with nothing of this one's buffers flushed.
  EXPECT_EQ(
      readFile("client_log.txt"),
      "\nClient response----:\nQueue of type: response\n\t'a'\nQueue of type: result\n\t'b'\n");
  traceQueues = false;
}

// "Close" selects no application: its inner pass drains the queue, traces, refreshes and
// empties the logs; the outer pass then goes on with the line it took before the method ran.
TEST_F(ApplAdminTest, APassRunInsideAMethodDrainsTheQueueAndTheOuterPassGoesOn) {
  selectFresh("tracer");
  openDialog();
  traceQueues = true;
  Recorder::queueResults({"r"});
  // The outer pass takes "Close" and its argument "x" before the call, so the inner pass finds
  // "init" and "y". No application is current by then, so "init" is logged but not called. "Close"
  // is already in the log and "x" is not, which is why the first trace shows Close, init, y and
  // the second just x.
  respond({"Close", "x", "init", "y"});

  EXPECT_THAT(testApps::trail, ElementsAre("Close(x)"));
  EXPECT_EQ(theAdmin->currentAppl, nullptr);
  EXPECT_EQ(logText(), "\n------- Application begins: untitled\n"
                       "\nClient response----:\n"
                       "Queue of type: response\n\t'Close'\n\t'init'\n\t'y'\n"
                       "Queue of type: result\n\t'r'\n"
                       "\nClient response----:\n"
                       "Queue of type: response\n\t'x'\n");
  ASSERT_EQ(fake.refreshes.size(), 2u);
  EXPECT_THAT(fake.refreshes[0][0], ElementsAre("Close", "init", "y"));
  EXPECT_THAT(fake.refreshes[1][0], ElementsAre("x"));
  // The inner pass had already fetched "r" and emptied the logs, so nothing is shown twice.
  EXPECT_THAT(fake.refreshes[1][2], IsEmpty());
  EXPECT_TRUE(logsEmpty());
}

TEST_F(ApplAdminTest, AMethodSelectingAnotherApplicationHandsItTheRestOfTheQueue) {
  selectFresh("tracer");
  const std::string otherIndex = std::to_string(indexOf("other"));
  // The outer pass holds the index line as the argument of "select", so the inner pass begins at
  // "init" and takes "w" as its argument.
  respond({"select", otherIndex, "init", "w"});
  // The inner pass ran other's "init"; the outer pass then logs the index line, which names
  // no method of the new current application.
  EXPECT_THAT(testApps::trail, ElementsAre("select(" + otherIndex + ")", "other.init(w)"));
  EXPECT_EQ(std::string(theAdmin->currentAppl->name.text()), "other");
}

TEST_F(ApplAdminTest, SendRequestQueuesAndLogsOrQueriesWithoutLogging) {
  struct Case {
    bool immediate;
    const char* call;
    Lines requestLog;
  } cases[] = {
      {false, "RequestQ a b;", {"a b;"}},
      {true, "Query a b;", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    Recorder::clearCalls();
    // No pass runs in this test to empty the log, so each case clears it by hand.
    queueLog[1].clear();
    Appl::sendRequest("a b;", c.immediate);
    EXPECT_THAT(Recorder::calls(), ElementsAre(c.call));
    EXPECT_EQ(textsOf(queueLog[1]), c.requestLog);
  }
}

TEST_F(ApplAdminTest, QueryResultsJoinsAtMostAThousandLines) {
  // Lines are joined by one space and not trimmed: "a b" and " c " give "a b  c " with two spaces
  // in the middle. An empty line ends the reading and is itself consumed, so of "a", "" and "b"
  // one line is left.
  struct Case {
    std::vector<std::string> lines;
    std::string joined;
    size_t left;
  } cases[] = {
      {{"1j0", "W"}, "1j0 W", 0}, {{}, "", 0},
      {{"only"}, "only", 0},      {{"a b", " c "}, "a b  c ", 0},
      {{"a", "", "b"}, "a", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.joined);
    Recorder::reset();
    for (const std::string& line : c.lines) Recorder::queueResults({line});
    EXPECT_EQ(std::string(queryResults("oscar orient").text()), c.joined);
    // The caller passes the request without its semicolon; queryResults adds it.
    EXPECT_THAT(Recorder::calls(), ElementsAre("Query oscar orient;"));
    EXPECT_EQ(Recorder::pendingResults().size(), c.left);
    EXPECT_THAT(textsOf(queueLog[1]), IsEmpty());
    EXPECT_THAT(textsOf(queueLog[2]), IsEmpty());
  }
}

TEST_F(ApplAdminTest, LinesBeyondTheThousandGoToTheResultLogOfTheNextPass) {
  std::string expected;
  for (int i = 0; i < 1003; ++i) {
    Recorder::queueResults({std::to_string(i)});
    if (i < 1000) expected += (i > 0 ? " " : "") + std::to_string(i);
  }
  EXPECT_EQ(std::string(queryResults("many").text()), expected);
  EXPECT_THAT(Recorder::pendingResults(), ElementsAre("1000", "1001", "1002"));
  openDialog();
  // A pass with no responses still collects results, so the leftover lines reach the dialog.
  engine->responseHook();
  ASSERT_EQ(fake.refreshes.size(), 1u);
  EXPECT_THAT(fake.refreshes[0][2], ElementsAre("1000", "1001", "1002"));
}

TEST_F(ApplAdminTest, TheForwardersCallTheEngineAndAddNothing) {
  loadImage("Cat3.bmp");
  postPoint(VX{3, -4}, 0.5f);
  // The point and the interval are compared as text: VX{3, -4} is written 3j-4, and 0.5f is
  // written 0.5.
  EXPECT_THAT(Recorder::calls(), ElementsAre("LoadImageA Cat3.bmp", "Post 3j-4 0.5"));
  EXPECT_TRUE(logsEmpty());
}

TEST_F(ApplAdminTest, WithoutAnEngineNothingReachesOne) {
  theAdmin->engine = nullptr;
  // An application is made current, so the empty trail below comes from the missing engine and not
  // from a missing application.
  selectFresh("tracer");
  Recorder::queueResponses({"init"});
  onResponses();
  Appl::sendRequest("a;", false);
  Appl::sendRequest("b;", true);
  EXPECT_EQ(std::string(queryResults("c").text()), "");
  loadImage("x.bmp");
  postPoint(VX{1, 1}, 1.0f);
  EXPECT_THAT(Recorder::calls(), IsEmpty());
  EXPECT_THAT(testApps::trail, IsEmpty());
  // The queue is read through the engine pointer, so without one the line stays where it was.
  EXPECT_THAT(Recorder::pendingResponses(), ElementsAre("init"));
  // A request that reached no engine is not logged either.
  EXPECT_TRUE(logsEmpty());
}

TEST_F(ApplAdminTest, TheManagerHookOpensTheDialogOnce) {
  installFakeDialog();
  EXPECT_TRUE(engine->managerHook(true));
  // With a dialog already open the hook still answers true, but constructs and creates nothing.
  EXPECT_TRUE(engine->managerHook(true));
  EXPECT_EQ(fake.constructed, 1);
  EXPECT_EQ(fake.created, 1);
  EXPECT_EQ(fake.engine, engine);
  EXPECT_EQ(theAdmin->dialog, asDialog(&fake));

  // Closed by the manager: the pointer goes, refreshing stops, the next request opens anew.
  theAdmin->dialog = nullptr;
  // A pass without a dialog must run through; it just skips the refresh.
  engine->responseHook();
  EXPECT_TRUE(fake.refreshes.empty());
  EXPECT_TRUE(engine->managerHook(true));
  EXPECT_EQ(fake.constructed, 2);
  engine->responseHook();
  EXPECT_EQ(fake.refreshes.size(), 1u);
}

TEST_F(ApplAdminTest, WithoutDialogSeamTheManagerHookOpensNothing) {
  EXPECT_TRUE(engine->managerHook(true));
  EXPECT_EQ(theAdmin->dialog, nullptr);
  installFakeDialog();
  // One missing hook is enough to prevent opening. The seam is checked before anything is
  // constructed, so no dialog is left half made: the construct count stays 0.
  dialogSeam.create = nullptr;
  EXPECT_TRUE(engine->managerHook(true));
  EXPECT_EQ(theAdmin->dialog, nullptr);
  EXPECT_EQ(fake.constructed, 0);
}

TEST_F(ApplAdminTest, ShutdownDestroysTheAdministratorAndLeavesEverythingElseInert) {
  selectFresh("tracer");
  installFakeDialog();
  // False asks for the shutdown. The hooks stay installed in the engine afterwards, so each must
  // cope with theAdmin being null.
  EXPECT_TRUE(engine->managerHook(false));
  EXPECT_EQ(theAdmin, nullptr);
  EXPECT_EQ(logText(), "Application administrator now destroyed\n");

  Recorder::queueResponses({"init"});
  engine->responseHook();
  // The fake dialog's hooks are in place here, so the zero construct count below is due to the
  // missing administrator.
  EXPECT_TRUE(engine->managerHook(true));
  // A second shutdown finds nothing to destroy and writes no second line to the log.
  EXPECT_TRUE(engine->managerHook(false));
  Appl::sendRequest("a;", false);
  addResult("r");
  EXPECT_EQ(std::string(queryResults("q").text()), "");
  loadImage("x.bmp");
  postPoint(VX{1, 1}, 1.0f);

  EXPECT_THAT(Recorder::calls(), IsEmpty());
  EXPECT_THAT(testApps::trail, IsEmpty());
  EXPECT_EQ(fake.constructed, 0);
  EXPECT_TRUE(logsEmpty());
  EXPECT_EQ(logText(), "Application administrator now destroyed\n");
}

// The engine shuts the client down while a method runs: the rest of the method reaches no
// administrator, and the pass stops without touching the destroyed one.
TEST_F(ApplAdminTest, AShutdownDuringAMethodEndsThePass) {
  selectFresh("tracer");
  openDialog();
  // The callback runs inside the engine call made by "quit", so the administrator is destroyed
  // while both the method and the pass are still on the call stack. Whatever follows the call must
  // look at theAdmin again before using it.
  Recorder::onCall([this](const std::string& op, const std::string& arg) {
    if (op == "RequestQ" && arg == "close;") engine->managerHook(false);
  });
  respond({"quit", "now", "init", "later"});

  EXPECT_EQ(theAdmin, nullptr);
  EXPECT_THAT(testApps::trail, ElementsAre("quit(now)"));
  EXPECT_THAT(Recorder::calls(), ElementsAre("RequestQ close;"));
  // "quit" and its argument "now" were taken before the call; the lines behind them stay with the
  // engine.
  EXPECT_THAT(Recorder::pendingResponses(), ElementsAre("init", "later"));
  // The dialog was open, but the stopped pass does not reach its refresh.
  EXPECT_TRUE(fake.refreshes.empty());
  EXPECT_TRUE(logsEmpty());
  EXPECT_EQ(logText(), "Application administrator now destroyed\n");
  EXPECT_THAT(ScriptedUi::messages(), IsEmpty());
}

TEST_F(ApplAdminTest, AShutdownDuringSelectionStopsTheSelection) {
  Recorder::onCall([this](const std::string& op, const std::string&) {
    // "Clear" is the first engine call of a selection. Once the administrator is gone, the title,
    // the log line and the pass must all be skipped, so no other call is recorded.
    if (op == "Clear") engine->managerHook(false);
  });
  // Would leave "init()" in the trail if the selection still ran its pass.
  Recorder::queueResponses({"init"});
  theAdmin->selectAppl(indexOf("tracer"));
  EXPECT_EQ(theAdmin, nullptr);
  EXPECT_THAT(Recorder::calls(), ElementsAre("Clear"));
  EXPECT_THAT(testApps::trail, IsEmpty());
  EXPECT_EQ(logText(), "Application administrator now destroyed\n");
}

TEST_F(ApplAdminTest, WithoutALogFileThePassStillDispatches) {
  clientLog.close();
  // Opening a file does not create its folder, so this open fails and the stream stays closed.
  // Writing to it then has no effect and throws nothing.
  clientLog.open("no such folder/client_log.txt", std::ios::out | std::ios::trunc);
  ASSERT_FALSE(clientLog.is_open());
  traceQueues = true;
  theAdmin->attach(engine);
  selectFresh("tracer");
  // Closed once more after the selection, so that the traced pass below is sure to run without a
  // file.
  clientLog.close();
  clientLog.open("no such folder/client_log.txt", std::ios::out | std::ios::trunc);
  respond({"init", "x"});
  EXPECT_THAT(testApps::trail, ElementsAre("init(x)"));
  EXPECT_TRUE(logsEmpty());
}

// A method that throws is the application's fault: its pass ends (the line taken for it is
// logged, the lines behind it wait for the next pass), the failure is named on the error
// stream, in the engine's log and in the result log the dialog shows, the logs are emptied,
// and the next pass runs as ever.
TEST_F(ApplAdminTest, AMethodThatThrowsEndsItsPassNamedAndTheNextPassRuns) {
  AddedMethod outOfRange(testApps::abc, "range", [](const String&) {
    throw std::out_of_range("vector::_M_range_check: __n (which is 5) >= this->size()");
  });
  // An int is not derived from std::exception and has no what(), so the failure is named by a
  // fixed phrase instead.
  AddedMethod odd(testApps::abc, "odd", [](const String&) { throw 42; });
  const std::string rangeFailure = "method 'range' of application 'abc' failed: "
                                   "vector::_M_range_check: __n (which is 5) >= this->size()";
  const std::string oddFailure =
      "method 'odd' of application 'abc' failed: an exception of no standard type";
  // In the first case "range" throws with the argument "x": both lines are logged, and "a" and "y"
  // wait until the next pass calls a(y). In the second "a" runs normally with "range" as its
  // argument before "range" itself fails on "b", so nothing waits. In the third the empty line is
  // consumed as the missing argument and not logged, so "a" waits alone.
  struct Case {
    Lines responses;
    Lines trail;
    Lines logged;
    std::string failure;
    Lines waiting;
    Lines nextTrail; ///< what the next pass calls
  } cases[] = {
      {{"range", "x", "a", "y"}, {}, {"range", "x"}, rangeFailure, {"a", "y"}, {"a(y)"}},
      {{"a", "range", "b"}, {"a(range)"}, {"a", "range", "b"}, rangeFailure, {}, {}},
      {{"odd", "", "a"}, {}, {"odd"}, oddFailure, {"a"}, {"a()"}},
  };
  openDialog();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.responses.front() + " " + c.failure);
    selectFresh("abc");
    // Cleared after the selection, so that the counts and calls checked below belong to the
    // failing pass alone.
    fake.refreshes.clear();
    Recorder::clearCalls();
    // Shows that a failed pass still collects the engine's results, behind the error line.
    Recorder::queueResults({"r"});

    ::testing::internal::CaptureStderr();
    respond(c.responses);
    const std::string errors = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(testApps::trail, c.trail);
    EXPECT_EQ(errors, "runkanvo: " + c.failure + "\n");
    EXPECT_THAT(Recorder::calls(), ::testing::Contains("Log Error: " + c.failure));
    ASSERT_EQ(fake.refreshes.size(), 1u);
    EXPECT_EQ(fake.refreshes[0][0], c.logged);
    EXPECT_THAT(fake.refreshes[0][2], ElementsAre("Error: " + c.failure, "r"));
    EXPECT_TRUE(logsEmpty());
    EXPECT_EQ(Recorder::pendingResponses(), c.waiting);

    testApps::trail.clear();
    // Nothing new is queued: this pass works on the lines that the failed one left waiting.
    engine->responseHook();
    EXPECT_EQ(testApps::trail, c.nextTrail);
    Recorder::reset();
  }
}
