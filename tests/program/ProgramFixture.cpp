/*
 * Builds the running program around each test and takes it down again. The two environments
 * registered here serve the whole test run, while SetUp gives each test its own folder, engine and
 * dialog. The helpers that give input call settle before they return, so a test can read the lists
 * and the edit text straight after them.
 */
#include "tests/program/ProgramFixture.h"

#include "client/ApplAdmin.h"
#include "manager/ClientManagerInstall.h"
#include "manager/ResourceIds.h"
#include "platform/engine/canvas/KVIfcImpl.h"
#include "platform/framework/ScriptedUi.h"
#include "platform/help/HelpMgr.h"
#include "tests/support/DialogControls.h"
#include "tests/support/DialogToolkit.h"
#include "tests/support/FileText.h"
#include "tests/support/PrivateWorkingDirectory.h"
#include "tests/support/SvgWriterPlace.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>

#include <algorithm>
#include <filesystem>

namespace kanvo {

namespace fs = std::filesystem;

namespace {

// GoogleTest owns both environments, sets them up in the order they are registered and tears them
// down in reverse, so the private directory comes before the toolkit.
[[maybe_unused]] ::testing::Environment* const privateDirectory =
    ::testing::AddGlobalTestEnvironment(new PrivateWorkingDirectory("program_tests"));
[[maybe_unused]] ::testing::Environment* const program = ::testing::AddGlobalTestEnvironment(
    new DialogToolkit("kanvo_program_tests", [] { installClientManager(); }));

} // namespace

void ProgramTest::SetUp() {
  scratch.emplace(ScratchDirectory::labelForCurrentTest("program"), ScratchDirectory::Enter::yes);
  // The targets are bare file names, so the scratch folder must be entered before the copying.
  for (const char* file : {"myApp.kvs", "openApp.kvs", "splineApp.kvs", "tessApp.kvs", "Cat3.bmp"})
    fs::copy_file(fs::path(KANVO_SOURCE_DIR) / "demo" / file, file);
  ScriptedUi::reset();
  HelpMgr::resetCalls();
  ASSERT_NE(theAdmin, nullptr);
  engine = new KVIfc;
  theAdmin->attach(engine);
  theAdmin->selectAppl(-1);
  ASSERT_TRUE(engine->managerHook(true));
  dialog = visibleDialog();
  ASSERT_NE(dialog, nullptr);
  settle();
}

void ProgramTest::TearDown() {
  if (theAdmin != nullptr) theAdmin->selectAppl(-1);
  releaseClientManager();
  // This still reads engine->impl, so the engine is deleted only afterwards.
  settle();
  delete engine;
  scratch.reset();
}

void ProgramTest::settle() const {
  // Handling events can leave the engine with more work, hence the repeated rounds. The limit of
  // 100 ends the wait even if the engine stays busy.
  for (int round = 0; round < 100; ++round) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    if (!engine->impl->busy()) break;
  }
}

void ProgramTest::chooseApplication(int index) {
  chooseEntry(comboBox(dialog, IDC_APPLICATION), index);
  settle();
}

void ProgramTest::canvasInput(const std::vector<std::string>& responses) {
  engine->impl->input(responses);
  settle();
}

ProgramTest::Lines ProgramTest::lines(int listId) const {
  return utf8(linesOf(listWidget(dialog, listId)));
}

std::string ProgramTest::editText() const {
  return requestEdit(dialog)->toPlainText().toStdString();
}

ProgramTest::Lines ProgramTest::utf8(const QStringList& texts) {
  Lines converted;
  for (const QString& text : texts) converted.push_back(text.toStdString());
  return converted;
}

int ProgramTest::rowOf(const Lines& lines, const std::string& line) {
  const auto found = std::find(lines.begin(), lines.end(), line);
  return found == lines.end() ? -1 : static_cast<int>(found - lines.begin());
}

} // namespace kanvo
