/*
 * Runs file dialogs without a person: answers are queued in ScriptedUi, DoModal takes them, and
 * the tests check its result, the caller's buffer and the working directory. Setting up makes a
 * scratch folder current with an empty pics folder inside it, and the file names used are only
 * texts, since the files themselves are not created. Most tests go through runImageDialog, which
 * prepares the shared buffer, and names, which reads it back. An answer has to be queued before
 * DoModal, because a dialog that finds none counts as cancelled.
 */
#include "platform/framework/CFileDialog.h"
#include "platform/framework/ScriptedUi.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace kanvo;

namespace fs = std::filesystem;

namespace {

// Runs file dialogs in scripted mode inside a folder of its own, and puts the working
// directory back afterwards.
class FileDialogTest : public testing::Test {
protected:
  void SetUp() override {
    ScriptedUi::setScripted(true);
    // Drops answers and records left by an earlier test, so the count of recorded dialogs starts
    // at zero.
    ScriptedUi::reset();
    scratch.emplace("file_dialog", ScratchDirectory::Enter::yes);
    root = scratch->path();
    pics = root / "pics";
    fs::create_directories(pics);
  }
  void TearDown() override {
    // Destroying the scratch folder object comes with leaving the folder, so a test may end with
    // pics as the working directory.
    scratch.reset();
    ScriptedUi::reset();
  }

  // The image loader's set-up: 500 characters holding "*.bmp", multiple selection.
  int runImageDialog(std::vector<std::string> answer, DWORD flags = 0x206) {
    // The whole buffer is cleared, since one test may run several dialogs and a longer earlier
    // result would otherwise remain behind the new text.
    std::memset(buffer, 0, sizeof buffer);
    std::strcpy(buffer, "*.bmp");
    CFileDialog dialog(TRUE, ".bmp", "*.bmp", flags, "Bitmap files (*.bmp)|*.bmp||");
    // The dialog writes its result into this caller-owned buffer, which therefore has to live
    // longer than the dialog. The size given with it is the limit that the tests on fitting names
    // probe.
    dialog.m_ofn.lpstrFile = buffer;
    dialog.m_ofn.nMaxFile = sizeof buffer;
    ScriptedUi::answerFiles(std::move(answer));
    return dialog.DoModal();
  }

  // The buffer's NUL-separated texts up to the empty one.
  std::vector<std::string> names() const {
    // Reads the form "folder\0a.bmp\0b.bmp\0\0", giving folder, a.bmp and b.bmp. A single file is
    // one full path followed by an empty text and so gives one entry.
    std::vector<std::string> texts;
    for (const char* at = buffer; *at != '\0' && at < buffer + sizeof buffer;
         at += std::strlen(at) + 1)
      texts.emplace_back(at);
    return texts;
  }

  std::optional<ScratchDirectory> scratch;
  fs::path root, pics;
  char buffer[500];
};

} // namespace

TEST_F(FileDialogTest, BufferHoldsWhatTheFrameworkPutsThere) {
  const std::string folder = pics.string();
  struct Row {
    const char* what;
    std::vector<std::string> chosen;
    std::vector<std::string> expected;
  };
  const Row rows[] = {
      {"one file: its full path", {folder + "/cat.bmp"}, {folder + "/cat.bmp"}},
      {"several: the folder, then the bare names",
       {folder + "/a.bmp", folder + "/b.bmp"},
       {folder, "a.bmp", "b.bmp"}},
      {"a name without extension gets the default one", {folder + "/dog"}, {folder + "/dog.bmp"}},
      {"a relative answer is taken in the working directory",
       {"pics/a.bmp", "pics/b.bmp"},
       {folder, "a.bmp", "b.bmp"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The previous row left pics as the working directory. Going back to the root matters for the
    // relative answers, which start with "pics/", and makes the check of the folder change
    // meaningful.
    fs::current_path(root);
    EXPECT_EQ(runImageDialog(row.chosen), IDOK) << row.what;
    EXPECT_EQ(names(), row.expected) << row.what;
    EXPECT_EQ(fs::current_path(), pics) << "the chosen folder becomes current: " << row.what;
  }
}

TEST_F(FileDialogTest, NamesThatDoNotFitFailTheDialogAndLeaveTheFolder) {
  std::vector<std::string> many;
  for (int i = 0; i < 40; ++i)
    many.push_back((pics / ("picture_" + std::to_string(i) + ".bmp")).string());
  // The names alone are too long: ten of 13 characters and thirty of 14, each with its NUL, take
  // 590 of the 500 characters. The dialog then reports a cancel, and neither the buffer nor the
  // folder may have changed.
  EXPECT_EQ(runImageDialog(many), IDCANCEL);
  EXPECT_EQ(names(), std::vector<std::string>{"*.bmp"});
  EXPECT_EQ(fs::current_path(), root);
}

namespace {

// Names in pics/ whose multiple-selection buffer (folder, names, closing empty name) takes
// exactly \p size characters.
std::vector<std::string> namesFilling(const fs::path& pics, size_t size) {
  // The folder takes its length plus one NUL, and the closing empty name takes one more. The size
  // must exceed the two together, because the subtraction is unsigned.
  const size_t folder = pics.string().size() + 1;
  size_t left = size - folder - 1; // what the names and their NULs may take
  std::vector<std::string> chosen;
  // With 100 characters left, a name of 40 and its NUL leave 59, and a last name of 58 with its
  // NUL leaves 0. A 40-character name is used only when at least 62 are left, so at least 21
  // remain and the last name is never too short for its extension. Equal lengths give equal names,
  // which does no harm here.
  while (left > 0) {
    // Every name is at least "n.bmp"; the last one takes what is left.
    const size_t length = left - 1 <= 60 ? left - 1 : 40;
    const std::string name = std::string(length - 4, 'n') + ".bmp";
    chosen.push_back((pics / name).string());
    left -= length + 1;
  }
  return chosen;
}

} // namespace

TEST_F(FileDialogTest, NamesThatFillTheBufferExactlyAreAccepted) {
  const std::vector<std::string> chosen = namesFilling(pics, sizeof buffer);
  ASSERT_EQ(runImageDialog(chosen), IDOK);
  std::vector<std::string> expected = {pics.string()};
  // The expected list has the folder once and then bare names, as for any multiple selection.
  for (const std::string& path : chosen) expected.push_back(fs::path(path).filename().string());
  EXPECT_EQ(names(), expected);
  EXPECT_EQ(buffer[sizeof buffer - 2], '\0') << "the last name ends in the buffer";
  EXPECT_EQ(buffer[sizeof buffer - 1], '\0') << "the closing empty name is the last character";
  EXPECT_EQ(fs::current_path(), pics);
}

TEST_F(FileDialogTest, OneCharacterMoreThanTheBufferIsRefused) {
  std::vector<std::string> chosen = namesFilling(pics, sizeof buffer);
  // One more letter goes in before the four characters of ".bmp", so the folder and extension stay
  // as they were and the need grows from 500 to 501.
  chosen.back().insert(chosen.back().size() - 4, "n");
  EXPECT_EQ(runImageDialog(chosen), IDCANCEL);
  EXPECT_EQ(names(), std::vector<std::string>{"*.bmp"});
  EXPECT_EQ(fs::current_path(), root);
}

TEST_F(FileDialogTest, CancelAndKeepFolderOption) {
  std::memset(buffer, 0, sizeof buffer);
  CFileDialog cancelled(TRUE, ".bmp", "*.bmp", 0x206, "Bitmap files (*.bmp)|*.bmp||");
  ScriptedUi::answerCancel();
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  // The queued cancel was used up by the dialog before, so this one finds the queue empty.
  CFileDialog unanswered(TRUE);
  EXPECT_EQ(unanswered.DoModal(), IDCANCEL) << "no answer queued is a cancel";

  // The option is added to the usual flags. The choice succeeds as before, but the working
  // directory stays at the root.
  EXPECT_EQ(runImageDialog({(pics / "cat.bmp").string()}, 0x206 | OFN_NOCHANGEDIR), IDOK);
  EXPECT_EQ(fs::current_path(), root);
}

TEST_F(FileDialogTest, SingleSelectionKeepsTheFirstFileAndRecordsTheSetUp) {
  CFileDialog dialog(FALSE, ".kvs", "untitled.kvs", OFN_OVERWRITEPROMPT, "Scripts (*.kvs)|*.kvs||");
  // Two files are offered although the flags do not ask for multiple selection, so the second one
  // must be dropped.
  ScriptedUi::answerFiles({(pics / "one.kvs").string(), (pics / "two.kvs").string()});
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(std::string(dialog.GetPathName()), (pics / "one.kvs").string());

  ASSERT_EQ(ScriptedUi::fileDialogs().size(), 1u);
  // The record holds what the program asked for, such as the suggested name, and not what was
  // answered. The FALSE given to the constructor appears as open being false.
  const FileDialogSetup& setup = ScriptedUi::fileDialogs().front();
  EXPECT_FALSE(setup.open);
  EXPECT_EQ(setup.defaultExtension, ".kvs");
  EXPECT_EQ(setup.initialName, "untitled.kvs");
  EXPECT_EQ(setup.flags, OFN_OVERWRITEPROMPT);
  EXPECT_EQ(setup.filter, "Scripts (*.kvs)|*.kvs||");
}
