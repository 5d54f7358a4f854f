/*
 * Edits one script at a time in a dock pane and sends its lines to the console. The path in file,
 * the bytes last read or written in onDisk and the one watched path belong together: opening and
 * saving set all three. The document's modified flag decides whether the person is asked before
 * changes are dropped. Running turns the selected lines or the whole text into requests and marks
 * the place of an error the console gives back. Opening and saving return a Failure, which the
 * buttons and menus here hand to tell.
 */
#include "platform/engine/canvas/ScriptEditorDock.h"

#include "core/AtomicFile.h"
#include "core/RegularFile.h"
#include "core/ScriptHeader.h"
#include "core/StateFolder.h"
#include "platform/engine/canvas/ConsoleDock.h"
#include "platform/engine/canvas/ScriptEdit.h"
#include "platform/engine/model/ScriptRequests.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/FailureNotice.h"
#include "platform/framework/FileDialogFolders.h"
#include "platform/framework/SaveDialog.h"
#include "platform/widgets/ToolkitText.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kanvo {

namespace {

// The bytes of the file at \p path into \p bytes; why it cannot be read, "" when it was.
std::string readWhole(const std::string& path, std::string& bytes) {
  if (const Failure why = RegularFile::whyUnreadable(path)) return why.what();
  std::ifstream in(path, std::ios::binary);
  std::ostringstream whole;
  whole << in.rdbuf();
  if (in.bad()) return "it cannot be read";
  // Set only at the end, so a refused or broken read leaves the caller's bytes alone. An empty
  // file is no failure: inserting nothing upsets the string stream, not the file stream tested
  // above.
  bytes = whole.str();
  return "";
}

// A text without a line break is its own first line. The carriage return goes too, so "abc\r\ndef"
// gives "abc" and a file with Windows line ends still matches the header.
std::string firstLineOf(std::string_view text) {
  std::string_view line = text.substr(0, text.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return std::string(line);
}

// The text as a script file holds it: the header first, whatever the person did to it.
std::string withHeader(const std::string& text) {
  if (firstLineOf(text) == scriptHeader) return text;
  return std::string(scriptHeader) + "\n" + text;
}

} // namespace

ScriptEditorDock::ScriptEditorDock(ConsoleDock& console, QWidget* parent)
    : QDockWidget(QCoreApplication::translate("ScriptEditorDock", "Script"), parent),
      console(console) {
  setObjectName("scriptEditor");
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(4, 2, 4, 4);
  auto* row = new QHBoxLayout;
  fileLabel = new QLabel(body);
  fileLabel->setObjectName("scriptFile");
  auto* running = new QPushButton(QCoreApplication::translate("ScriptEditorDock", "Run"), body);
  running->setObjectName("runScript");
  running->setToolTip(QCoreApplication::translate(
      "ScriptEditorDock", "Runs the selected lines, or the whole script (Ctrl+Enter)"));
  auto* saving = new QPushButton(QCoreApplication::translate("ScriptEditorDock", "Save"), body);
  auto* savingAs =
      new QPushButton(QCoreApplication::translate("ScriptEditorDock", "Save as\u2026"), body);
  for (QPushButton* button : {running, saving, savingAs}) button->setAutoDefault(false);
  row->addWidget(fileLabel, 1);
  row->addWidget(running);
  row->addWidget(saving);
  row->addWidget(savingAs);
  layout->addLayout(row);
  text = new ScriptEdit(body);
  text->setAccessibleName(QCoreApplication::translate("ScriptEditorDock", "Script text"));
  // A script is code: it reads left to right in any language.
  text->setLayoutDirection(Qt::LeftToRight);
  layout->addWidget(text, 1);
  setWidget(body);

  for (const auto& [key, command] :
       {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Return), &ScriptEditorDock::run},
        std::pair{QKeySequence(Qt::CTRL | Qt::Key_Enter), &ScriptEditorDock::run},
        std::pair{QKeySequence(Qt::CTRL | Qt::Key_S), &ScriptEditorDock::save}}) {
    // Return and the keypad's Enter are different keys to Qt, hence two entries for run. The
    // widget context limits the shortcuts to the time the text has the focus, so the same keys
    // stay free for the rest of the window.
    auto* shortcut = new QShortcut(key, text, nullptr, nullptr, Qt::WidgetShortcut);
    // An init-capture: clang 14 cannot capture a structured binding by name.
    connect(shortcut, &QShortcut::activated, this,
            [this, command = command] { (this->*command)(); });
  }
  connect(running, &QPushButton::clicked, this, [this] { run(); });
  connect(saving, &QPushButton::clicked, this, [this] { save(); });
  connect(savingAs, &QPushButton::clicked, this, [this] { askSaveAs(); });
  connect(text->document(), &QTextDocument::modificationChanged, this, [this] { showTitle(); });
  connect(&watcher, &QFileSystemWatcher::fileChanged, this, [this] { fileChangedOnDisk(); });

  recent = new QMenu(QCoreApplication::translate("ScriptEditorDock", "Recent scripts"), this);
  recent->setObjectName("recentScripts");
  std::string kept;
  // A list that is missing or cannot be read is passed over in silence, and the menu starts from
  // an empty one.
  if (const std::string where = recentFilesPath(); !where.empty() && readWhole(where, kept).empty())
    recentFiles.readFileText(kept);
  fillRecentMenu();
  showTitle();
}

ScriptEditorDock::~ScriptEditorDock() = default;

std::string ScriptEditorDock::recentFilesPath() {
  const std::string folder = StateFolder::path();
  return folder.empty() ? "" : (std::filesystem::path(folder) / "recent-scripts").string();
}

// All that can stop the opening comes before the first change: reading the file, checking its
// header, then asking about unsaved changes. A failed or declined opening therefore leaves the
// text, the path and the watch as they were, and the person is not asked to give up changes for a
// file that would be refused anyway.
Failure ScriptEditorDock::open(const QString& path) {
  const std::string target = ToolkitText::utf8(QFileInfo(path).absoluteFilePath());
  std::string bytes;
  if (const std::string why = readWhole(target, bytes); !why.empty())
    return Failure("The script '" + target + "' could not be opened: " + why);
  if (firstLineOf(bytes) != scriptHeader)
    return Failure("The file '" + target + "' is no Kanvo script: its first line is not \"" +
                   scriptHeader + "\"");
  // The person chose to keep the script shown: nothing went wrong.
  if (!mayClose()) return {};
  emit seen({CanvasInput::Kind::ScriptOpen, target});
  file = ToolkitText::shown(target);
  // The bytes are kept as read, not as the editor gives them back, because fileChangedOnDisk
  // compares them with the file.
  onDisk = bytes;
  text->setPlainText(ToolkitText::shown(bytes));
  text->document()->setModified(false);
  // One file is watched at a time. The test is there because Qt prints a warning when it is asked
  // to remove an empty list.
  if (!watcher.files().isEmpty()) watcher.removePaths(watcher.files());
  watcher.addPath(file);
  used(file);
  show();
  raise();
  return {};
}

void ScriptEditorDock::askOpen() {
  const QString path = QFileDialog::getOpenFileName(
      this, QCoreApplication::translate("ScriptEditorDock", "Open script"),
      QString::fromStdString(FileDialogFolders::forOpening()),
      QCoreApplication::translate("ScriptEditorDock", "Kanvo scripts (*.kvs)"));
  if (path.isEmpty()) return;
  FileDialogFolders::chosen(true, ToolkitText::utf8(path));
  tell(open(path));
}

Failure ScriptEditorDock::saveTo(const QString& path) {
  const std::string target = ToolkitText::utf8(QFileInfo(path).absoluteFilePath());
  // Sent before the write, so a save that then fails is reported as well; open sends its own only
  // once nothing can stop it.
  emit seen({CanvasInput::Kind::ScriptSave, target});
  const std::string bytes = withHeader(ToolkitText::utf8(text->toPlainText()));
  // Returning here keeps the old path and the modified flag, so the text still counts as unsaved.
  if (const Failure failed = AtomicFile::write(target, bytes))
    return Failure("The script could not be saved to '" + target + "': " + failed.what());
  // The watcher reports this program's own save too. With onDisk already equal to the new bytes,
  // fileChangedOnDisk sees no difference and asks nothing.
  onDisk = bytes;
  if (firstLineOf(ToolkitText::utf8(text->toPlainText())) != scriptHeader) {
    // The header the file got shows in the text as well, so lines keep their numbers.
    QTextCursor start(text->document());
    start.insertText(QString::fromUtf8(scriptHeader) + "\n");
  }
  text->document()->setModified(false);
  file = ToolkitText::shown(target);
  if (!watcher.files().isEmpty()) watcher.removePaths(watcher.files());
  watcher.addPath(file);
  used(file);
  // Needed besides the modificationChanged signal: saving an unchanged script under another name
  // changes the title but not the flag.
  showTitle();
  return {};
}

void ScriptEditorDock::save() {
  if (file.isEmpty()) {
    askSaveAs();
    return;
  }
  tell(saveTo(file));
}

void ScriptEditorDock::askSaveAs() {
  const QString name = file.isEmpty() ? QStringLiteral("script.kvs") : file;
  const QString path =
      SaveDialog::ask(this, QCoreApplication::translate("ScriptEditorDock", "Save script"), name,
                      QCoreApplication::translate("ScriptEditorDock", "Kanvo scripts (*.kvs)"));
  if (path.isEmpty()) return;
  tell(saveTo(path));
}

void ScriptEditorDock::run() {
  emit seen({CanvasInput::Kind::ScriptRun, ""});
  QTextCursor cursor = text->textCursor();
  int firstLine = 0;
  QString part = text->toPlainText();
  if (cursor.hasSelection()) {
    // Whole lines of the selection: a request is never cut.
    const QTextBlock first = text->document()->findBlock(cursor.selectionStart());
    const QTextBlock last = text->document()->findBlock(cursor.selectionEnd());
    firstLine = first.blockNumber();
    QTextCursor lines(first);
    lines.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
    // Taken through the fragment because the cursor's selectedText separates lines with U+2029
    // instead of the newlines looked for below.
    part = lines.selection().toPlainText();
  }
  std::string bytes = ToolkitText::utf8(part);
  // The header is the file's mark, no request.
  if (firstLine == 0 && firstLineOf(bytes) == scriptHeader) {
    // For a header followed by "a" and "b", bytes becomes "a\nb" and firstLine 1, the line of "a"
    // in the editor. A header without a line break leaves nothing to send.
    const size_t end = bytes.find('\n');
    bytes = end == std::string::npos ? std::string() : bytes.substr(end + 1);
    firstLine = 1;
  }
  const std::vector<ScriptRequest> requests =
      ScriptRequests::of(bytes, static_cast<size_t>(firstLine));
  // The mark of the last run goes even when there is nothing to send now.
  text->unmarkError();
  if (requests.empty()) return;
  std::vector<std::string> texts;
  for (const ScriptRequest& request : requests) texts.push_back(request.text);
  console.show();
  // Sent as opening the script would queue them: each line as it stands.
  const std::optional<Transcript::ErrorSpot> error = console.send(texts, texts);
  // The error names its request by its place in texts, which has the same order as requests, so
  // that index leads back to the line. An index past the end marks nothing.
  if (!error || error->request >= requests.size()) return;
  text->markError(static_cast<int>(requests[error->request].line), static_cast<int>(error->column),
                  static_cast<int>(error->width));
}

// Only asks: true means the changes may go, and dropping them is left to open and closeEvent.
bool ScriptEditorDock::mayClose() {
  if (!text->document()->isModified()) return true;
  const std::string name =
      file.isEmpty() ? "untitled" : ToolkitText::utf8(QFileInfo(file).fileName());
  const std::string question = ToolkitText::utf8(
      QCoreApplication::translate("ScriptEditorDock",
                                  "The script '%1' has changes that are not saved. Let them go?")
          .arg(ToolkitText::shown(name)));
  return AfxMessageBox(question.c_str(), MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

void ScriptEditorDock::closeEvent(QCloseEvent* event) {
  if (!mayClose()) {
    event->ignore();
    return;
  }
  // The text itself stays in the closed pane. Without clearing the flag, the next opening or
  // closing would ask again about changes already given up.
  text->document()->setModified(false);
  QDockWidget::closeEvent(event);
}

void ScriptEditorDock::fileChangedOnDisk() {
  if (file.isEmpty()) return;
  // A save replaces the file by another of the same name, which the watch must be told of anew.
  if (!watcher.files().contains(file) && QFileInfo::exists(file)) watcher.addPath(file);
  std::string bytes;
  // A file that is gone or unreadable leaves the text as it is. The report alone proves no change,
  // so the bytes are compared.
  if (!readWhole(ToolkitText::utf8(file), bytes).empty() || bytes == onDisk) return;
  // Noted before the question, so another report of the same bytes, even while the question is
  // open, does not ask twice.
  onDisk = bytes;
  // Both values go in with one call to arg; in a chain, a file name that holds "%2" would itself
  // be filled in.
  const std::string question = ToolkitText::utf8(
      QCoreApplication::translate("ScriptEditorDock",
                                  "The script '%1' was changed on disk. Load it again?%2")
          .arg(file, text->document()->isModified()
                         ? QCoreApplication::translate("ScriptEditorDock",
                                                       " The changes made here would be lost.")
                         : QString()));
  if (AfxMessageBox(question.c_str(), MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
    // Kept as it is here: a save writes it over the changed file.
    text->document()->setModified(true);
    return;
  }
  // Setting the whole text also empties the undo history, so the earlier text cannot be brought
  // back by undo.
  text->setPlainText(ToolkitText::shown(bytes));
  text->document()->setModified(false);
}

void ScriptEditorDock::showTitle() {
  const QString name = file.isEmpty() ? QCoreApplication::translate("ScriptEditorDock", "untitled")
                                      : QFileInfo(file).fileName();
  const QString changed = text->document()->isModified() ? QStringLiteral(" *") : QString();
  fileLabel->setText(name + changed);
  fileLabel->setToolTip(file);
  setWindowTitle(
      QCoreApplication::translate("ScriptEditorDock", "Script \u2014 %1").arg(name + changed));
}

void ScriptEditorDock::used(const QString& path) {
  // The list in memory and the menu come first, so they work for this run even when there is no
  // state folder to write to.
  recentFiles.add(ToolkitText::utf8(path));
  fillRecentMenu();
  const std::string where = recentFilesPath();
  if (where.empty()) return;
  std::error_code failed;
  // The overload with an error code does not throw. Its result is not looked at, since a missing
  // folder shows up as a failed write, which is ignored as well.
  std::filesystem::create_directories(std::filesystem::path(where).parent_path(), failed);
  // The list is a convenience: a state folder that cannot be written costs only the list.
  (void)AtomicFile::write(where, recentFiles.fileText());
}

void ScriptEditorDock::fillRecentMenu() {
  recent->clear();
  for (const std::string& path : recentFiles.entries()) {
    const QString shown = ToolkitText::shown(path);
    // The path is captured by value because the action runs long after the loop's string is gone.
    recent->addAction(shown, this, [this, shown] { tell(open(shown)); });
  }
  recent->setEnabled(!recentFiles.entries().empty());
}

// A Failure that tests false stands for success, and also for an opening the person declined, so
// neither brings up a notice.
void ScriptEditorDock::tell(const Failure& failed) {
  if (failed) FailureNotice::tell(failed.what());
}

} // namespace kanvo
