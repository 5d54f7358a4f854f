// Client applications written in Python: every .py file of a module folder is an application
// module beside the .so files, run by the program's Python plugin. They answer clicks and
// responses, reach every function of the kit through the kanvo module, keep bytes that are not
// UTF-8 as they are, fail as C++ applications fail (named with the file and line that raised),
// can be interrupted in an endless loop, and reload when their file changes. A run without
// Python files does not load the interpreter at all.
#include "tests/kit/KitFixture.h"

#include "tests/support/FileText.h"

#include <gmock/gmock.h>

#include <csignal>
#include <sstream>

using namespace kanvo;

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace fs = std::filesystem;

namespace {

class PythonApplication : public KitFixture {
protected:
  /// The folder "apps" with \p files (name, Python text), and the C++ modules \p modules.
  fs::path appFolder(const std::vector<std::pair<std::string, std::string>>& files,
                     const std::vector<std::pair<std::string, std::string>>& modules = {}) const {
    const fs::path folder = moduleFolder("apps", modules);
    for (const auto& [name, text] : files) writeFile(folder / name, text);
    return folder;
  }
  Subprocess::Outcome play(const fs::path& folder, const std::string& events) const {
    return run({"--apps", folder.string(), "--events", writeEvents(events).string()});
  }
};

// A small application as the guide's first C++ example has it, line for line in Python.
constexpr const char* tapper = R"(import kanvo

taps = 0

def init(argument):
    kanvo.traceQueues = True
    kanvo.sendRequest("tap box 20j20, det on, colour darkgreen;")
    kanvo.Appl.sendRequest("root link tap;")

def tap(point):
    global taps
    taps += 1
    kanvo.sendRequest('tap text "%d";' % taps)
    kanvo.addResult("tap %d at %s" % (taps, point))
    kanvo.addResult("tap box is " + kanvo.queryResults("tap box"))

app = kanvo.Appl("tapper")
kanvo.Sub("init", init)
kanvo.Sub("tap", tap)
)";

} // namespace

TEST_F(PythonApplication, AnswersClicksAndResponsesLikeAModule) {
  const fs::path folder = appFolder({{"tapper.py", tapper}});
  const Subprocess::Outcome outcome = play(folder, "select 6\nclick tap\nrespond tap 4j5\nclose\n");
  expectExit(outcome, 0);
  EXPECT_THAT(outcome.errors, Not(HasSubstr("runkanvo: ")));
  const std::string log = clientLog();
  EXPECT_THAT(log, HasSubstr("\t'tap box 20j20, det on, colour darkgreen;'\n"));
  EXPECT_THAT(log, HasSubstr("\t'root link tap;'\n"));
  EXPECT_THAT(log, HasSubstr("\t'tap text \"2\";'\n"));
  EXPECT_THAT(begunAndResults(log),
              ElementsAre("begins untitled", "begins tapper", ::testing::StartsWith("tap 1 at "),
                          "tap box is 20j20", "tap 2 at 4j5", "tap box is 20j20"));
}

TEST_F(PythonApplication, EveryFunctionOfTheKitAnswersFromPython) {
  writeFile(work / "start.kvs", "Kanvo script file\nstarted box 5j5;\n");
  const fs::path folder = appFolder({{"kit.py", R"(import kanvo

app = kanvo.Appl("kitApp")

@app.method()
def init(argument):
    kanvo.addResult("trace was %s" % kanvo.traceQueues)
    kanvo.traceQueues = True
    kanvo.addResult("trace is %s" % kanvo.traceQueues)

@kanvo.method("open")
def open_script(argument):
    kanvo.openScript("start.kvs")

@kanvo.method("all")
def everything(argument):
    kanvo.addResult("opened: " + kanvo.queryResults("started box"))
    kanvo.sendRequest("late box 7j7;")
    kanvo.sendRequest("asked box 3j3;", immediate=True)
    kanvo.addResult("asked at once: " + kanvo.queryResults("asked box"))
    kanvo.saveScript("saved.kvs")
    kanvo.loadImage("no-such-image.bmp")
    responses, requests, results = kanvo.queueLog
    kanvo.addResult("responses %r" % (responses,))
    kanvo.addResult("requests %r" % (requests,))
    kanvo.addResult("results so far %d" % len(results))
    try:
        kanvo.queueLog = ()
    except AttributeError:
        kanvo.addResult("queueLog is read-only")
    try:
        requests[0] = "x"
    except TypeError:
        kanvo.addResult("a queue log is read-only")
    kanvo.clientLog.write("kitApp writes to the client log\n")

@kanvo.method()
def post(argument):
    kanvo.postPoint(complex(argument) if "j" in argument else (3, 4), 0.5)
    try:
        kanvo.postPoint("3j4", 0.5)
    except (TypeError, ValueError) as error:
        kanvo.addResult("a text is no point: " + type(error).__name__)
)"}});
  const Subprocess::Outcome outcome =
      play(folder, "select 6\nrespond open x\nrespond all x\nrespond post 3+4j\nrespond post pair\n"
                   "close\n");
  expectExit(outcome, 0);
  const std::string log = clientLog();
  const std::vector<std::string> results = begunAndResults(log);
  for (const char* expected :
       {"trace was False", "trace is True", "opened: 5j5", "asked at once: 3j3",
        "responses ('all',)", "requests ('late box 7j7;',)", "results so far 3",
        "queueLog is read-only", "a queue log is read-only", "a text is no point: TypeError"}) {
    SCOPED_TRACE(expected);
    EXPECT_THAT(results, ::testing::Contains(expected));
  }
  // The script was saved with the picture as it stood: the opened script and the query, not
  // the request still queued.
  const std::string saved = readFile(work / "saved.kvs");
  EXPECT_THAT(saved, HasSubstr("started box 5j5"));
  EXPECT_THAT(saved, HasSubstr("asked box 3j3"));
  EXPECT_THAT(saved, Not(HasSubstr("late box")));
  EXPECT_EQ(linesWith(log, "kitApp writes to the client log").size(), 1u);
  // The image that is not there: the engine's answer, not a failure of the method.
  EXPECT_THAT(log, Not(HasSubstr("failed:")));
  EXPECT_THAT(outcome.errors, Not(HasSubstr("method 'post'")));
}

// A point posted as a complex number and as a pair moves the view alike.
TEST_F(PythonApplication, APointIsAComplexNumberOrAPair) {
  const struct {
    const char* point;
    const char* snapshot;
  } rows[] = {{.point = "(40, 30)", .snapshot = "pair.png"},
              {.point = "40+30j", .snapshot = "complex.png"},
              {.point = "(0, 0)", .snapshot = "still.png"}};
  // The picture as exported, so that nothing but the view's place differs.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.point);
    // The same responses every time, so that only the posted point can make a difference.
    const fs::path folder = appFolder({{"poster.py", std::string(R"(import kanvo

kanvo.Appl("poster")

@kanvo.method()
def init(argument):
    kanvo.sendRequest("mark box 30j30, colour red;")
    kanvo.sendRequest("root link mark;")

@kanvo.method()
def post(argument):
    kanvo.postPoint()") + row.point + R"(, 0)
)"}});
    const Subprocess::Outcome outcome =
        play(folder, std::string("select 6\nrespond post x\nexport ") +
                         (top / row.snapshot).string() + "\nclose\n");
    expectExit(outcome, 0);
    EXPECT_THAT(outcome.errors, Not(HasSubstr("failed")));
  }
  EXPECT_TRUE(readFile(top / "pair.png") == readFile(top / "complex.png"));
  EXPECT_FALSE(readFile(top / "pair.png") == readFile(top / "still.png"));
}

// A Latin-1 name and argument are bytes that are not UTF-8: they reach Python as lone
// surrogates and come back byte for byte.
TEST_F(PythonApplication, BytesThatAreNotUtf8ComeBackAsTheyWent) {
  const fs::path folder = appFolder({{"latin.py", R"(import kanvo

kanvo.Appl(b"caf\xe9".decode("utf-8", "surrogateescape"))
kanvo.traceQueues = True

@kanvo.method()
def echo(argument):
    kanvo.addResult("echo " + argument)
    kanvo.addResult("length %d" % len(argument))
    kanvo.addResult("as bytes " + repr(argument.encode("utf-8", "surrogateescape")))
)"}});
  const Subprocess::Outcome outcome = play(folder, "select 6\nrespond echo na\xefve\nclose\n");
  expectExit(outcome, 0);
  EXPECT_THAT(begunAndResults(clientLog()),
              ElementsAre("begins untitled", "begins caf\xe9", "echo na\xefve", "length 5",
                          "as bytes b'na\\xefve'"));
}

// A method that raises ends its pass as a C++ exception does, named with the file and line that
// raised, in every place a C++ failure is told; a file that does not compile and one that raises
// while it loads are not loaded, each named with its line, and the others load.
TEST_F(PythonApplication, FailuresAreNamedWithFileAndLineAndTheRestGoesOn) {
  const fs::path folder = appFolder(
      {{"a-syntax.py", "import kanvo\nkanvo.Appl('neverMade')\ndef broken(:\n    pass\n"},
       {"b-raises.py", "import kanvo\nkanvo.Appl('halfMade')\n\nraise LookupError('no data')\n"},
       {"c-good.py", R"(import kanvo

kanvo.Appl("goodPy")
kanvo.traceQueues = True

def helper(value):
    return 10 // value

@kanvo.method()
def divide(argument):
    kanvo.addResult("ten by %s is %d" % (argument, helper(int(argument))))
)"}},
      {{"tallyApp", "d-tally.so"}});
  const Subprocess::Outcome outcome =
      play(folder, "select 6\nrespond divide 0 divide 5\nrespond divide 2\nselect 7\nclose\n");
  expectExit(outcome, 0);
  const std::string failure = "method 'divide' of application 'goodPy' failed: "
                              "ZeroDivisionError: integer division or modulo by zero (" +
                              (folder / "c-good.py").string() + ":7)";
  const struct {
    const char* where;
    std::string text;
    std::string line;
  } rows[] = {
      {.where = "the error stream", .text = outcome.errors, .line = "runkanvo: " + failure},
      {.where = "the engine log",
       .text = readFile(work / "engine_log.txt"),
       .line = "Error: " + failure},
      {.where = "the result log", .text = clientLog(), .line = "\t'Error: " + failure + "'"},
      {.where = "a syntax error",
       .text = outcome.errors,
       .line = "runkanvo: application module " + (folder / "a-syntax.py").string() +
               " not loaded: SyntaxError: invalid syntax (" + (folder / "a-syntax.py").string() +
               ":3)"},
      {.where = "a raise at load",
       .text = outcome.errors,
       .line = "runkanvo: application module " + (folder / "b-raises.py").string() +
               " not loaded: LookupError: no data (" + (folder / "b-raises.py").string() + ":4)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.where);
    EXPECT_THAT(linesWith(row.text, row.line), ElementsAre(row.line));
  }
  // Neither refused file left an application behind: the good one is entry 6, the C++ module
  // entry 7; the failed pass's second response was answered in a pass of its own.
  EXPECT_THAT(begunAndResults(clientLog()),
              ElementsAre("begins untitled", "begins goodPy", "Error: " + failure, "ten by 5 is 2",
                          "ten by 2 is 5", "begins tallyApp"));
  EXPECT_THAT(outcome.errors, Not(HasSubstr("halfMade")));
}

// Ctrl+C in the terminal (SIGINT, sent here from a thread of the application's own while its
// method runs away) interrupts the method, not the session.
TEST_F(PythonApplication, AnEndlessLoopIsInterruptedWithoutEndingTheSession) {
  const fs::path folder = appFolder({{"spinner.py", R"(import os, signal, threading
import kanvo

kanvo.Appl("spinner")

@kanvo.method()
def spin(argument):
    threading.Timer(0.3, os.kill, (os.getpid(), signal.SIGINT)).start()
    while True:
        pass

kanvo.traceQueues = True

@kanvo.method()
def after(argument):
    kanvo.addResult("still here")
)"}});
  const Subprocess::Outcome outcome =
      play(folder, "select 6\nrespond spin\nrespond after\nclose\n");
  expectExit(outcome, 0);
  EXPECT_THAT(outcome.errors, HasSubstr("runkanvo: method 'spin' of application 'spinner' failed: "
                                        "KeyboardInterrupt (" +
                                        (folder / "spinner.py").string() + ":"));
  EXPECT_THAT(begunAndResults(clientLog()), ::testing::Contains("still here"));
}

// A file that runs away as it loads is stopped with Ctrl+C too: it is not loaded, it is named
// with the line it stood at, and the other files load and answer.
TEST_F(PythonApplication, AFileThatRunsAwayAsItLoadsIsInterruptedAndNotLoaded) {
  const fs::path folder = appFolder({{"a-stuck.py", R"(import os, signal, threading
import kanvo

kanvo.Appl("stuck")
threading.Timer(0.3, os.kill, (os.getpid(), signal.SIGINT)).start()
while True:
    pass
)"},
                                     {"b-fine.py", R"(import kanvo

kanvo.Appl("fine")
kanvo.traceQueues = True

@kanvo.method()
def init(argument):
    kanvo.addResult("fine is here")
)"}});
  const Subprocess::Outcome outcome = play(folder, "select 6\nclose\n");
  expectExit(outcome, 0);
  EXPECT_THAT(outcome.errors, HasSubstr("not loaded: KeyboardInterrupt (" +
                                        (folder / "a-stuck.py").string() + ":6)"));
  EXPECT_THAT(begunAndResults(clientLog()),
              ElementsAre("begins untitled", "begins fine", "fine is here"));
}

// A signal that ends the program, come while a method runs away or sleeps, closes the canvas
// as ever: the method is interrupted where it stands and the program ends with the signal's
// status.
TEST_F(PythonApplication, ASignalThatEndsTheProgramEndsItAlsoInAnEndlessLoop) {
  for (const char* stuck : {"while True:\n        pass", "time.sleep(1000)"}) {
    SCOPED_TRACE(stuck);
    const fs::path folder =
        appFolder({{"spinner.py", std::string(R"(import os, signal, threading, time
import kanvo

kanvo.Appl("spinner")

@kanvo.method()
def spin(argument):
    threading.Timer(0.5, os.kill, (os.getpid(), signal.SIGTERM)).start()
    )") + stuck + "\n"}});
    const Subprocess::Outcome outcome = play(folder, "select 6\nrespond spin\nclose\n");
    EXPECT_FALSE(outcome.killed) << "the program went on spinning";
    EXPECT_EQ(outcome.exitCode, 128 + SIGTERM) << outcome.errors;
    EXPECT_THAT(outcome.errors,
                HasSubstr("runkanvo: method 'spin' of application 'spinner' failed: "
                          "KeyboardInterrupt (" +
                          (folder / "spinner.py").string() + ":"));
  }
}

// A method that runs long lets the windows answer a person meanwhile, yet it runs as a quick
// one: the requests it queued wait for it, so what it reads of the picture is the same.
TEST_F(PythonApplication, AMethodThatRunsLongSeesThePictureAsAQuickOne) {
  const auto resultsOf = [this](const char* wait) {
    const fs::path folder = appFolder({{"waiter.py", std::string(R"(import time
import kanvo

kanvo.Appl("waiter")

@kanvo.method()
def init(argument):
    kanvo.traceQueues = True
    kanvo.sendRequest("late box 5j5;")
    started = time.monotonic()
    while time.monotonic() - started < )") + wait + R"(:
        pass
    kanvo.addResult("late reads '%s'" % kanvo.queryResults("late box"))

@kanvo.method()
def after(argument):
    kanvo.addResult("then late reads '%s'" % kanvo.queryResults("late box"))
)"}});
    const Subprocess::Outcome outcome = play(folder, "select 6\nrespond after\nclose\n");
    expectExit(outcome, 0);
    return begunAndResults(clientLog());
  };
  const std::vector<std::string> quick = resultsOf("0");
  EXPECT_THAT(quick, ::testing::Contains("then late reads '5j5'"));
  EXPECT_EQ(resultsOf("0.8"), quick);
}

// When the program ends, its Python files end as a Python program ends: what they wrote to a
// file or printed reaches it, their exit functions run, and their objects' ends still find the
// modules they imported. A signal that ends the program ends them so too.
TEST_F(PythonApplication, AtTheEndTheFilesEndAsAPythonProgramEnds) {
  const fs::path folder = appFolder({{"ender.py", R"(import atexit, os, signal, sys
import kanvo

kanvo.Appl("ender")
notes = open("notes.txt", "w")

class Goodbye:
    def __del__(self):
        sys.stderr.write("goodbye from ender\n")

goodbye = Goodbye()
atexit.register(lambda: open("exit-functions-ran.txt", "w").close())

@kanvo.method()
def init(argument):
    notes.write("init ran\n")
    print("printed by init")

@kanvo.method()
def stop(argument):
    os.kill(os.getpid(), signal.SIGTERM)
)"}});
  for (const char* end : {"close", "respond stop"}) {
    SCOPED_TRACE(end);
    fs::remove(work / "exit-functions-ran.txt");
    const Subprocess::Outcome outcome =
        play(folder, std::string("select 6\n") + end + "\n" + "close\n");
    EXPECT_FALSE(outcome.killed);
    EXPECT_EQ(readFile(work / "notes.txt"), "init ran\n");
    EXPECT_TRUE(fs::exists(work / "exit-functions-ran.txt"));
    EXPECT_THAT(outcome.output, HasSubstr("printed by init\n"));
    EXPECT_THAT(outcome.errors, HasSubstr("goodbye from ender\n"));
  }
}

// Outside a Python method Ctrl+C does what it always does, also once Python methods have run:
// it ends the program as a close does, with the status a shell gives for it.
TEST_F(PythonApplication, AnInterruptOutsideAPythonMethodEndsTheProgramAsAlways) {
  const fs::path folder = appFolder({{"b-quiet.py", R"(import kanvo

kanvo.Appl("quiet")

@kanvo.method()
def init(argument):
    kanvo.traceQueues = True
)"}},
                                    {{"signalApp", "a-signal.so"}});
  const Subprocess::Outcome outcome =
      play(folder, "select 7\nselect 6\nrespond end INT\nrespond answer after\nclose\n");
  EXPECT_FALSE(outcome.killed);
  EXPECT_EQ(outcome.signal, 0) << outcome.errors;
  EXPECT_EQ(outcome.exitCode, 128 + SIGINT) << outcome.errors;
  EXPECT_THAT(clientLog(), Not(HasSubstr("signalApp answers after")));
}

// A Python file renamed over by a new version, or written anew in place, reloads like a
// rebuilt module: its applications in their places, with a fresh module state.
TEST_F(PythonApplication, AChangedFileReloadsWithFreshState) {
  const std::string version = R"(import kanvo

count = 0
kanvo.Appl("counter")
kanvo.traceQueues = True

@kanvo.method()
def count_up(argument):
    global count
    count += 1
    kanvo.addResult("version %s count %d" % (VERSION, count))
)";
  const fs::path folder =
      appFolder({{"counter.py", "VERSION = 1\n" + version}}, {{"renamer", "z-renamer.so"}});
  writeFile(top / "next.py", "VERSION = 2\n" + version);
  const Subprocess::Outcome outcome =
      play(folder, "select 6\nrespond count_up\nrespond count_up\nselect 7\nrespond swap \"" +
                       (top / "next.py").string() + " " + (folder / "counter.py").string() +
                       "\"\nreload\nselect 6\nrespond count_up\nclose\n");
  expectExit(outcome, 0);
  EXPECT_THAT(begunAndResults(clientLog()),
              ElementsAre("begins untitled", "begins counter", "version 1 count 1",
                          "version 1 count 2", "begins renamer", "begins counter",
                          "version 2 count 1"));
  EXPECT_THAT(readFile(work / "engine_log.txt"),
              HasSubstr("Application module counter.py reloaded\n"));
}

TEST_F(PythonApplication, WithWatchAChangedFileReloadsByItself) {
  const fs::path folder = appFolder({{"counter.py", R"(import kanvo
kanvo.Appl("first")
)"}},
                                    {{"renamer", "z-renamer.so"}});
  writeFile(top / "next.py", "import kanvo\nkanvo.Appl('second')\n");
  const Subprocess::Outcome outcome =
      run({"--apps", folder.string(), "--watch", "--events",
           writeEvents("select 7\nrespond swap \"" + (top / "next.py").string() + " " +
                       (folder / "counter.py").string() + "\"\nselect 6\nclose\n")
               .string()});
  expectExit(outcome, 0);
  EXPECT_THAT(begunAndResults(clientLog()),
              ElementsAre("begins untitled", "begins renamer", "begins second"));
}

// A file that loads for long at a reload lets the canvas answer meanwhile (its interrupt), but
// a watched file that changes then waits for that reload to end: modules are never reloaded
// from inside a reload.
TEST_F(PythonApplication, AReloadThatLoadsForLongLetsNoOtherReloadInsideIt) {
  const fs::path folder = appFolder({{"a-slow.py", R"(import kanvo

kanvo.Appl("slow")

@kanvo.method()
def change(argument):
    with open(__file__, "w") as new_version:
        new_version.write("""import time
import kanvo
with open(__file__.replace("a-slow", "b-other"), "a") as other:
    other.write("# changed while a-slow loads\\n")
started = time.monotonic()
while time.monotonic() - started < 0.8:
    pass
kanvo.Appl("slow")
""")
)"},
                                     {"b-other.py", "import kanvo\nkanvo.Appl('other')\n"}});
  const Subprocess::Outcome outcome =
      run({"--apps", folder.string(), "--watch", "--events",
           writeEvents("select 6\nrespond change\nreload\nreload\nclose\n").string()});
  expectExit(outcome, 0);
  EXPECT_THAT(linesWith(readFile(work / "engine_log.txt"), " reloaded"),
              ElementsAre("Application module a-slow.py reloaded",
                          "Application module b-other.py reloaded"));
}

// There are as many Python methods as the files make, and each application keeps its own:
// two of one name call each its own function.
TEST_F(PythonApplication, MethodsAreAsManyAsTheFilesMake) {
  const fs::path folder = appFolder({{"many.py", R"(import kanvo

def answer(who, number):
    return lambda argument: kanvo.addResult("%s m%d got %s" % (who, number, argument))

kanvo.Appl("many")
kanvo.traceQueues = True
for number in range(3000):
    kanvo.Sub("m%d" % number, answer("many", number))

kanvo.Appl("few")
kanvo.Sub("m0", answer("few", 0))
)"}});
  const Subprocess::Outcome outcome =
      play(folder, "select 6\nrespond m0 a\nrespond m2999 b\nselect 7\nrespond m0 c\n"
                   "respond m2999 d\nclose\n");
  expectExit(outcome, 0);
  EXPECT_THAT(begunAndResults(clientLog()),
              ElementsAre("begins untitled", "begins many", "many m0 got a", "many m2999 got b",
                          "begins few", "few m0 got c"));
}

// Names follow the same rules whichever language an application is written in.
TEST_F(PythonApplication, APythonAndACppApplicationOfTheSameNameAreTold) {
  const fs::path folder = appFolder(
      {{"b-tally.py", "import kanvo\nkanvo.Appl('tallyApp')\n"}, {"c-none.py", "import kanvo\n"}},
      {{"tallyApp", "a-tally.so"}});
  const Subprocess::Outcome outcome = play(folder, "select 7\nclose\n");
  expectExit(outcome, 0);
  EXPECT_THAT(outcome.errors,
              HasSubstr("runkanvo: application module " + (folder / "b-tally.py").string() +
                        ": the name 'tallyApp' is taken already (entry 6 of the application "
                        "box); this one is entry 7\n"));
  EXPECT_THAT(outcome.errors,
              HasSubstr("runkanvo: application module " + (folder / "c-none.py").string() +
                        " registers no application\n"));
}

// A method joins the application made last in its own file, never one of the file before it,
// and one made before any application of its file joins none.
TEST_F(PythonApplication, AMethodBelongsToTheLastApplicationOfItsOwnFile) {
  const fs::path folder = appFolder({{"a-pair.py", R"(import kanvo

kanvo.traceQueues = True
kanvo.Appl("first")
kanvo.Sub("ping", lambda argument: kanvo.addResult("pong from first"))
kanvo.Appl("second")
kanvo.Sub("ping", lambda argument: kanvo.addResult("pong from second"))
)"},
                                     {"b-stray.py", R"(import kanvo

kanvo.Sub("ping", lambda argument: kanvo.addResult("a stray method ran"))
kanvo.Sub("pong", lambda argument: kanvo.addResult("a stray method ran"))
)"}});
  const Subprocess::Outcome outcome =
      play(folder, "select 6\nrespond ping x\nselect 7\nrespond ping x pong y\nclose\n");
  expectExit(outcome, 0);
  EXPECT_THAT(begunAndResults(clientLog()),
              ElementsAre("begins untitled", "begins first", "pong from first", "begins second",
                          "pong from second"));
  EXPECT_THAT(outcome.errors, HasSubstr("application module " + (folder / "b-stray.py").string() +
                                        " registers no application"));
}

// The kit knows one thread: a thread an application starts in Python is refused by every kanvo
// function, and the method that started it goes on.
TEST_F(PythonApplication, TheKanvoModuleAnswersOnTheProgramsThreadOnly) {
  const fs::path folder = appFolder({{"threads.py", R"(import threading
import kanvo

kanvo.Appl("threads")
kanvo.traceQueues = True

@kanvo.method()
def start(argument):
    refused = []
    def elsewhere():
        for call in (lambda: kanvo.addResult("from a thread"), lambda: kanvo.traceQueues,
                     lambda: kanvo.sendRequest("x box 1j1;")):
            try:
                call()
            except RuntimeError as error:
                refused.append(str(error))
    worker = threading.Thread(target=elsewhere)
    worker.start()
    worker.join()
    kanvo.addResult("%d refused: %s" % (len(refused), refused[0] if refused else ""))
)"}});
  const Subprocess::Outcome outcome = play(folder, "select 6\nrespond start\nclose\n");
  expectExit(outcome, 0);
  EXPECT_THAT(begunAndResults(clientLog()),
              ElementsAre("begins untitled", "begins threads",
                          "3 refused: the kanvo module is called from the program's thread only, "
                          "as the kit is"));
}

// Applications and methods are made while their file loads, as a C++ module's static objects
// are; a method that tries later is refused, and nothing joins the box.
TEST_F(PythonApplication, NothingIsRegisteredOnceTheFileHasLoaded) {
  const fs::path folder = appFolder({{"late.py", R"(import kanvo

kanvo.Appl("late")

@kanvo.method()
def more(argument):
    kanvo.Appl("later")
)"}});
  const Subprocess::Outcome outcome = play(folder, "select 6\nrespond more\nselect 7\nclose\n");
  EXPECT_THAT(outcome.errors, HasSubstr("failed: RuntimeError: an application is made only "
                                        "while its file loads"));
  EXPECT_THAT(outcome.errors, HasSubstr("box 1008 has no entry 7"));
}

// A program without its Python support beside it (a copy of it alone) names every Python file
// it cannot load, with the reason, and loads the libraries as ever.
TEST_F(PythonApplication, WithoutThePluginPythonFilesAreNamedAndTheRestLoads) {
  const fs::path program = top / "alone" / "bin" / "runkanvo";
  fs::create_directories(program.parent_path());
  fs::copy_file(KANVO_RUNKANVO, program);
  const fs::path folder =
      appFolder({{"b-py.py", "import kanvo\nkanvo.Appl('pyApp')\n"}}, {{"tallyApp", "a-tally.so"}});
  const Subprocess::Outcome outcome =
      run(program.string(), {"--apps", folder.string(), "--events",
                             writeEvents("select 6\nselect 7\nclose\n").string()});
  EXPECT_NE(outcome.exitCode, 0) << "entry 7 is not there to be chosen";
  EXPECT_THAT(outcome.errors,
              HasSubstr("runkanvo: application module " + (folder / "b-py.py").string() +
                        " not loaded: the program's Python support is missing ("));
  EXPECT_THAT(begunAndResults(clientLog()), ElementsAre("begins untitled", "begins tallyApp"));
}

// No Python file, no interpreter: the program does not link it, and a run with C++ modules
// only does not load it either.
TEST_F(PythonApplication, TheInterpreterIsLoadedOnlyForPythonFiles) {
  const Subprocess::Outcome needed =
      Subprocess::run({"/usr/bin/readelf", "-d", KANVO_RUNKANVO}, work.string());
  ASSERT_EQ(needed.exitCode, 0);
  EXPECT_THAT(needed.output, HasSubstr("(NEEDED)"));
  EXPECT_THAT(needed.output, Not(HasSubstr("python")));

  const struct {
    const char* folder;
    bool withPython;
    const char* expected;
  } rows[] = {{.folder = "cpp-only", .withPython = false, .expected = "python mapped: no"},
              {.folder = "with-python", .withPython = true, .expected = "python mapped: yes"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.folder);
    const fs::path folder = moduleFolder(row.folder, {{"mapsProbe", "a-probe.so"}});
    if (row.withPython) writeFile(folder / "b-py.py", "import kanvo\nkanvo.Appl('pyApp')\n");
    const Subprocess::Outcome outcome =
        run({"--apps", folder.string(), "--events", writeEvents("select 6\nclose\n").string()});
    expectExit(outcome, 0);
    EXPECT_THAT(begunAndResults(clientLog()), ::testing::Contains(row.expected));
  }
}
