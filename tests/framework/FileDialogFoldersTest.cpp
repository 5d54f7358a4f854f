#include "platform/framework/FileDialogFolders.h"
#include "core/FileLookup.h"
#include "platform/framework/CFileDialog.h"
#include "platform/framework/ScriptedUi.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

using namespace kanvo;

namespace fs = std::filesystem;

namespace {

// A user of its own in a scratch folder: a home with a documents folder named in its
// user-dirs.dirs, a state folder, and a folder of data the program was started in. The
// environment and the working folder come back afterwards.
class FileDialogFoldersTest : public testing::Test {
protected:
  void SetUp() override {
    FileDialogFolders::forget();
    ScriptedUi::setScripted(true);
    ScriptedUi::reset();
    scratch.emplace("file_dialog_folders", ScratchDirectory::Enter::yes);
    home = scratch->path() / "home";
    documents = home / "Papers";
    state = scratch->path() / "state";
    data = scratch->path() / "data";
    for (const fs::path& folder : {documents, state / "kanvo", data, home / ".config"})
      fs::create_directories(folder);
    state /= "kanvo";
    std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n";
    keep("HOME", home);
    keep("XDG_STATE_HOME", scratch->path() / "state");
    keep("XDG_CONFIG_HOME", home / ".config");
  }
  void TearDown() override {
    fs::current_path(scratch->path());
    for (const auto& [name, value] : kept)
      value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    FileDialogFolders::forget();
    ScriptedUi::reset();
    scratch.reset();
  }
  void keep(const std::string& name, const fs::path& value) {
    const char* old = std::getenv(name.c_str());
    kept.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    ::setenv(name.c_str(), value.c_str(), 1);
  }
  // Where an open dialog starts whose working folder is the state folder: the installed data
  // folder when there is one, else the home folder.
  static std::string startedFromTheMenu(const fs::path& home) {
    const std::string installed = FileLookup::dataFolder();
    std::error_code error;
    return fs::is_directory(installed, error) ? installed : home.string();
  }

  std::optional<ScratchDirectory> scratch;
  fs::path home, documents, state, data;
  std::vector<std::pair<std::string, std::optional<std::string>>> kept;
};

} // namespace

// Where the dialogs start before anything was chosen, and where a proposed file is saved.
TEST_F(FileDialogFoldersTest, FirstDialogsOpenInTheDataAndSaveInTheDocumentsNeverTheState) {
  fs::current_path(data);
  EXPECT_EQ(FileDialogFolders::forOpening(), data.string()) << "the folder the program runs in";
  fs::current_path(state);
  EXPECT_EQ(FileDialogFolders::forOpening(), startedFromTheMenu(home)) << "never the state folder";
  EXPECT_EQ(FileDialogFolders::forSaving(), documents.string());

  const struct {
    const char* name;
    std::string proposed;
    std::string shown;
    std::string folder;
  } rows[] = {
      {.name = "a bare name: in the documents",
       .proposed = "picture.png",
       .shown = "picture.png",
       .folder = documents.string()},
      {.name = "a path in the state folder moves to the documents",
       .proposed = (state / "picture.png").string(),
       .shown = "picture.png",
       .folder = documents.string()},
      {.name = "a path in a folder that is not there moves to the documents",
       .proposed = (data / "gone" / "x.kvs").string(),
       .shown = "x.kvs",
       .folder = documents.string()},
      {.name = "a path in a folder the user writes to stays",
       .proposed = (data / "x.kvs").string(),
       .shown = (data / "x.kvs").string(),
       .folder = data.string()},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(FileDialogFolders::savingName(row.proposed), row.shown);
    EXPECT_EQ(FileDialogFolders::savingFolder(row.proposed), row.folder);
  }
  // Without its documents folder the home folder takes its place.
  fs::remove(documents);
  EXPECT_EQ(FileDialogFolders::forSaving(), home.string());
}

// A folder the user cannot write to is never proposed for saving (root writes everywhere, so
// only another user can see this).
TEST_F(FileDialogFoldersTest, AFolderTheUserCannotWriteToIsNotProposedForSaving) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write to any folder";
  const fs::path packaged = data / "packaged";
  fs::create_directories(packaged);
  fs::permissions(packaged, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(FileDialogFolders::savingName((packaged / "openApp.kvs").string()), "openApp.kvs");
  EXPECT_EQ(FileDialogFolders::savingFolder((packaged / "openApp.kvs").string()),
            documents.string());
  fs::permissions(packaged, fs::perms::owner_all);
}

// The framework's file dialogs as the person meets them: each starts where the last one of its
// form was confirmed, for the rest of the session; a cancelled one changes nothing.
TEST_F(FileDialogFoldersTest, TheDialogsRememberTheirFoldersForTheSession) {
  fs::current_path(state);
  const fs::path pictures = home / "pictures";
  const fs::path work = documents / "work";
  fs::create_directories(pictures);
  fs::create_directories(work);
  auto run = [](bool open, const char* name, std::vector<std::string> answer) {
    CFileDialog dialog(open ? TRUE : FALSE, ".kvs", name, OFN_NOCHANGEDIR);
    if (answer.empty())
      ScriptedUi::answerCancel();
    else
      ScriptedUi::answerFiles(std::move(answer));
    (void)dialog.DoModal();
    return ScriptedUi::fileDialogs().back();
  };
  EXPECT_EQ(run(true, "*.kvs", {(pictures / "a.kvs").string()}).folder, startedFromTheMenu(home));
  EXPECT_EQ(run(true, "*.kvs", {}).folder, pictures.string());
  EXPECT_EQ(run(true, "*.kvs", {}).folder, pictures.string()) << "a cancel changes nothing";
  EXPECT_EQ(run(false, "b.kvs", {(work / "b.kvs").string()}).folder, documents.string());
  const FileDialogSetup save = run(false, (state / "c.kvs").c_str(), {});
  EXPECT_EQ(save.folder, work.string());
  EXPECT_EQ(save.initialName, "c.kvs") << "a name proposed in the state folder keeps only its name";
  EXPECT_EQ(run(true, "*.kvs", {}).folder, pictures.string()) << "opening keeps its own folder";
}
