// The script application against the recording engine and the scripted file dialogs. The
// name that the next dialog offers is static state that is never reset, so the whole run from
// the program's start is one sequence in one test; no other test sends it responses.

#include "tests/apps/ApplicationFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace kanvo;

namespace {

using OpenApp = ApplicationFixture;

const std::vector<std::string> keyRequests = {"root +link open save;", "open key \"oO\";",
                                              "save key \"sS\";"};

TEST_F(OpenApp, OpenAndSaveDialogsFromTheStart) {
  writeFile("demo.kvs", "Kanvo script file\na;\nb;\n");
  writeFile("plain.txt", "not a script\n");
  Recorder::setSaveText("x link y;\n");
  // In the texts below "@" stands for the test's folder.
  struct Step {
    std::string response;
    std::string answer; // the file confirmed in the dialog; cancelled when empty
    bool openForm;
    std::string initialName;
    std::vector<std::string> requests; // the file's own, before the key requests
    std::vector<std::string> results;
    std::string message;
  };
  const Step steps[] = {
      // Before any opening the save dialog offers no name; cancelling does nothing.
      {"save", "", false, "", {}, {}, ""},
      // init is open: the dialog, and the key requests even when it is cancelled.
      {"init", "", true, "*.kvs", {}, {}, ""},
      {"save", "", false, "*.kvs", {}, {}, ""},
      {"open", "@demo.kvs", true, "*.kvs", {"a;", "b;"}, {"Opened script: @demo.kvs"}, ""},
      {"save", "@out.kvs", false, "@demo.kvs", {}, {"Saved script: @out.kvs"}, ""},
      {"save", "", false, "@out.kvs", {}, {}, ""},
      // Every opening starts from the wildcard again, whatever was chosen before.
      {"open", "@plain.txt", true, "*.kvs", {}, {}, "File '@plain.txt' is not a Kanvo input file"},
      {"save", "", false, "@plain.txt", {}, {}, ""},
      {"open", "", true, "*.kvs", {}, {}, ""},
      {"save", "", false, "*.kvs", {}, {}, ""},
  };
  const std::string at = folder.string() + "/";
  auto resolve = [&](std::string text) {
    for (size_t p = text.find('@'); p != std::string::npos; p = text.find('@', p + at.size()))
      text.replace(p, 1, at);
    return text;
  };
  auto resolveAll = [&](std::vector<std::string> texts) {
    for (std::string& t : texts) t = resolve(t);
    return texts;
  };

  select("openApp");
  for (const Step& step : steps) {
    SCOPED_TRACE(step.response);
    const std::string label = step.response + " " + step.answer;
    Recorder::clearCalls();
    ScriptedUi::reset();
    ScriptedUi::setScripted(true);
    passes().clear();
    if (step.answer.empty()) {
      ScriptedUi::answerCancel();
    } else {
      ScriptedUi::answerFiles({resolve(step.answer)});
    }
    respond(step.response);

    ASSERT_EQ(ScriptedUi::fileDialogs().size(), 1u) << label;
    const FileDialogSetup& dialog = ScriptedUi::fileDialogs()[0];
    EXPECT_EQ(dialog.open, step.openForm) << label;
    EXPECT_EQ(dialog.initialName, resolve(step.initialName)) << label;
    EXPECT_EQ(dialog.defaultExtension, ".kvs") << label;
    EXPECT_EQ(dialog.flags, 6u) << label;
    EXPECT_EQ(dialog.filter, "Kanvo script files (*.kvs)|*.kvs||") << label;

    // An opening, confirmed or not, sends the key requests behind the file's own requests;
    // only the key requests go through the request log.
    const bool opening = step.openForm;
    std::vector<std::string> expected = resolveAll(step.requests);
    if (opening) expected.insert(expected.end(), keyRequests.begin(), keyRequests.end());
    EXPECT_EQ(requests(), expected) << label;
    ASSERT_EQ(passes().size(), 1u) << label;
    EXPECT_EQ(passes()[0].requests, opening ? keyRequests : std::vector<std::string>{}) << label;
    EXPECT_EQ(passes()[0].results, resolveAll(step.results)) << label;

    std::vector<std::string> shown;
    for (const ShownMessage& m : ScriptedUi::messages()) shown.push_back(m.text);
    EXPECT_EQ(shown, step.message.empty() ? std::vector<std::string>{}
                                          : std::vector<std::string>{resolve(step.message)})
        << label;
    const bool saved = !step.openForm && !step.answer.empty();
    const auto& calls = Recorder::calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Save"), saved ? 1 : 0) << label;
  }

  EXPECT_EQ(readFile(folder / "out.kvs"), "Kanvo script file\nx link y;\n");
}

} // namespace
