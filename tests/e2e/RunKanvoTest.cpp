#include "platform/engine/model/EventScript.h"
#include "tests/support/FileText.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/Subprocess.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace kanvo;

namespace fs = std::filesystem;

namespace {

// One run of the program on an event file, in a scratch folder with the demonstration data. The
// folder of a failed test is kept, with the run's standard error in errors.txt.
class RunKanvoTest : public ::testing::Test {
protected:
  void SetUp() override {
    scratch.emplace(ScratchDirectory::labelForCurrentTest("e2e"));
    folder = scratch->path();
    for (const char* file : {"myApp.kvs", "splineApp.kvs", "tessApp.kvs", "Cat3.bmp"})
      fs::copy_file(fs::path(KANVO_SOURCE_DIR) / "demo" / file, folder / file);
  }
  void TearDown() override {
    if (!HasFailure()) return;
    scratch->keep();
    std::cerr << "The files of this run are kept in " << folder.string() << "\n";
  }

  /// Plays \p events; afterwards the logs and the standard error stream are at hand.
  void play(const std::string& events) {
    writeFile(folder / "run.events", events);
    playFile("run.events");
  }
  /// Plays the event file \p name of the folder.
  void playFile(const std::string& name) {
    // Each test keeps its request history in its own folder, from run to run.
    const Subprocess::Outcome run =
        Subprocess::run({KANVO_PROGRAM}, folder.string(),
                        {{"KANVO_CANVAS_EVENTS", name},
                         {"QT_QPA_PLATFORM", "offscreen"},
                         {"XDG_STATE_HOME", (folder / "state").string()}});
    // 0 only for a run that ended normally with status 0.
    status = run.exitCode;
    errors = run.errors;
    writeFile(folder / "errors.txt", errors);
    client = readFile(folder / "client_log.txt");
    engine = readFile(folder / "engine_log.txt");
  }
  /// The traced request \p text appears in the client log.
  bool requested(const std::string& text) const {
    return client.find("\t'" + text + "'\n") != std::string::npos;
  }
  /// Where \p text first appears in the client log after \p from.
  size_t at(const std::string& text, size_t from = 0) const { return client.find(text, from); }
  /// How many pixels of the canvas part of \p shot (its left 600 columns) show the cat's
  /// orange fur.
  static int furPixels(const QImage& shot) {
    int fur = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < 600 && x < shot.width(); ++x) {
        const QColor c = shot.pixelColor(x, y);
        fur += c.red() > 200 && c.green() > 110 && c.green() < 170 && c.blue() < 90;
      }
    return fur;
  }

  std::optional<ScratchDirectory> scratch;
  fs::path folder;
  int status = -1;
  std::string client, engine, errors;
};

} // namespace

TEST_F(RunKanvoTest, TheFigureApplicationAnswersItsCanvasAndMenuResponses) {
  play("select 1\n"
       "click oscar\n"
       "drag pivot 2j3\n"
       "menu trig\n"
       "menu Animate\n"
       "respond pivot -0.9j-1.5\n"
       "menu Nopivot\n"
       "menu Pivot\n");
  ASSERT_EQ(status, 0) << errors;
  EXPECT_NE(at("Kanvo Script file 'myApp.kvs' opened"), std::string::npos);
  const char* expected[] = {
      "Pivot now shown",
      "pivot vis on;",
      "oscar orient 2j3 0;",
      "hand figure 0 40j60;",
      "oscar orient 1.700j3.200 0;",
      "hand figure 0 0j-20;",
      "pivot vis off;",
  };
  for (const char* text : expected) EXPECT_TRUE(requested(text)) << text;
  EXPECT_NE(engine.find("RunKanvo client created\nClient admininistrator initiated\n"),
            std::string::npos);
  EXPECT_NE(engine.find("Client application begins: myApp"), std::string::npos);
  EXPECT_NE(at("Application administrator now destroyed"), std::string::npos);
}

// Canvas input and the batches of requests it causes call the response hook only when there is
// a line for it: every traced pass shows at least one queue.
TEST_F(RunKanvoTest, CanvasInputLeadsToNoEmptyPass) {
  play("select 1\n"
       "click oscar\n"
       "drag pivot -2j3\n"
       "menu Nopivot\n"
       "menu Pivot\n"
       "menu trig\n"
       "menu Animate\n"
       "type pivot vis off\n"
       "apply\n");
  ASSERT_EQ(status, 0) << errors;
  const std::string pass = "Client response----:\n";
  int passes = 0;
  for (size_t found = at(pass); found != std::string::npos; found = at(pass, found + 1)) {
    ++passes;
    EXPECT_EQ(client.compare(found + pass.size(), 15, "Queue of type: "), 0)
        << "an empty pass at " << found << " of\n"
        << client;
  }
  EXPECT_GE(passes, 7);
}

TEST_F(RunKanvoTest, CloseSelectsNoApplicationFromInsideThePass) {
  play("select 1\n"
       "respond Close x\n"
       "respond pivot 3j4\n");
  ASSERT_EQ(status, 0) << errors;
  // The inner pass of the selection logs "Close"; the outer pass then logs "x" on its own.
  const size_t untitled = at("------- Application begins: untitled\n\nClient response----:\n"
                             "Queue of type: response\n\t'Close'\n\n");
  ASSERT_NE(untitled, std::string::npos);
  EXPECT_NE(at("Client response----:\nQueue of type: response\n\t'x'\n\n", untitled),
            std::string::npos);
  // With no application current, a later pivot is only logged.
  EXPECT_NE(at("\t'pivot'\n", untitled), std::string::npos);
  EXPECT_FALSE(requested("hand figure 0 60j80;"));
}

TEST_F(RunKanvoTest, TheTesseractApplicationSendsItsFiguresAndStereo) {
  play("select 1\n"
       "select 5\n"
       "menu Stereo\n"
       "drag pivot 3j4\n"
       "menu Stereo\n");
  ASSERT_EQ(status, 0) << errors;
  const char* expected[] = {
      "tess figure -2j-2k-1 0j-2k-1 0j0k-1 -2j0k-1 -2j-2k-1 /0j-2k1 2j-2k1 2j0k1 0j0k1 0j-2k1 ;",
      "tess +figure -2j-2k-1 0j-2k1/0j-2k-1 2j-2k1/0j0k-1 2j0k1/-2j0k-1 0j0k1/-2j0k-1 0j0k1/"
      "0j0k-1 2j0k1/0j2k-1 2j2k1/-2j2k-1 0j2k1/-2j-2k-1 -2j0k-1/0j-2k-1 0j0k-1/0j0k-1 0j2k-1/"
      "-2j0k-1 -2j2k-1/0j0k1 0j-2k1/2j0k1 2j-2k1/2j2k1 2j0k1/0j2k1 0j0k1/;",
      "tess2 figure -2j0k-1 0j0k-1 0j2k-1 -2j2k-1 -2j0k-1 /0j0k1 2j0k1 2j2k1 0j2k1 0j0k1 ;",
      "stereo state Stereo;",
      "tess persp 120 12;",
      "tess scale 5;",
      "hand figure 0 30j40;",
      "stereo state noStereo;",
      "tess persp nil;",
      "tess scale 10;",
  };
  for (const char* text : expected) EXPECT_TRUE(requested(text)) << text;
  EXPECT_NE(at("\t'tess figure -0.800j-2.400k-1.000 1.200j-2.400k-1.000 "), std::string::npos);
  // The engine ran every request the application sent without complaint.
  EXPECT_EQ(at("Error: "), std::string::npos);
}

TEST_F(RunKanvoTest, TheSplineApplicationFollowsPicksAndSliders) {
  play("select 1\n"
       "select 4\n"
       "click pick -15j10\n"
       "click pick 25j-5\n"
       "menu slider1\n"
       "click therm 35j0\n"
       "menu slider2\n"
       "click therm 35j0\n"
       "click pick 0j0\n"
       "menu end\n"
       "click therm 10j0\n");
  ASSERT_EQ(status, 0) << errors;
  EXPECT_NE(at("Spline 20 1j1k1 1j-1k1\n"), std::string::npos);
  const char* expected[] = {
      "cubic spline 20 1j1k1 1j-1k1;",
      "tang1 figure -20 -15j10;",
      "cubic spline 20 0.900j1.800k0.000 1j-1k1;",
      "tang2 figure  20 25j-5;",
      "cubic spline 20 0.900j1.800k0.000 0.900j-0.900k0.000;",
      "thscale1 scale 3.500j1.000;",
      "cubic spline 20 0.900j1.800k25.200 0.900j-0.900k25.200;",
      "thscale2 scale 3.500j1.000;",
      "cubic tile 17.500;",
      "thscale1 scale 1j1;",
      "cubic spline 20 0.900j1.800k7.200 0.900j-0.900k7.200;",
  };
  for (const char* text : expected) EXPECT_TRUE(requested(text)) << text;
  EXPECT_FALSE(requested("tang2 figure  20 0j0;")); // the pick in slider mode did nothing
  EXPECT_EQ(at("Error: "), std::string::npos);
}

TEST_F(RunKanvoTest, TheFrameFollowsClicksOnTheEmptyCanvas) {
  play("select 1\n"
       "select 3\n"
       "click root 30j-40\n"
       "click root -50j20\n"
       "snapshot frame.png\n");
  ASSERT_EQ(status, 0) << errors;
  EXPECT_TRUE(requested("cat det off, image \"Cat3\";"));
  EXPECT_TRUE(requested("frame pos 23j-27;"));
  // The second move adds the leading integer of the frame's position, 23.
  EXPECT_TRUE(requested("frame pos -20j30;"));
  EXPECT_EQ(at("Error: "), std::string::npos);
  // The cat is on the canvas: orange fur in the snapshot.
  const QImage shot(QString::fromStdString((folder / "frame.png").string()));
  ASSERT_FALSE(shot.isNull());
  EXPECT_GT(furPixels(shot), 50);
}

TEST_F(RunKanvoTest, ScriptsAreSavedAndOpenedAgainThroughTheFileDialogs) {
  play("select 1\n"
       "answer myApp.kvs\n"
       "select 2\n"
       "answer out.kvs\n"
       "key s\n"
       "type root erase\n"
       "apply\n"
       "answer out.kvs\n"
       "key O\n"
       "answer Cat3.bmp\n"
       "key o\n"
       "key s\n");
  ASSERT_EQ(status, 0) << errors;
  const std::string saved = readFile(folder / "out.kvs");
  EXPECT_EQ(saved.rfind("Kanvo script file\nroot link board oscar hand caption;\n", 0), 0u);
  EXPECT_NE(saved.find("\nopen key \"oO\";\nsave key \"sS\";\n"), std::string::npos);
  EXPECT_NE(at("Saved script: " + (folder / "out.kvs").string()), std::string::npos);
  EXPECT_NE(at("Opened script: " + (folder / "out.kvs").string()), std::string::npos);
  EXPECT_NE(at("Error: root cannot be erased in 'root erase'"), std::string::npos);
  EXPECT_NE(errors.find("message box: File '" + (folder / "Cat3.bmp").string() +
                        "' is not a Kanvo input file"),
            std::string::npos);
  EXPECT_NE(errors.find("file dialog: cancelled"), std::string::npos);
}

TEST_F(RunKanvoTest, SubPicturesAreShownAndDeletedFromTheClientManager) {
  play("select 1\n"
       "menu Nopivot\n"
       "subpic pivot\n"
       "show\n"
       "subpic hand\n"
       "delete\n"
       "subpic root\n"
       "delete\n"
       "type hand print;\\nroot erase\n"
       "apply\n");
  ASSERT_EQ(status, 0) << errors;
  EXPECT_TRUE(requested("pivot print;"));
  EXPECT_TRUE(requested("hand erase;"));
  EXPECT_FALSE(requested("root erase;"));
  EXPECT_NE(at("Error: no sub-picture 'hand' in 'hand print'"), std::string::npos);
  EXPECT_NE(at("Error: root cannot be erased in 'root erase'"), std::string::npos);
}

TEST_F(RunKanvoTest, ImagesLoadFromTheClientManager) {
  std::ofstream(folder / "broken.bmp") << "not a bitmap";
  play("select 1\n"
       "answer broken.bmp\n"
       "loadimages\n"
       "answer Cat3.bmp\n"
       "loadimages\n"
       "type root link big; big image \"Cat3\", scale 5\n"
       "apply\n"
       "snapshot cat.png\n");
  ASSERT_EQ(status, 0) << errors;
  EXPECT_NE(at("Error: cannot load image '" + (folder / "broken.bmp").string() + "'"),
            std::string::npos);
  const QImage shot(QString::fromStdString((folder / "cat.png").string()));
  ASSERT_FALSE(shot.isNull());
  EXPECT_GT(furPixels(shot), 1000); // 14 x 26 pixels, five times larger, at 3 pixels per unit
}

TEST_F(RunKanvoTest, HelpIsFoundInTheStartFolderAfterAFileDialogMovedTheWorkingDirectory) {
  // The program starts in a copy of the demonstration folder, far from its own folder; the
  // image comes from another folder, which the file dialog leaves current.
  for (const char* file : {"Kanvo.hlp", "Kanvo_C.hlp"})
    fs::copy_file(fs::path(KANVO_SOURCE_DIR) / "demo" / file, folder / file);
  const fs::path pictures = folder / "pictures";
  fs::create_directory(pictures);
  fs::copy_file(folder / "Cat3.bmp", pictures / "Cat3.bmp");
  play("answer " + (pictures / "Cat3.bmp").string() +
       "\n"
       "loadimages\n"
       "help\n"
       "available 3\n" // "Links": the page of "link" in the language's help
       "close\n");
  ASSERT_EQ(status, 0) << errors;
  EXPECT_EQ(errors.find("help: "), std::string::npos) << errors;
  // A folder without the help files shows that a missing page is said at all.
  fs::remove(folder / "Kanvo_C.hlp");
  play("help\nclose\n");
  EXPECT_NE(errors.find("help: The help file \"Kanvo_C.hlp\" was not found"), std::string::npos)
      << errors;
}

TEST_F(RunKanvoTest, DemonstrationsFindTheirFilesInTheStartFolderAfterAFileDialogMovedAway) {
  // An image loaded from another folder leaves that folder current; the demonstrations chosen
  // afterwards open their scripts and image from the folder the program started in.
  const fs::path pictures = folder / "pictures";
  fs::create_directory(pictures);
  fs::copy_file(folder / "Cat3.bmp", pictures / "Dog.bmp");
  play("answer " + (pictures / "Dog.bmp").string() +
       "\nloadimages\nselect 1\nselect 3\nselect 4\nselect 5\nclose\n");
  ASSERT_EQ(status, 0) << errors;
  EXPECT_EQ(errors.find("message box:"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("was not found"), std::string::npos) << errors;
  for (const char* script : {"myApp.kvs", "splineApp.kvs", "tessApp.kvs"}) {
    SCOPED_TRACE(script);
    EXPECT_NE(at(std::string("Kanvo Script file '") + script + "' opened\n"), std::string::npos);
  }
  EXPECT_NE(at("------- Application begins: slinkApp\n"), std::string::npos);
  EXPECT_EQ(at("cannot load image"), std::string::npos) << "Cat3.bmp was not found";
  EXPECT_FALSE(fs::exists(pictures / "client_log.txt"));
}

TEST_F(RunKanvoTest, AMalformedEventLineEndsTheRunAsIfTheCanvasClosed) {
  play("select 1\n"
       "click nothing-here\n"
       "select 5\n");
  EXPECT_NE(status, 0);
  EXPECT_NE(errors.find("canvas events: line 2: 'nothing-here' is not drawn on the canvas"),
            std::string::npos);
  EXPECT_EQ(at("Application begins: tessApp"), std::string::npos);
  EXPECT_NE(at("Application administrator now destroyed"), std::string::npos);
}

// Every line the player cannot carry out, and an events file that is not there, end the run
// with a status that says so, after the message naming what failed.
TEST_F(RunKanvoTest, APlayerFailureEndsTheProgramWithANonZeroStatus) {
  fs::create_directory(folder / "locked");
  struct Case {
    const char* name;
    const char* events; ///< null: the events file is missing
    const char* message;
  };
  const Case cases[] = {
      {"a click on nothing", "select 1\nclick nosuchthing\n", "'nosuchthing' is not drawn"},
      {"a misspelt line", "select 1\nclik oscar\n", "unknown event 'clik'"},
      {"a Result line past the last", "select 1\navailable 1\nresult 999\n",
       "the Result list has no line 999"},
      {"a snapshot into a file's place", "select 1\nsnapshot myApp.kvs/shot.png\n",
       "cannot write the snapshot"},
      {"no events file", nullptr, "cannot read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.events != nullptr)
      play(c.events);
    else
      playFile("missing.events");
    EXPECT_NE(status, 0) << errors;
    EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
  }
  play("select 1\nclick oscar\nclose\n");
  EXPECT_EQ(status, 0) << errors;
}

// The headless run of the run script: it says how many snapshots the tour wrote, and a tour
// that stops early makes it fail. The toolkit's offscreen notices and its warning about the
// runtime folder stay out of the output.
TEST_F(RunKanvoTest, TheRunScriptReportsTheTourAndFailsWithIt) {
  const std::map<std::string, std::string> environment = {{"KANVO_DEMO", folder.string()},
                                                          {"DISPLAY", ""},
                                                          {"WAYLAND_DISPLAY", ""},
                                                          {"XDG_RUNTIME_DIR", ""}};
  const std::string script = std::string(KANVO_SOURCE_DIR) + "/scripts/run.sh";
  const std::string build = fs::path(KANVO_PROGRAM).parent_path().parent_path().string();
  writeFile(folder / "tour.events", "select 1\nsnapshot snapshots/a.png\nmanager\n"
                                    "snapshot snapshots/b.png\nclose\n");
  const Subprocess::Outcome good = Subprocess::run({script, build}, ".", environment);
  EXPECT_EQ(good.exitCode, 0) << good.errors;
  EXPECT_NE(good.output.find("2 snapshots written"), std::string::npos) << good.output;
  for (const char* noise : {"This plugin does not support", "XDG_RUNTIME_DIR"}) {
    EXPECT_EQ(good.output.find(noise), std::string::npos) << good.output;
    EXPECT_EQ(good.errors.find(noise), std::string::npos) << good.errors;
  }

  writeFile(folder / "tour.events", "select 1\nsnapshot snapshots/a.png\nclick nosuchthing\n");
  const Subprocess::Outcome bad = Subprocess::run({script, build}, ".", environment);
  EXPECT_NE(bad.exitCode, 0);
  EXPECT_NE(bad.errors.find("'nosuchthing' is not drawn"), std::string::npos) << bad.errors;
  EXPECT_NE(bad.errors.find("stopped early"), std::string::npos) << bad.errors;
  EXPECT_EQ(bad.output.find("was played"), std::string::npos) << bad.output;
}

TEST_F(RunKanvoTest, TheShippedTourPlaysToItsEndWithEverySnapshot) {
  // The tour runs in a copy of demo/ as `make run` plays it; what earlier runs left there
  // (snapshots, logs) stays behind.
  for (const fs::directory_entry& entry :
       fs::directory_iterator(fs::path(KANVO_SOURCE_DIR) / "demo"))
    if (entry.is_regular_file() &&
        entry.path().filename().string().find("_log.txt") == std::string::npos)
      fs::copy_file(entry.path(), folder / entry.path().filename(),
                    fs::copy_options::overwrite_existing);
  fs::create_directory(folder / "snapshots"); // as the run script makes it
  std::vector<CanvasEvent> tour;
  EXPECT_EQ(EventScript::parse(readFile(folder / "tour.events"), tour).what(), "");
  std::vector<std::string> snapshots;
  for (const CanvasEvent& event : tour)
    if (event.verb == "snapshot") snapshots.push_back(event.args[0]);
  ASSERT_FALSE(snapshots.empty());

  playFile("tour.events");
  EXPECT_EQ(status, 0) << errors;
  EXPECT_EQ(errors.find("canvas events:"), std::string::npos) << errors;
  for (const std::string& name : snapshots) {
    SCOPED_TRACE(name);
    const QImage shot((folder / name).string().c_str());
    EXPECT_FALSE(shot.isNull()) << "the tour names this snapshot; the run left no picture there";
  }
}

TEST_F(RunKanvoTest, ARecordedSessionReplaysToTheSameClientLog) {
  // A session across the applications, zoomed and panned while it runs: the recording holds
  // the person's input in picture coordinates, so its replay at the first view must give the
  // very same requests, responses and results.
  fs::create_directory(folder / "shots");
  play("record session.events\n"
       "zoom in\n"
       "zoom in\n"
       "select 1\n"
       "click oscar\n"
       "drag pivot 2j3\n"
       "menu trig\n"
       "zoom out\n"
       "type oscar pos 5j5;\\nhand vis on\n"
       "apply\n"
       "type nothing wibble\n"
       "apply\n"
       "history previous\n"
       "history previous\n"
       "apply\n"
       "subpic hand\n"
       "show\n"
       "available 1\n"
       "result 2\n"
       "clear\n"
       "answer myApp.kvs\n"
       "select 2\n"
       "answer saved.kvs\n"
       "key s\n"
       "select 3\n"
       "click root 30j-40\n"
       "zoom reset\n"
       "click root -50j20\n"
       "answer Cat3.bmp\n"
       "loadimages\n"
       "select 4\n"
       "click pick -15j10\n"
       "menu slider1\n"
       "click therm 35j0\n"
       "record stop\n"
       "export shots/picture.svg\n"
       "export shots/picture.png\n");
  ASSERT_EQ(status, 0) << errors;
  const std::string recorded = client;
  const std::string script = readFile(folder / "session.events");
  // Recorded with no application chosen, as a fresh start has: the person's first input first.
  ASSERT_EQ(script.rfind("select 1\n", 0), 0u) << script;
  for (const char* line : {"answer myApp.kvs\nselect 2\n", "answer saved.kvs\nkey s\n",
                           "type oscar pos 5j5;\\nhand vis on\napply\n", "subpic hand\nshow\n",
                           "answer Cat3.bmp\nloadimages\n", "menu slider1\n"})
    EXPECT_NE(script.find(line), std::string::npos) << line << "\nin\n" << script;
  EXPECT_EQ(script.find("zoom"), std::string::npos) << script;
  EXPECT_EQ(script.find("export"), std::string::npos) << script;
  EXPECT_NE(readFile(folder / "shots" / "picture.svg").find("<svg"), std::string::npos);
  EXPECT_FALSE(
      QImage(QString::fromStdString((folder / "shots" / "picture.png").string())).isNull());

  playFile("session.events");
  ASSERT_EQ(status, 0) << errors;
  EXPECT_EQ(client, recorded);
  // The session did reach every application and the history's request was applied again.
  EXPECT_NE(at("Application begins: splineApp"), std::string::npos);
  size_t first = at("\t'oscar pos 5j5;\r\nhand vis on;'\n");
  ASSERT_NE(first, std::string::npos) << client;
  EXPECT_NE(at("\t'oscar pos 5j5;\r\nhand vis on;'\n", first + 1), std::string::npos);
}

// Backslashes typed in the request box are the person's: the replay types them again, and a
// backslash before an "n" stays two characters.
TEST_F(RunKanvoTest, ARecordingKeepsTypedBackslashes) {
  play("record session.events\n"
       "select 1\n"
       "type nothing C:\\\\new\\\\table\\nsecond\n"
       "apply\n"
       "record stop\n");
  ASSERT_EQ(status, 0) << errors;
  const std::string recorded = client;
  ASSERT_NE(at("\t'nothing C:\\new\\table\r\nsecond;'\n"), std::string::npos) << client;
  playFile("session.events");
  ASSERT_EQ(status, 0) << errors;
  EXPECT_EQ(client, recorded) << readFile(folder / "session.events");
}

// The program's own logs are never the target of a recording: the run stops with the reason
// and each log keeps every line of the run.
TEST_F(RunKanvoTest, ARecordingOntoTheProgramsOwnLogIsRefused) {
  fs::create_symlink("engine_log.txt", folder / "linked.events");
  for (const char* log : {"client_log.txt", "engine_log.txt", "linked.events"}) {
    SCOPED_TRACE(log);
    play("select 1\nrecord " + std::string(log) + "\nkey s\nrecord stop\n");
    EXPECT_EQ(status, 1);
    EXPECT_NE(errors.find("line 2: cannot record into '" + (folder / log).string() +
                          "': it is a log the program has open"),
              std::string::npos)
        << errors;
    EXPECT_NE(at("------- Application begins: myApp"), std::string::npos) << client;
    EXPECT_NE(at("Application administrator now destroyed"), std::string::npos) << client;
    EXPECT_NE(engine.find("RunKanvo client created"), std::string::npos) << engine;
  }
}

TEST_F(RunKanvoTest, ANewRunBringsBackTheLastRunsRequests) {
  play("select 1\n"
       "type oscar pos 5j5, circle 9\n"
       "apply\n"
       "type hand vis on;\\nhand circle 3\n"
       "apply\n");
  ASSERT_EQ(status, 0) << errors;
  ASSERT_TRUE(fs::is_regular_file(folder / "state" / "kanvo" / "history"));
  // Ctrl+Up in the next run: the newest first, then the one before it.
  play("select 1\n"
       "history previous\n"
       "apply\n"
       "history previous\n"
       "history previous\n"
       "apply\n");
  ASSERT_EQ(status, 0) << errors;
  const size_t first = at("\t'hand vis on;\r\nhand circle 3;'\n");
  ASSERT_NE(first, std::string::npos) << client;
  EXPECT_NE(at("\t'oscar pos 5j5, circle 9;'\n", first), std::string::npos) << client;
}

TEST_F(RunKanvoTest, AnExportedScriptOpensInTheScriptApplicationToTheSamePicture) {
  play("type oscar pos 10j-5, circle 30, colour red, render solid, drag on;\\n"
       "hand pos -40j20, box 15j8, colour blue;\\nroot link oscar hand\n"
       "apply\n"
       "drag oscar 20j0\n"
       "export drawn.kvs\n"
       "export drawn.png\n");
  ASSERT_EQ(status, 0) << errors;
  const std::string script = readFile(folder / "drawn.kvs");
  ASSERT_EQ(script.rfind("Kanvo script file\n", 0), 0u) << script;
  EXPECT_NE(script.find("\noscar pos 20j0;\n"), std::string::npos) << script;
  // The next run opens it in the script application and draws it again.
  play("answer drawn.kvs\n"
       "select 2\n"
       "export again.png\n"
       "export again.kvs\n");
  ASSERT_EQ(status, 0) << errors;
  EXPECT_NE(at("Kanvo Script file '" + (folder / "drawn.kvs").string() + "' opened"),
            std::string::npos)
      << client;
  const QImage drawn(QString::fromStdString((folder / "drawn.png").string()));
  const QImage again(QString::fromStdString((folder / "again.png").string()));
  ASSERT_FALSE(drawn.isNull());
  ASSERT_EQ(drawn.size(), again.size());
  EXPECT_EQ(drawn.convertToFormat(QImage::Format_RGB32),
            again.convertToFormat(QImage::Format_RGB32));
  // The script application's own statements follow the opened ones.
  EXPECT_EQ(readFile(folder / "again.kvs").rfind(script, 0), 0u);
}

TEST_F(RunKanvoTest, ARecordingBegunInAnApplicationChoosesItFirst) {
  play("select 3\n"
       "record session.events\n"
       "click root 30j-40\n"
       "record stop\n");
  ASSERT_EQ(status, 0) << errors;
  EXPECT_EQ(readFile(folder / "session.events"), "select 3\nclick frame 30j-40\n");
}

TEST_F(RunKanvoTest, TheRecorderWritesCompletionsAndExports) {
  fs::create_directory(folder / "shots");
  play("record session.events\n"
       "type ring circle 20\n"
       "apply\n"
       "type ring col\n"
       "complete\n"
       "apply\n"
       "export shots/ring.kvs\n"
       "record stop\n");
  ASSERT_EQ(status, 0) << errors;
  const std::string recorded = client;
  EXPECT_EQ(readFile(folder / "session.events"), "type ring circle 20\n"
                                                 "apply\n"
                                                 "type ring col\n"
                                                 "complete\n"
                                                 "type ring colour \n"
                                                 "apply\n"
                                                 "export shots/ring.kvs\n");
  const std::string exported = readFile(folder / "shots" / "ring.kvs");
  fs::remove(folder / "shots" / "ring.kvs");
  playFile("session.events");
  ASSERT_EQ(status, 0) << errors;
  EXPECT_EQ(client, recorded);
  EXPECT_EQ(readFile(folder / "shots" / "ring.kvs"), exported);
}

TEST_F(RunKanvoTest, AConsoleRequestGoesTheWayOfTheClientManagersApply) {
  play("select 1\n"
       "type oscar pos 5j5;\\nhand colr red\n"
       "apply\n");
  ASSERT_EQ(status, 0) << errors;
  const std::string applied = client;
  play("select 1\n"
       "console oscar pos 5j5;\\nhand colr red\n"
       "console save transcript.txt\n");
  ASSERT_EQ(status, 0) << errors;
  EXPECT_EQ(client, applied);
  const std::string transcript = readFile(folder / "transcript.txt");
  EXPECT_NE(transcript.find("> oscar pos 5j5;\n\u2026 hand colr red\n       ^^^^\n"),
            std::string::npos)
      << transcript;
  EXPECT_NE(transcript.find("  Error: unknown operation 'colr'"), std::string::npos) << transcript;
  // The request history is the Client Manager's: the console's request comes back there.
  play("select 1\n"
       "history previous\n"
       "type oscar circle 4\n"
       "apply\n"
       "history previous\n"
       "history previous\n"
       "apply\n");
  ASSERT_EQ(status, 0) << errors;
  EXPECT_NE(at("\t'oscar pos 5j5;\r\nhand colr red;'\n", at("\t'oscar circle 4;'\n")),
            std::string::npos)
      << client;
}

TEST_F(RunKanvoTest, TheConsoleAndScriptLinesAreRecordedAndReplayToTheSameClientLog) {
  writeFile(folder / "broken.kvs", "Kanvo script file\nroot link dot;\ndot circle 5, colr red;\n");
  play("record session.events\n"
       "select 1\n"
       "console oscar vis on\n"
       "script open broken.kvs\n"
       "script run\n"
       "script save copy.kvs\n"
       "console save transcript.txt\n"
       "record stop\n");
  ASSERT_EQ(status, 0) << errors;
  const std::string recorded = client;
  EXPECT_TRUE(requested("dot circle 5, colr red;")) << client;
  EXPECT_EQ(readFile(folder / "copy.kvs"), readFile(folder / "broken.kvs"));
  const std::string transcript = readFile(folder / "transcript.txt");
  EXPECT_NE(transcript.find("> root link dot;\n> dot circle 5, colr red;\n"
                            "                ^^^^\n"),
            std::string::npos)
      << transcript;
  const std::string script = readFile(folder / "session.events");
  for (const char* line : {"console oscar vis on\n", "script run\n"})
    EXPECT_NE(script.find(line), std::string::npos) << line << "\nin\n" << script;
  for (const char* line : {"script open ", "script save ", "console save "})
    EXPECT_NE(script.find(line), std::string::npos) << line << "\nin\n" << script;

  fs::remove(folder / "copy.kvs");
  playFile("session.events");
  ASSERT_EQ(status, 0) << errors;
  EXPECT_EQ(client, recorded);
  EXPECT_EQ(readFile(folder / "copy.kvs"), readFile(folder / "broken.kvs"));
}

TEST_F(RunKanvoTest, TheTranscriptSaysWhatIsSaidOutsideAPass) {
  play("record session.events\n"
       "answer Cat3.bmp\n"
       "loadimages\n"
       "export picture.png\n"
       "record stop\n"
       "console save transcript.txt\n");
  ASSERT_EQ(status, 0) << errors;
  const std::string transcript = readFile(folder / "transcript.txt");
  size_t at = 0;
  for (const char* message :
       {"\u00b7 Recording events to '", "\u00b7 Image 'Cat3' loaded from '",
        "\u00b7 Picture exported to '", "\u00b7 Recording stopped, written to '"}) {
    at = transcript.find(message, at);
    EXPECT_NE(at, std::string::npos) << message << "\nin\n" << transcript;
  }
}

// A start that shows both windows and closes loads no image-format plugin (no icon shown at
// start is read from an image file) and not the SVG library (only an SVG export needs it).
TEST_F(RunKanvoTest, AStartLoadsNoImageFormatPluginNorTheSvgLibrary) {
  writeFile(folder / "close.events", "close\n");
  const Subprocess::Outcome run = Subprocess::run({KANVO_PROGRAM}, folder.string(),
                                                  {{"KANVO_CANVAS_EVENTS", "close.events"},
                                                   {"QT_QPA_PLATFORM", "offscreen"},
                                                   {"XDG_STATE_HOME", (folder / "state").string()},
                                                   {"LD_DEBUG", "libs"}});
  errors = run.errors;
  writeFile(folder / "errors.txt", errors);
  ASSERT_EQ(run.exitCode, 0) << errors;
  std::vector<std::string> loaded;
  std::istringstream lines(errors);
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find("calling init: ");
    if (at != std::string::npos) loaded.push_back(line.substr(at + 14));
  }
  // The run did start the toolkit (the dynamic linker's report is there to be read).
  ASSERT_NE(std::find_if(loaded.begin(), loaded.end(),
                         [](const std::string& path) {
                           return path.find("libQt6Widgets") != std::string::npos;
                         }),
            loaded.end());
  for (const std::string& path : loaded) {
    EXPECT_EQ(path.find("/imageformats/"), std::string::npos) << path;
    EXPECT_EQ(path.find("Svg"), std::string::npos) << path;
    EXPECT_EQ(path.find("kanvo-svg"), std::string::npos) << path;
  }
  // Both windows were there: the Client Manager was built and closed with the canvas.
  EXPECT_NE(readFile(folder / "engine_log.txt").find("Client admininistrator initiated"),
            std::string::npos);
}
