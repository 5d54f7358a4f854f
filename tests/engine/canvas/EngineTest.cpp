#include "platform/engine/canvas/KVIfcImpl.h"
#include "tests/engine/canvas/EngineFixture.h"
#include "tests/support/FileText.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <utility>

using namespace kanvo;

namespace {

using Lines = std::vector<std::string>;

// What the hooks saw; the hooks are plain functions, so their record is too.
struct HookRecord {
  int calls = 0;
  int depth = 0;
  int deepest = 0;
  Lines resultsSeen;
  std::function<void()> during;
};
HookRecord hooks;

void responseHook() {
  ++hooks.calls;
  hooks.deepest = std::max(hooks.deepest, ++hooks.depth);
  if (hooks.during) hooks.during();
  --hooks.depth;
}

class EngineTest : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    hooks = HookRecord{};
    engine->responseHook = responseHook;
  }
  Lines query(const char* text) {
    engine->Query(text);
    return results();
  }
};

} // namespace

TEST_F(EngineTest, SetTitleQueuesInitForEveryTitleButUntitled) {
  engine->SetTitle("untitled");
  EXPECT_EQ(responses(), Lines{});
  engine->SetTitle("myApp");
  EXPECT_EQ(responses(), Lines{"init"});
  EXPECT_EQ(engine->impl->windowTitle().toStdString(), "Kanvo \u2014 myApp");
}

TEST_F(EngineTest, QueryRunsAtOnceAndRequestsWaitForRespond) {
  engine->RequestQ("a pos 3j4;");
  EXPECT_EQ(query("a pos;"), Lines{"0j0"});
  hooks.during = [this] { hooks.resultsSeen = results(); };
  engine->Respond();
  EXPECT_EQ(hooks.calls, 1);
  EXPECT_EQ(query("a pos;"), Lines{"3j4"});
  // An empty queue still ends in a hook call: that pass refreshes the dialog.
  engine->Respond();
  EXPECT_EQ(hooks.calls, 2);
}

// A request handed over and one lent keep their order in the queue; the lent one stays with
// its caller unchanged.
TEST_F(EngineTest, RequestsHandedOverAndLentRunInTheOrderQueued) {
  const String lent("a pos 1j1;");
  engine->RequestQ(lent);
  String handedOver("a pos 2j2, scale 3;");
  engine->RequestQ(std::move(handedOver));
  engine->RequestQ(String("b pos 5j6;"));
  EXPECT_STREQ(lent.text(), "a pos 1j1;");
  engine->Respond();
  EXPECT_EQ(query("a pos;"), Lines{"2j2"});
  EXPECT_EQ(query("a scale;"), Lines{"3"});
  EXPECT_EQ(query("b pos;"), Lines{"5j6"});
}

TEST_F(EngineTest, ErrorsOfQueuedRequestsReachTheHook) {
  hooks.during = [this] { hooks.resultsSeen = results(); };
  engine->RequestQ("a bogus 1;");
  engine->Respond();
  EXPECT_EQ(hooks.resultsSeen, Lines{"Error: unknown operation 'bogus' in 'a bogus 1'"});
}

TEST_F(EngineTest, TheEngineNeverCallsAHookFromInsideItsOwnHookCall) {
  hooks.during = [this] {
    if (hooks.calls > 1) return;
    engine->RequestQ("b pos 1j1;");
    engine->Respond(); // postponed: the request waits for the next batch
    engine->impl->input({"x", "y"});
    EXPECT_EQ(query("b pos;"), Lines{"0j0"});
  };
  engine->Respond();
  EXPECT_EQ(hooks.calls, 1);
  settle();
  EXPECT_EQ(hooks.deepest, 1);
  EXPECT_GE(hooks.calls, 2);
  EXPECT_EQ(query("b pos;"), Lines{"1j1"});
  EXPECT_EQ(responses(), (Lines{"x", "y"}));
}

TEST_F(EngineTest, QueuedRequestsRunFromTheLoop) {
  engine->RequestQ("a pos 2j2;");
  settle();
  EXPECT_EQ(hooks.calls, 0); // the batch left no line for a pass
  EXPECT_EQ(query("a pos;"), Lines{"2j2"});
}

// A drag moves its part in the scene already drawn only when that scene is the picture as it
// is; after a change not yet drawn the whole scene is built again, so the change is not lost.
TEST_F(EngineTest, ADragAfterAnUndrawnChangeDrawsTheChangeToo) {
  engine->Query("root link a b; a circle 2, drag on; b circle 2");
  (void)results();
  const auto origin = [this](const char* name) {
    const Scene& scene = engine->impl->scene();
    return scene.nodes()[static_cast<size_t>(scene.nodeOf(name))].toRoot.apply({0, 0});
  };
  EXPECT_DOUBLE_EQ(origin("b").x, 0) << "drawn once";
  EXPECT_TRUE(engine->impl->dragged("a", 3, 4, false)) << "only a moved: it moves in place";
  engine->Query("b pos 20j0");
  EXPECT_FALSE(engine->impl->dragged("a", 5, 6, false)) << "b changed since the last scene";
  EXPECT_DOUBLE_EQ(origin("a").x, 5);
  EXPECT_DOUBLE_EQ(origin("b").x, 20);
}

TEST_F(EngineTest, SaveWritesAScriptThatBuildsTheSamePicture) {
  const char* building[] = {
      "root link a t f;",
      "a pos 1.5j-2, orient 3j4 W, det on;a +link b",
      "t text \"semi; colon\", colour red;",
      "f figure 0 1j1 /2j2k1, +figure 3j3;",
      "b copy a; b unlink b; c pos 9j9; c erase;",
  };
  for (const char* request : building) engine->RequestQ(request);
  engine->impl->dragged("a", 7, 8, true);
  engine->Respond();
  std::ostringstream saved;
  engine->Save(saved);

  KVIfc again;
  std::istringstream lines(saved.str());
  for (std::string line; std::getline(lines, line);) {
    ASSERT_FALSE(line.empty());
    ASSERT_EQ(line.back(), ';');
    again.RequestQ(line.c_str());
  }
  again.Respond();
  std::ostringstream resaved;
  again.Save(resaved);
  EXPECT_EQ(resaved.str(), saved.str());
  for (const char* q : {"a pos;", "a orient;", "a link;", "b link;", "t text;", "f figure;"}) {
    SCOPED_TRACE(q);
    engine->Query(q);
    again.Query(q);
    Lines expected = results();
    Lines got;
    for (String line = again.ResultQ(); line.length() > 0; line = again.ResultQ())
      got.push_back(line.text());
    EXPECT_EQ(got, expected);
  }
  engine->ListSubpix();
  EXPECT_EQ(results(), (Lines{"root", "a", "t", "f", "b"}));
}

TEST_F(EngineTest, ClearKeepsOnlyAFreshRootAndTheImages) {
  writeBitmap("Tiny.bmp", 255, 0, 0);
  engine->LoadImageA("Tiny.bmp");
  engine->Query("root link a, scale 3; a key \"k\", menu \"go\";");
  engine->Clear();
  engine->ListSubpix();
  EXPECT_EQ(results(), Lines{"root"});
  EXPECT_EQ(query("root scale;"), Lines{"1"});
  EXPECT_EQ(query("root link;"), Lines{});
  std::ostringstream saved;
  engine->Save(saved);
  EXPECT_EQ(saved.str(), "");
  engine->impl->keyTyped("k");
  EXPECT_EQ(responses(), Lines{});
  engine->ListImages();
  EXPECT_EQ(results(), Lines{"Tiny"});
}

TEST_F(EngineTest, LoadImageNamesImagesByTheirFileName) {
  std::filesystem::create_directory("pics");
  writeBitmap("pics/Cat3.bmp", 0, 0, 255);
  writeBitmap("Dot.bmp", 0, 255, 0);
  std::ofstream("broken.bmp") << "not a bitmap";
  engine->LoadImageA("pics/Cat3.bmp");
  engine->LoadImageA("Dot.bmp");
  engine->LoadImageA("broken.bmp");
  engine->LoadImageA("missing.bmp");
  engine->LoadImageA("pics/Cat3.bmp"); // again: replaces, no second entry
  EXPECT_EQ(results(), (Lines{"Error: cannot load image 'broken.bmp'",
                              "Error: cannot load image 'missing.bmp'"}));
  // A load that worked is told in the log, where the status bar shows it; a failed one is not.
  EXPECT_EQ(engine->impl->lastLogLine(), "Image 'Cat3' loaded from 'pics/Cat3.bmp'");
  engine->LoadImageA("missing.bmp");
  (void)results();
  EXPECT_EQ(engine->impl->lastLogLine(), "Image 'Cat3' loaded from 'pics/Cat3.bmp'");
  engine->ListImages();
  EXPECT_EQ(results(), (Lines{"Cat3", "Dot"}));
  const auto size = engine->impl->images().size("Cat3");
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(size->first, 2);
}

TEST_F(EngineTest, KeysAndMenusBecomeResponses) {
  engine->Query("open key \"oO\"; save key \"sS\"; both key \"os\";");
  engine->impl->keyTyped("o");
  settle();
  EXPECT_EQ(hooks.calls, 1);
  EXPECT_EQ(responses(), (Lines{"open", "o", "both", "o"}));
  engine->impl->keyTyped("x");
  settle();
  EXPECT_EQ(hooks.calls, 1);
}

// Apart from Respond, the engine calls the response hook only when the response or the result
// queue holds a line for it, once, at the next turn of the loop.
TEST_F(EngineTest, TheHookIsCalledOnlyForResponsesAndResults) {
  struct Case {
    const char* name;
    std::function<void(KVIfc&)> act;
    int calls;         // hook calls once the loop has settled
    Lines resultsSeen; // what the last of them found in the result queue
  };
  const Case cases[] = {
      {"a batch with no results", [](KVIfc& e) { e.RequestQ("a pos 1j1;"); }, 0, {}},
      {"a batch with an error",
       [](KVIfc& e) { e.RequestQ("a bogus 1;"); },
       1,
       {"Error: unknown operation 'bogus' in 'a bogus 1'"}},
      {"a failed image load",
       [](KVIfc& e) { e.LoadImageA("missing.bmp"); },
       1,
       {"Error: cannot load image 'missing.bmp'"}},
      {"a query left unread", [](KVIfc& e) { e.Query("q pos;"); }, 1, {"0j0"}},
      {"a query read at once",
       [](KVIfc& e) {
         e.Query("a pos;");
         e.ResultQ();
       },
       0,
       {}},
      {"a title other than untitled", [](KVIfc& e) { e.SetTitle("myApp"); }, 1, {}},
      {"the untitled title", [](KVIfc& e) { e.SetTitle("untitled"); }, 0, {}},
      {"a canvas event",
       [](KVIfc& e) {
         e.impl->input({"x", "y"});
       },
       1,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settle();
    hooks = HookRecord{};
    hooks.during = [this] {
      hooks.resultsSeen = results();
      responses();
    };
    c.act(*engine);
    EXPECT_EQ(hooks.calls, 0); // not from inside the call itself
    settle();
    EXPECT_EQ(hooks.calls, c.calls);
    EXPECT_EQ(hooks.resultsSeen, c.resultsSeen);
  }
}

// A canvas event whose pass queues requests (as an application answering a click does): the
// batch of those requests leaves both queues empty, so the pass that showed the click stays the
// last one.
TEST_F(EngineTest, RequestsQueuedByAPassRunWithoutAnEmptyPassAfterIt) {
  std::vector<Lines> passes;
  hooks.during = [this, &passes] {
    passes.push_back(responses());
    results();
    if (passes.size() == 1) engine->RequestQ("pivot vis on;");
  };
  engine->impl->input({"oscar", "0j0"});
  settle();
  EXPECT_EQ(passes, std::vector<Lines>{(Lines{"oscar", "0j0"})});
  EXPECT_EQ(query("pivot vis;"), Lines{"on"});
}

TEST_F(EngineTest, LogLinesGoToTheEngineLogFromAnEmptyFile) {
  engine->Log("first");
  engine->Log("second\r\nline");
  EXPECT_EQ(readFile("engine_log.txt"), "first\nsecond  line\n");
  delete engine;
  engine = new KVIfc;
  engine->Log("third");
  EXPECT_EQ(readFile("engine_log.txt"), "third\n");
}

TEST_F(EngineTest, AfterAnApplyTheLogSaysHowToShowWhatIsNotLinkedIntoRoot) {
  const std::string hint = "sun draws but is not linked into root: root +link sun; shows it";
  struct Step {
    const char* request;
    bool applied; // through Respond, as the Client Manager's Apply sends it
    bool hinted;  // the log gained the line
  };
  const Step steps[] = {
      {"sun circle 15;", true, true},
      {"sun colour red;", true, true}, // still not linked
      {"moon circle 5; root +link moon;", false, false},
      {"sun pos 3j4;", false, false}, // an application's request: no Apply
      {"root +link sun;", true, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.request);
    const size_t before = readFile("engine_log.txt").size();
    engine->RequestQ(step.request);
    if (step.applied) engine->Respond();
    settle();
    const std::string added = readFile("engine_log.txt").substr(before);
    EXPECT_EQ(added, step.hinted ? hint + "\n" : "");
    if (step.hinted) {
      EXPECT_EQ(engine->impl->lastLogLine(), hint) << "the status bar's line";
    }
    for (const std::string& line : results()) EXPECT_EQ(line.find("root +link"), std::string::npos);
  }
  SessionLogModel& log = engine->impl->sessionLog();
  int hints = 0;
  for (int row = 0; row < log.rowCount(); ++row)
    hints += log.textAt(row).toStdString() == "Log: " + hint;
  EXPECT_EQ(hints, 2) << "the session log has the line too";
}

TEST_F(EngineTest, PostedStepsMoveTheViewAndClearingResetsIt) {
  engine->impl->applyStepsAtOnce(true);
  for (int i = 0; i < 5; ++i) engine->Post(VX{-2, 3}, 0.4f);
  EXPECT_DOUBLE_EQ(engine->impl->viewOffsetX(), -10);
  EXPECT_DOUBLE_EQ(engine->impl->viewOffsetY(), 15);
  engine->Clear();
  EXPECT_DOUBLE_EQ(engine->impl->viewOffsetX(), 0);
}

namespace {

// What a response method that opens a real file dialog does on the desktop: it runs a modal
// loop of the toolkit's inside the hook call, and \p meanwhile happens while that loop turns.
void modalLoop(const std::function<void()>& meanwhile) {
  QEventLoop loop;
  QTimer::singleShot(0, &loop, [&] {
    meanwhile();
    // Everything posted so far comes due inside the modal loop.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    loop.quit();
  });
  loop.exec();
}

} // namespace

// The hook rule holds while a hook call runs a modal loop: nothing reaches the client inside
// that call; what came due during it follows, one pass each, after the call has returned.
TEST_F(EngineTest, AModalLoopInsideAHookDefersWhatComesDueUntilTheHookReturns) {
  const struct {
    const char* name;
    std::function<void(KVIfc&)> meanwhile;
    int passes;          ///< hook calls in all, the one that ran the loop included
    const char* seen;    ///< a response the later pass reads, if any
    const char* request; ///< a query that shows the request ran after the hook, if any
  } rows[] = {
      {"canvas input",
       [](KVIfc& e) {
         e.impl->input({"pivot", "3j4"});
       },
       2, "pivot", nullptr},
      {"Respond with nothing queued", [](KVIfc& e) { e.Respond(); }, 2, nullptr, nullptr},
      {"a queued request", [](KVIfc& e) { e.RequestQ("a pos 5j5;"); }, 1, nullptr, "5j5"},
      {"a queued request and Respond",
       [](KVIfc& e) {
         e.RequestQ("a pos 5j5;");
         e.Respond();
       },
       2, nullptr, "5j5"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    hooks = HookRecord{};
    engine->Clear();
    Lines later;
    std::string posInsideLoop;
    bool looped = false;
    hooks.during = [&] {
      if (std::exchange(looped, true)) {
        later = responses();
        return;
      }
      modalLoop([&] {
        row.meanwhile(*engine);
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        engine->Query("a pos;");
        posInsideLoop = results().front();
      });
    };
    engine->Respond();
    settle();
    EXPECT_EQ(hooks.deepest, 1) << "a hook call ran inside the one that ran the loop";
    EXPECT_EQ(hooks.calls, row.passes);
    if (row.seen != nullptr) {
      EXPECT_EQ(later, (Lines{row.seen, "3j4"}));
    }
    if (row.request != nullptr) {
      EXPECT_EQ(posInsideLoop, "0j0") << "the request ran inside the modal loop";
      EXPECT_EQ(query("a pos;"), Lines{row.request});
    }
  }
}

// The lists of names answer for the picture as the queued requests leave it: those run first,
// and their own lines join the results only once control is back in the loop, in one pass.
TEST_F(EngineTest, ListsOfNamesRunTheQueuedRequestsFirstAndHoldTheirLines) {
  const struct {
    const char* name;
    void (*list)(KVIfc&);
    Lines names;
  } rows[] = {
      {"sub-pictures", [](KVIfc& e) { e.ListSubpix(); }, {"a", "root"}},
      {"images", [](KVIfc& e) { e.ListImages(); }, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    hooks = HookRecord{};
    engine->Clear();
    settle();
    engine->RequestQ("a pos 1j1; b wibble;");
    row.list(*engine);
    Lines names = results();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, row.names) << "the request's own line is not read as a name";
    EXPECT_EQ(query("a pos;"), Lines{"1j1"});
    EXPECT_EQ(hooks.calls, 0);
    hooks.during = [this] { hooks.resultsSeen = results(); };
    settle();
    EXPECT_EQ(hooks.calls, 1);
    EXPECT_EQ(hooks.resultsSeen, Lines{"Error: unknown operation 'wibble' in 'b wibble'"});
  }
}

// Asked inside a hook call (the dialog refreshing its list in a pass), the list answers for the
// picture as it stands: the requests queued in the call run once it has returned, and their
// lines then lead to one pass of their own.
TEST_F(EngineTest, LinesHeldInsideAHookCallFollowInAPassOfTheirOwn) {
  Lines namesInPass;
  hooks.during = [&] {
    if (hooks.calls == 1) {
      engine->RequestQ("a pos 1j1; b wibble;");
      engine->ListSubpix();
      namesInPass = results();
      return;
    }
    hooks.resultsSeen = results();
  };
  engine->Respond();
  EXPECT_EQ(namesInPass, (Lines{"root"})) << "a request queued in the hook call ran inside it";
  settle();
  EXPECT_EQ(query("a pos;"), Lines{"1j1"}) << "the request ran once the call had returned";
  EXPECT_EQ(hooks.calls, 2);
  EXPECT_EQ(hooks.deepest, 1);
  EXPECT_EQ(hooks.resultsSeen, Lines{"Error: unknown operation 'wibble' in 'b wibble'"});
}
