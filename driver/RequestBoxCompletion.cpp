/*
 * Completes words in the text box that has the user's attention, through an event filter on the
 * whole application. A key press or loss of focus goes to eventFilter, which calls follow so that
 * later edits and cursor moves of that box reach textEdited and updateHint. complete asks offerAt
 * what fits the cursor, then either calls take at once or shows a list whose rows index the stored
 * offer, listed. Offers count in bytes while Qt counts in QChars, so every position is converted
 * on the way in and out.
 */
#include "driver/RequestBoxCompletion.h"

#include "core/FileLookup.h"
#include "driver/ManagerControls.h"
#include "platform/engine/canvas/KVIfcImpl.h"
#include "platform/widgets/ToolkitText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace kanvo {

namespace {

// The request text as bytes, and the cursor's place in them.
std::string bytesOf(const QString& text) { return ToolkitText::utf8(text); }

// Encodes the text left of the cursor and counts its bytes: in UTF-8, position 1 in "é+" is byte
// 2. positionOf goes the other way, from 2 bytes back to position 1.
size_t byteAt(const QString& text, int position) { return bytesOf(text.left(position)).size(); }

int positionOf(const std::string& text, size_t bytes) {
  return static_cast<int>(ToolkitText::shown(std::string_view(text).substr(0, bytes)).size());
}

bool endsAWord(QChar c) { return c.isSpace() || c == ',' || c == ';' || c == '"'; }

// Keeps \p rect of \p size inside \p window.
QPoint inside(QPoint at, QSize size, const QWidget& window) {
  // With a window 400 wide and a list 140 wide, x = 350 becomes 260. When the list is wider than
  // the window the limit is negative, and the outer max keeps the left edge at 0.
  at.setX(std::max(0, std::min(at.x(), window.width() - size.width())));
  at.setY(std::max(0, std::min(at.y(), window.height() - size.height())));
  return at;
}

} // namespace

RequestBoxCompletion::RequestBoxCompletion(KVIfc::Impl& engine) : engine(engine) {
  if (QCoreApplication::instance() != nullptr)
    QCoreApplication::instance()->installEventFilter(this);
}

RequestBoxCompletion::~RequestBoxCompletion() {
  if (QCoreApplication::instance() != nullptr)
    QCoreApplication::instance()->removeEventFilter(this);
  // The window that owns the list or hint may have been destroyed already; the QPointer is null
  // then and the delete does nothing.
  delete list;
  delete hint;
}

QListWidget* RequestBoxCompletion::offerList() const {
  return list && list->isVisible() ? list.data() : nullptr;
}

QLabel* RequestBoxCompletion::hintLabel() const {
  return hint && hint->isVisible() ? hint.data() : nullptr;
}

Failure RequestBoxCompletion::completeAtEnd() {
  QPlainTextEdit* box = nullptr;
  if (Failure failed =
          ManagerControls::find(IDC_REQUEST, box, "the Client Manager has no request text"))
    return failed;
  follow(*box);
  QTextCursor cursor = box->textCursor();
  cursor.movePosition(QTextCursor::End);
  box->setTextCursor(cursor);
  // offerAt reads the box's own cursor, so the move to the end has to be set on the box first.
  const CompletionOffer offer = offerAt(*box);
  if (offer.words.empty()) return Failure("nothing to complete at the end of the request");
  hideList();
  take(*box, offer, 0);
  return {};
}

CompletionOffer RequestBoxCompletion::offerAt(const QPlainTextEdit& box) const {
  const QString text = box.toPlainText();
  return Completion::at(bytesOf(text), byteAt(text, box.textCursor().position()),
                        engine.picture().names());
}

bool RequestBoxCompletion::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::FocusOut) return false;
  // The request box, and every other box that asks for the same completion (the console's
  // input, the script editor).
  if (!ManagerControls::isControl(watched, IDC_REQUEST) &&
      !watched->property("kanvoCompletion").toBool())
    return false;
  auto& box = static_cast<QPlainTextEdit&>(*qobject_cast<QWidget*>(watched));
  follow(box);
  if (type == QEvent::FocusOut) {
    hideList();
    if (hint) hint->hide();
    return false;
  }
  const auto* key = static_cast<QKeyEvent*>(event);
  // Enter on the number pad carries the keypad modifier; without this mask it would not count as a
  // plain key.
  const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
  // The list is asked before the Tab case below, so Tab takes the chosen row instead of starting a
  // new completion.
  if (offerList() != nullptr && modifiers == Qt::NoModifier && keyWhileListShows(box, key->key()))
    return true;
  if (modifiers == Qt::ControlModifier && key->key() == Qt::Key_Space) {
    complete(box);
    return true;
  }
  // Tab completes only right after letters of a word; elsewhere it moves on as it always did.
  if (modifiers == Qt::NoModifier && key->key() == Qt::Key_Tab) {
    const QTextCursor cursor = box.textCursor();
    const QString text = box.toPlainText();
    // The test for position 0 must come before text.at, which would otherwise be asked for index
    // -1. After "ab" Tab completes; after "ab," it is left to the box.
    if (cursor.hasSelection() || cursor.position() == 0 ||
        endsAWord(text.at(cursor.position() - 1)))
      return false;
    complete(box);
    // The Tab is consumed even when nothing was offered, so it types no tab character after a
    // word.
    return true;
  }
  return false;
}

bool RequestBoxCompletion::keyWhileListShows(QPlainTextEdit& box, int key) {
  const int row = list->currentRow();
  switch (key) {
  // The row stops at both ends: with three rows, Down on row 2 stays at 2 and Up on row 0 stays at
  // 0.
  case Qt::Key_Up: list->setCurrentRow(std::max(0, row - 1)); return true;
  case Qt::Key_Down: list->setCurrentRow(std::min(list->count() - 1, row + 1)); return true;
  case Qt::Key_Return:
  case Qt::Key_Enter:
  case Qt::Key_Tab:
    if (row >= 0) take(box, listed, static_cast<size_t>(row));
    hideList();
    return true;
  case Qt::Key_Escape: hideList(); return true;
  default: return false;
  }
}

void RequestBoxCompletion::complete(QPlainTextEdit& box) {
  const CompletionOffer offer = offerAt(box);
  hideList();
  if (offer.words.size() == 1)
    take(box, offer, 0);
  else if (!offer.words.empty())
    showList(box, offer);
}

void RequestBoxCompletion::take(QPlainTextEdit& box, const CompletionOffer& offer, size_t index) {
  const std::string text = bytesOf(box.toPlainText());
  // Emitted before the box changes, so a directly connected receiver still reads the text as it
  // was typed.
  if (index == 0 && offer.to == text.size()) emit firstTakenAtEnd();
  size_t cursorAfter = 0;
  const std::string completed = Completion::taken(text, offer, offer.words[index], cursorAfter);
  // Only the replaced part is typed over, so Ctrl+Z takes the completion back by itself.
  const size_t insertedEnd = completed.size() - (text.size() - offer.to);
  QTextCursor cursor = box.textCursor();
  cursor.setPosition(positionOf(text, offer.from));
  cursor.setPosition(positionOf(text, offer.to), QTextCursor::KeepAnchor);
  // insertText signals textChanged at once; the flag keeps textEdited and the cursor handler from
  // offering again halfway through.
  taking = true;
  cursor.insertText(
      ToolkitText::shown(std::string_view(completed).substr(offer.from, insertedEnd - offer.from)));
  taking = false;
  cursor.setPosition(positionOf(completed, cursorAfter));
  box.setTextCursor(cursor);
  updateHint(box, offerAt(box));
}

void RequestBoxCompletion::showList(QPlainTextEdit& box, const CompletionOffer& offer) {
  QWidget* window = box.window();
  // The list is a child of one top-level window, so a box in another window needs a new one.
  if (!list || list->parentWidget() != window) {
    delete list;
    list = new QListWidget(window);
    list->setObjectName("completionList");
    // If a click moved the focus to the list, the box's FocusOut would hide it before the row was
    // taken.
    list->setFocusPolicy(Qt::NoFocus);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
      if (followed) take(*followed, listed, static_cast<size_t>(list->row(item)));
      hideList();
    });
  }
  // Row numbers are looked up in this copy later, so it must be replaced together with the rows.
  listed = offer;
  list->clear();
  for (const std::string& word : offer.words) list->addItem(ToolkitText::shown(word));
  list->setCurrentRow(0);
  // Twelve offers give a list eight rows high; the rest are reached by scrolling.
  const int rows = std::min(list->count(), 8);
  const QSize size(std::max(140, list->sizeHintForColumn(0) + 24),
                   rows * list->sizeHintForRow(0) + 2 * list->frameWidth());
  list->resize(size);
  const QRect line = box.cursorRect();
  list->move(
      inside(box.viewport()->mapTo(window, line.bottomLeft() + QPoint(0, 2)), size, *window));
  list->show();
  list->raise();
}

void RequestBoxCompletion::hideList() {
  if (list) list->hide();
}

void RequestBoxCompletion::follow(QPlainTextEdit& box) {
  // Runs for each key press in the box; without this return each one would connect the handlers
  // again.
  if (followed == &box) return;
  followed = &box;
  connect(&box, &QPlainTextEdit::textChanged, this, [this] { textEdited(); });
  // A selection (the whole text after Apply, an error's token) is no word being typed.
  connect(&box, &QPlainTextEdit::cursorPositionChanged, this, [this] {
    if (taking || !followed) return;
    if (followed->textCursor().hasSelection()) {
      hideList();
      if (hint) hint->hide();
      return;
    }
    updateHint(*followed, offerAt(*followed));
  });
}

void RequestBoxCompletion::textEdited() {
  if (taking || !followed) return;
  const CompletionOffer offer = offerAt(*followed);
  // The list narrows as the word grows, and goes when nothing fits.
  if (offerList() != nullptr) {
    if (offer.words.empty())
      hideList();
    else
      showList(*followed, offer);
  }
  updateHint(*followed, offer);
}

void RequestBoxCompletion::updateHint(QPlainTextEdit& box, const CompletionOffer& offer) {
  // The hint is for the person typing: a box without the focus (another window is in front, or
  // the program changed the text from elsewhere) shows none.
  const std::string line = box.hasFocus() ? synopsis(offer.topic) : "";
  if (line.empty()) {
    if (hint) hint->hide();
    return;
  }
  QWidget* window = box.window();
  if (!hint || hint->parentWidget() != window) {
    delete hint;
    hint = new QLabel(window);
    hint->setObjectName("completionHint");
    hint->setAutoFillBackground(true);
    hint->setForegroundRole(QPalette::ToolTipText);
    hint->setBackgroundRole(QPalette::ToolTipBase);
    hint->setMargin(2);
    hint->setFrameShape(QFrame::Box);
  }
  hint->setText(ToolkitText::shown(line));
  hint->resize(std::min(hint->sizeHint().width(), window->width()), hint->sizeHint().height());
  // Above the box, at the cursor's column, so that it covers none of the lines typed; below it
  // when the window has no room above.
  const int column = box.viewport()->mapTo(window, box.cursorRect().topLeft()).x();
  const QRect outline(box.mapTo(window, QPoint(0, 0)), box.size());
  // With the box's top at 100 and a hint 20 high, y is 78. With the top at 10 it is -12, so the
  // hint goes below: a box 50 high has its bottom at 59, giving 62.
  QPoint at(column, outline.top() - hint->height() - 2);
  if (at.y() < 0) at.setY(outline.bottom() + 3);
  hint->move(inside(at, hint->size(), *window));
  hint->show();
  hint->raise();
}

std::string RequestBoxCompletion::synopsis(const std::string& word) {
  if (word.empty()) return "";
  if (!helpRead) {
    // Set before the search, so a missing help file is looked for once and not at each keystroke;
    // synopses then stay empty and the hint stays hidden.
    helpRead = true;
    // Found where every file read by name is: the help viewer opens the same one.
    const std::string path = FileLookup::find(helpFile);
    if (!path.empty()) help = HelpFile::load(path);
  }
  return help ? help->synopsis(word) : "";
}

} // namespace kanvo
