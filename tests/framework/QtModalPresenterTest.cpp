/*
 * Shows real message boxes and file dialogs through QtModalPresenter and operates them without a
 * user. A modal call does not return until its window closes, so a test first queues an action
 * with whenShown and then makes the call. The modal loop delivers the action, which notes the
 * window's properties and closes it, and the notes are compared once the call is back. The
 * translation of filter strings needs no window and is tested directly.
 */
#include "platform/framework/QtModalPresenter.h"
#include "tests/support/ScratchDirectory.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

using namespace kanvo;

TEST(QtModalPresenter, FiltersBecomeTheToolkitsNameFilters) {
  struct Row {
    const char* filter;
    const char* expected;
  };
  // A filter is a chain of label and pattern pairs separated by bars. A label that already shows
  // its pattern stays as it is, otherwise the pattern is added in parentheses, with semicolons
  // turned into blanks: "Pictures|*.bmp;*.png||" gives "Pictures (*.bmp *.png)". The closing bars
  // may be absent.
  const Row rows[] = {
      {"Bitmap files (*.bmp)|*.bmp||", "Bitmap files (*.bmp)"},
      {"Kanvo scripts|*.kvs||", "Kanvo scripts (*.kvs)"},
      {"Scripts (*.kvs)|*.kvs|All files (*.*)|*.*||", "Scripts (*.kvs);;All files (*.*)"},
      {"Pictures|*.bmp;*.png||", "Pictures (*.bmp *.png)"},
      {"", ""},
      {"Unclosed|*.txt", "Unclosed (*.txt)"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(QtModalPresenter::nameFilters(row.filter), row.expected) << row.filter;
}

namespace {

// Runs \p act on the first visible window of type T once the modal loop that shows it runs.
// The posted call looks again a bounded number of times, then gives up.
template <class T> void whenShown(std::function<void(T*)> act, int tries = 50) {
  // The queued connection keeps the action from running before an event loop turns, even though
  // the call is made on the same thread. The lambda copies act, since the caller's function object
  // is gone by then. Each retry queues a fresh call with one try less, so the default of 50 allows
  // 51 looks.
  QMetaObject::invokeMethod(
      qApp,
      [act, tries] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
          if (auto* found = qobject_cast<T*>(w); found != nullptr && found->isVisible()) {
            act(found);
            return;
          }
        }
        if (tries > 0) whenShown<T>(act, tries - 1);
      },
      Qt::QueuedConnection);
}

} // namespace

TEST(QtModalPresenter, MessageBoxHasTheStopIconOkAndTheTitle) {
  QtModalPresenter presenter;
  // A value the test does not expect, so a box that was never found fails the icon check.
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString title, text;
  QMessageBox::StandardButtons buttons;
  whenShown<QMessageBox>([&](QMessageBox* box) {
    icon = box->icon();
    title = box->windowTitle();
    text = box->text();
    buttons = box->standardButtons();
    // The click ends the modal loop; without it showMessage would not return.
    box->button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(presenter.showMessage("'x.kvs' is not a script file", MB_ICONSTOP, "RunKanvo"), IDOK);
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_EQ(title, "RunKanvo");
  EXPECT_EQ(text, "'x.kvs' is not a script file");
  EXPECT_EQ(buttons, QMessageBox::Ok);
}

TEST(QtModalPresenter, FileDialogIsSetUpAsAskedAndGivesAbsolutePaths) {
  namespace fs = std::filesystem;
  // Entering the folder makes it the current directory, where the dialog is expected to open; the
  // bare names selected below resolve against it.
  const ScratchDirectory scratch("presenter", ScratchDirectory::Enter::yes);
  const fs::path& folder = scratch.path();
  for (const char* name : {"a.bmp", "b.bmp"}) std::ofstream(folder / name) << "x";

  struct Seen {
    QFileDialog::FileMode mode;
    QFileDialog::AcceptMode accept;
    QStringList filters;
    QString suffix;
    QString directory;
    bool confirmsOverwrite;
  } seen{};
  const auto look = [&seen](QFileDialog* d) {
    seen = {d->fileMode(),
            d->acceptMode(),
            d->nameFilters(),
            d->defaultSuffix(),
            d->directory().absolutePath(),
            !d->testOption(QFileDialog::DontConfirmOverwrite)};
  };

  QtModalPresenter presenter;
  FileDialogSetup images;
  images.open = true;
  images.defaultExtension = ".bmp";
  images.initialName = "*.bmp";
  images.flags = 0x206;
  images.filter = "Bitmap files (*.bmp)|*.bmp||";
  whenShown<QFileDialog>([&](QFileDialog* d) {
    look(d);
    // Quoted names separated by a blank select several files at once, which works only in the
    // ExistingFiles mode checked below.
    d->selectFile("\"a.bmp\" \"b.bmp\"");
    // The call goes through QDialog because accept is protected in QFileDialog; being virtual, it
    // still reaches the override.
    static_cast<QDialog*>(d)->accept(); // QFileDialog::accept, which checks the names
  });
  std::vector<std::string> chosen;
  EXPECT_TRUE(presenter.chooseFiles(images, chosen));
  EXPECT_EQ(seen.mode, QFileDialog::ExistingFiles);
  EXPECT_EQ(seen.accept, QFileDialog::AcceptOpen);
  EXPECT_EQ(seen.filters, QStringList{"Bitmap files (*.bmp)"});
  // The leading dot of ".bmp" is dropped for the toolkit's default suffix.
  EXPECT_EQ(seen.suffix, "bmp");
  EXPECT_EQ(fs::path(seen.directory.toStdString()), fs::current_path());
  EXPECT_EQ(chosen,
            (std::vector<std::string>{(folder / "a.bmp").string(), (folder / "b.bmp").string()}));

  FileDialogSetup save;
  save.open = false;
  save.defaultExtension = ".kvs";
  save.initialName = "picture.kvs";
  save.flags = OFN_HIDEREADONLY;
  whenShown<QFileDialog>([&](QFileDialog* d) {
    look(d);
    d->reject();
  });
  EXPECT_FALSE(presenter.chooseFiles(save, chosen));
  EXPECT_EQ(seen.accept, QFileDialog::AcceptSave);
  EXPECT_FALSE(seen.confirmsOverwrite) << "no overwrite question without OFN_OVERWRITEPROMPT";
}
