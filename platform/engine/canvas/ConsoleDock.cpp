/*
 * Turns keys, clicks and given texts into requests for the engine and shows them in a transcript.
 * A key press in the input passes through eventFilter to keyInInput, which may call run; run
 * copies the text, empties the input and calls send. send brackets the sending with the model's
 * sent and sendingEnd, then returns the transcript's last error. The model resets its list
 * whenever the transcript changes, and that reset scrolls the view to the newest row.
 */
#include "platform/engine/canvas/ConsoleDock.h"

#include "core/AtomicFile.h"
#include "platform/engine/canvas/ConsoleTranscriptModel.h"
#include "platform/engine/canvas/KVIfcImpl.h"
#include "platform/framework/FailureNotice.h"
#include "platform/framework/SaveDialog.h"
#include "platform/services/ProgramSeam.h"
#include "platform/widgets/ToolkitText.h"
#include "platform/widgets/WholeLineTips.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

namespace kanvo {

namespace {

// The request the Client Manager's Apply sends for \p typed: its line breaks as the dialog's
// edit control gives them, and the closing ";".
std::string asApplied(const std::string& typed) {
  // Puts "\r" before each "\n" and ends the text with ";" whatever it ended with: "a\nb" is sent
  // as "a\r\nb;", and "a;" as "a;;".
  std::string sent;
  for (char c : typed) {
    if (c == '\n') sent += '\r';
    sent += c;
  }
  return sent + ";";
}

} // namespace

ConsoleDock::ConsoleDock(KVIfc::Impl& engine, QWidget* parent)
    : QDockWidget(QCoreApplication::translate("ConsoleDock", "Console"), parent), engine(engine) {
  setObjectName("console");
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(4, 2, 4, 4);
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

  rows = new ConsoleTranscriptModel(engine.sessionLog(), this);
  view = new QListView(body);
  view->setObjectName("consoleTranscript");
  // One row's height stands for all, which keeps the list's frequent resets cheap.
  view->setUniformItemSizes(true);
  view->setFont(fixed);
  view->setModel(rows);
  view->setAccessibleName(QCoreApplication::translate("ConsoleDock", "Transcript"));
  // Requests and their lines read left to right in any language, as the session log's do.
  view->setLayoutDirection(Qt::LeftToRight);
  layout->addWidget(view, 1);

  box = new QPlainTextEdit(body);
  box->setObjectName("consoleInput");
  box->setFont(fixed);
  // Tab has to reach the input as a key, since completion uses it.
  box->setTabChangesFocus(false);
  box->setPlaceholderText(QCoreApplication::translate(
      "ConsoleDock", "Request \u2014 Enter runs, Shift+Enter breaks the line, Ctrl+L clears"));
  box->setAccessibleName(QCoreApplication::translate("ConsoleDock", "Console input"));
  box->setLayoutDirection(Qt::LeftToRight);
  box->setMaximumHeight(QFontMetrics(fixed).lineSpacing() * 2 + 12);
  // The request box's completion serves every box that asks for it.
  box->setProperty("kanvoCompletion", true);
  box->installEventFilter(this);

  // The input and, beside it, the button: the transcript keeps the pane's height.
  auto* row = new QHBoxLayout;
  row->addWidget(box, 1);
  auto* saving =
      new QPushButton(QCoreApplication::translate("ConsoleDock", "Save transcript\u2026"), body);
  saving->setObjectName("saveTranscript");
  saving->setAutoDefault(false);
  row->addWidget(saving, 0, Qt::AlignTop);
  layout->addLayout(row);
  setWidget(body);

  connect(saving, &QPushButton::clicked, this, [this] { askSave(); });
  connect(view, &QListView::clicked, this,
          [this](const QModelIndex& index) { takeRequestAt(index.row()); });
  // Connected after setModel, so the view has handled the reset itself before it scrolls.
  connect(rows, &QAbstractItemModel::modelReset, view, &QListView::scrollToBottom);
  WholeLineTips::watch(*view);
}

bool ConsoleDock::eventFilter(QObject* watched, QEvent* event) {
  if (watched != box || event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  // Enter on the number pad carries the keypad modifier; left in, it would equal neither
  // NoModifier nor ShiftModifier, and the key would not run the input.
  return keyInInput(key->key(), key->modifiers() & ~Qt::KeypadModifier);
}

bool ConsoleDock::keyInInput(int key, Qt::KeyboardModifiers modifiers) {
  const QTextCursor cursor = box->textCursor();
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (enter && modifiers == Qt::ShiftModifier) {
    box->insertPlainText("\n");
    return true;
  }
  if (enter && modifiers == Qt::NoModifier) {
    run();
    return true;
  }
  if (key == Qt::Key_Escape && modifiers == Qt::NoModifier) {
    emit left();
    return true;
  }
  if (key == Qt::Key_L && modifiers == Qt::ControlModifier) {
    clearView();
    return true;
  }
  // With a modifier held, the arrows stay the input's own, so Shift+Up still selects.
  if (modifiers != Qt::NoModifier) return false;
  // Blocks are counted, not wrapped rows: in an empty or one-line input the cursor is in the first
  // and the last block, so Up and Down both walk the history at once.
  if (key == Qt::Key_Up && cursor.blockNumber() == 0) {
    showHistory(engine.requestHistory().previous());
    return true;
  }
  if (key == Qt::Key_Down && cursor.blockNumber() == box->blockCount() - 1) {
    showHistory(engine.requestHistory().next());
    return true;
  }
  return false;
}

void ConsoleDock::showHistory(const std::string& request) {
  box->setPlainText(ToolkitText::shown(request));
  // With the cursor at the end, Down steps on at once, while after an unwrapped three-line request
  // Up climbs from block 2 to block 0 and only the third press steps back.
  box->moveCursor(QTextCursor::End);
}

void ConsoleDock::takeRequestAt(int row) {
  if (row < 0) return;
  const std::string request = rows->transcript().requestAt(static_cast<size_t>(row));
  if (request.empty()) return;
  showHistory(request);
  box->setFocus();
}

void ConsoleDock::run() {
  const std::string typed = ToolkitText::utf8(box->toPlainText());
  if (typed.find_first_not_of(" \t\r\n") == std::string::npos) return;
  emit seen({CanvasInput::Kind::Console, typed});
  box->clear();
  (void)send({typed}, {asApplied(typed)});
}

void ConsoleDock::runText(const QString& text) {
  // Replaces whatever the input held; a blank text stays there, since run returns before it
  // clears.
  box->setPlainText(text);
  run();
}

std::optional<Transcript::ErrorSpot> ConsoleDock::send(const std::vector<std::string>& typed,
                                                       const std::vector<std::string>& requests) {
  // sent comes before the sending and sendingEnd after it, so log lines that arrive meanwhile
  // reach the transcript between the two.
  rows->sent(typed);
  if (programSeam().applyRequests) {
    programSeam().applyRequests(requests);
  } else {
    // A program without the Client Manager: the engine is sent what the dialog would send.
    for (const std::string& request : requests) engine.queueRequest(String(request.c_str()));
    // One respond serves the whole batch.
    engine.respond();
  }
  rows->sendingEnd();
  return rows->transcript().lastError();
}

Failure ConsoleDock::saveTo(const QString& path) {
  const std::string target = ToolkitText::utf8(path);
  // Announced before the write, so listeners also hear of a save that then fails.
  emit seen({CanvasInput::Kind::ConsoleSave, target});
  const Failure failed = AtomicFile::write(target, rows->transcript().text());
  if (!failed) return {};
  return Failure("The transcript could not be saved to '" + target + "': " + failed.what());
}

void ConsoleDock::askSave() {
  const QString path =
      SaveDialog::ask(this, QCoreApplication::translate("ConsoleDock", "Save transcript"),
                      "transcript.txt", QCoreApplication::translate("ConsoleDock", "Text (*.txt)"));
  // An empty path means no file was chosen: nothing is written or announced.
  if (path.isEmpty()) return;
  if (const Failure failed = saveTo(path)) {
    engine.log(failed.what());
    FailureNotice::tell(failed.what());
  }
}

void ConsoleDock::clearView() { rows->clearView(); }

} // namespace kanvo
