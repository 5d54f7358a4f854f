#include "tests/program/ProgramFixture.h"

#include "client/Appl.h"
#include "client/ApplAdmin.h"
#include "manager/ResourceIds.h"
#include "manager/RunKanvoDlg.h"
#include "platform/framework/ScriptedUi.h"
#include "tests/support/AddedMethod.h"
#include "tests/support/DialogControls.h"

#include <QComboBox>
#include <QListWidget>

#include <filesystem>
#include <stdexcept>
#include <string>

using namespace kanvo;

namespace fs = std::filesystem;

// The requests that myApp sends for a click run in a batch of their own after the pass; that
// batch leaves no line for the client, so the pass that saw the click stays on view.
TEST_F(ProgramTest, AClickOnTheArrowStaysShownAfterItsRequestsHaveRun) {
  chooseApplication(myAppEntry);
  canvasInput({"oscar", "12j-5"});
  EXPECT_EQ(lines(IDC_RESPONSEQ), (Lines{"oscar", "12j-5"}));
  EXPECT_EQ(editText(), "pivot vis on;\n");
  EXPECT_EQ(lines(IDC_RESULT), Lines{"Pivot now shown"});
  // The request did run.
  EXPECT_EQ(queryResults("pivot vis"), "on");
}

// A method that throws ends its pass, not the program: the Result list names the failure, the
// Response Q list shows the lines the pass took, and the next input is answered as ever.
TEST_F(ProgramTest, AMethodThatThrowsIsNamedInTheResultListAndTheProgramRunsOn) {
  chooseApplication(myAppEntry);
  AddedMethod throwing(*theAdmin->currentAppl, "explode",
                       [](const String&) { throw std::out_of_range("vector::_M_range_check"); });
  canvasInput({"explode", "3j4"});
  EXPECT_EQ(lines(IDC_RESPONSEQ), (Lines{"explode", "3j4"}));
  EXPECT_EQ(lines(IDC_RESULT),
            Lines{"Error: method 'explode' of application 'myApp' failed: vector::_M_range_check"});
  canvasInput({"oscar", "12j-5"});
  EXPECT_EQ(lines(IDC_RESULT), Lines{"Pivot now shown"});
}

TEST_F(ProgramTest, AFailedImageLoadIsShownInThePassRightAfterItAndNeverListedAsAnImage) {
  const std::string missing = (fs::current_path() / "missing.bmp").string();
  ScriptedUi::answerFiles({(fs::current_path() / "Cat3.bmp").string()});
  clickButton(dialog, IDC_LOADIMAGES);
  settle();
  ScriptedUi::answerFiles({missing});
  clickButton(dialog, IDC_LOADIMAGES);
  settle();
  EXPECT_EQ(lines(IDC_RESULT), Lines{"Error: cannot load image '" + missing + "'"});
  chooseEntry(comboBox(dialog, IDC_AVAILABLE), 6); // "Loaded images"
  EXPECT_EQ(lines(IDC_RESULT), Lines{"Cat3"});
}

TEST_F(ProgramTest, TheApplicationBoxFollowsTheCurrentApplicationAfterEveryPass) {
  QComboBox* box = comboBox(dialog, IDC_APPLICATION);
  chooseApplication(myAppEntry);
  EXPECT_EQ(box->currentText().toStdString(), "myApp");
  // myApp's "Close" selects no application from inside the pass.
  canvasInput({"Close", "x"});
  ASSERT_EQ(theAdmin->currentAppl, nullptr);
  EXPECT_EQ(box->currentIndex(), 0);
  EXPECT_EQ(box->currentText().toStdString(), "none");
  EXPECT_EQ(theAdmin->dialog->m_applIndex, 0);
  // Choosing myApp again is a change again.
  chooseApplication(myAppEntry);
  ASSERT_NE(theAdmin->currentAppl, nullptr);
  EXPECT_STREQ(theAdmin->currentAppl->name.text(), "myApp");
}

// "B\xe4ume" is Latin-1, not UTF-8: the list shows it readably, and what Show and Delete send
// back is the name the engine knows.
TEST_F(ProgramTest, ASubpictureNameThatIsNotUtf8IsListedShownAndDeleted) {
  const std::string shown = "B\u00e4ume"; // as UTF-8
  Appl::sendRequest("root +link B\xe4ume; B\xe4ume box 5j5, vis off;", false);
  engine->Respond();
  ASSERT_EQ(lines(IDC_SUBPICTURES), (Lines{shown, "root"}));
  QListWidget* subpictures = listWidget(dialog, IDC_SUBPICTURES);

  clickLine(subpictures, rowOf(lines(IDC_SUBPICTURES), shown));
  EXPECT_EQ(theAdmin->dialog->m_selectedSubpic, "B\xe4ume");
  clickButton(dialog, IDC_SHOW);
  settle();
  EXPECT_EQ(lines(IDC_RESULT), Lines{});
  EXPECT_EQ(queryResults("B\xe4ume vis"), "on");
  // The pass wrote the request into the edit box; applied again it is the same request.
  EXPECT_EQ(editText(), shown + " print;\n");
  clickButton(dialog, IDC_APPLY);
  settle();
  EXPECT_EQ(lines(IDC_RESULT), Lines{});

  clickLine(subpictures, rowOf(lines(IDC_SUBPICTURES), shown));
  clickButton(dialog, IDC_DELETE);
  settle();
  EXPECT_EQ(lines(IDC_RESULT), Lines{});
  EXPECT_EQ(lines(IDC_SUBPICTURES), Lines{"root"});
}

// The Subpictures list of the pass that chooses an application, or that opens a script, holds
// what the application's own requests made: a person can Show one at once.
TEST_F(ProgramTest, TheSubpicturesOfAChosenApplicationAreListedAtOnce) {
  const std::string script = (fs::current_path() / "myApp.kvs").string();
  const struct {
    const char* name;
    int entry;
    std::vector<std::string> answers; ///< the file dialog's answer its init meets, if any
    const char* part;
  } rows[] = {
      {"myApp's script", 1, {}, "oscar"},
      {"openApp's keys", 2, {}, "open"},
      {"a script openApp opens", 2, {script}, "pivot"},
      {"slinkApp's frame", 3, {}, "frame"},
      {"splineApp's script", 4, {}, "cubic"},
      {"tessApp's script", 5, {}, "board"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    chooseApplication(0);
    ScriptedUi::reset();
    if (!row.answers.empty()) ScriptedUi::answerFiles(row.answers);
    // Right after the choice, before the loop turns again.
    chooseEntry(comboBox(dialog, IDC_APPLICATION), row.entry);
    const Lines listed = lines(IDC_SUBPICTURES);
    const int line = rowOf(listed, row.part);
    ASSERT_NE(line, -1) << testing::PrintToString(listed);
    clickLine(listWidget(dialog, IDC_SUBPICTURES), line);
    clickButton(dialog, IDC_SHOW);
    settle();
    EXPECT_EQ(queryResults(String((std::string(row.part) + " vis").c_str())), "on");
    EXPECT_EQ(editText(), std::string(row.part) + " print;\n");
  }
}
