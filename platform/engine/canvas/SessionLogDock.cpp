#include "platform/engine/canvas/SessionLogDock.h"

#include "core/AtomicFile.h"
#include "platform/engine/canvas/SessionLogFilter.h"
#include "platform/engine/canvas/SessionLogModel.h"
#include "platform/framework/FailureNotice.h"
#include "platform/framework/SaveDialog.h"
#include "platform/widgets/WholeLineTips.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMetaMethod>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace kanvo {

namespace {

QString localText(const char* text) { return QCoreApplication::translate("SessionLogDock", text); }

} // namespace

SessionLogDock::SessionLogDock(SessionLogModel& log, QWidget* parent)
    : QDockWidget(localText("Session log"), parent), log(log) {
  setObjectName("sessionLog");
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(4, 2, 4, 4);
  auto* row = new QHBoxLayout;
  filter = new QLineEdit(body);
  filter->setPlaceholderText(localText("Filter"));
  filter->setAccessibleName(localText("Filter the session log"));
  auto* clearing = new QPushButton(localText("Clear"), body);
  clearing->setAccessibleName(localText("Clear the session log"));
  auto* copying = new QPushButton(localText("Copy"), body);
  copying->setAccessibleName(localText("Copy the session log"));
  auto* saving = new QPushButton(localText("Save as\u2026"), body);
  saving->setAccessibleName(localText("Save the session log as a file"));
  for (QPushButton* button : {clearing, copying, saving}) button->setAutoDefault(false);
  row->addWidget(filter, 1);
  row->addWidget(clearing);
  row->addWidget(copying);
  row->addWidget(saving);
  layout->addLayout(row);

  shown = new SessionLogFilter(log, this);
  view = new QListView(body);
  // Rows of one height let the view lay out a long log without measuring every line.
  view->setUniformItemSizes(true);
  view->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view->setModel(shown);
  view->setAccessibleName(localText("Session log"));
  view->setAccessibleDescription(localText(
      "Every pass of the run, its responses, requests and results, and the engine's log lines"));
  // The log's lines read as they are written, left to right, in any language.
  view->setLayoutDirection(Qt::LeftToRight);
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  view->setFont(fixed);
  layout->addWidget(view, 1);
  setWidget(body);

  connect(filter, &QLineEdit::textChanged, this, [this](const QString& text) {
    showClearButton(text);
    shown->setNeedleSoon(text);
  });
  connect(clearing, &QPushButton::clicked, this, [this] { this->log.clear(); });
  connect(copying, &QPushButton::clicked, this, [this] { copy(); });
  connect(saving, &QPushButton::clicked, this, [this] { askSave(); });
  followTheEnd();
  // A line cut at the pane's edge shows whole while the mouse rests on it.
  WholeLineTips::watch(*view);
  // Escape leaves the filter, and the picture has the keys again.
  filter->installEventFilter(this);
}

void SessionLogDock::followTheEnd() {
  // The view follows the newest line whenever it was at its end before the lines changed:
  // new lines, a filter typed or cleared, lines dropped.
  const auto before = [this] { atEndBefore = followPosted || atEnd(); };
  const auto after = [this] { followNewest(); };
  connect(shown, &QAbstractItemModel::rowsAboutToBeInserted, this, before);
  connect(shown, &QAbstractItemModel::rowsInserted, this, after);
  connect(shown, &QAbstractItemModel::rowsAboutToBeRemoved, this, before);
  connect(shown, &QAbstractItemModel::rowsRemoved, this, after);
  connect(shown, &QAbstractItemModel::modelAboutToBeReset, this, before);
  connect(shown, &QAbstractItemModel::modelReset, this, after);
  connect(shown, &QAbstractItemModel::layoutAboutToBeChanged, this, before);
  connect(shown, &QAbstractItemModel::layoutChanged, this, after);
  // A pane made over a log that already holds lines opens at its newest.
  followNewest();
}

bool SessionLogDock::eventFilter(QObject* watched, QEvent* event) {
  if (watched == filter && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
      isSignalConnected(QMetaMethod::fromSignal(&SessionLogDock::filterLeft))) {
    emit filterLeft();
    return true;
  }
  return QDockWidget::eventFilter(watched, event);
}

bool SessionLogDock::atEnd() const {
  const QScrollBar* bar = view->verticalScrollBar();
  return bar->value() >= bar->maximum() - 2;
}

void SessionLogDock::setFilter(const QString& text) {
  if (filter->text() != text) filter->setText(text);
  showClearButton(text);
  shown->setNeedle(text);
}

void SessionLogDock::showClearButton(const QString& text) {
  // The clear button shows only over some text; its icon loads the image readers, which the
  // start of the program need not wait for.
  if (!text.isEmpty()) filter->setClearButtonEnabled(true);
}

QString SessionLogDock::shownText() const {
  QString text;
  for (int row = 0; row < shown->rowCount(); ++row)
    text += log.textAt(shown->sourceRow(row)) + '\n';
  return text;
}

QString SessionLogDock::copiedText() const {
  QModelIndexList selected = view->selectionModel()->selectedRows();
  if (selected.isEmpty()) return shownText();
  std::sort(selected.begin(), selected.end(),
            [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  QString text;
  for (const QModelIndex& index : selected)
    text += log.textAt(shown->sourceRow(index.row())) + '\n';
  return text;
}

Failure SessionLogDock::saveTo(const QString& path) const {
  const QByteArray bytes = shownText().toUtf8();
  return AtomicFile::write(path.toStdString(), std::string_view(bytes.constData(), bytes.size()))
      .prefixed("The session log could not be saved to '" + path.toStdString() + "': ");
}

void SessionLogDock::copy() const { QApplication::clipboard()->setText(copiedText()); }

void SessionLogDock::askSave() {
  const QString path = SaveDialog::ask(this, localText("Save session log"), "session_log.txt",
                                       localText("Text (*.txt)"));
  if (path.isEmpty()) return;
  if (const Failure failed = saveTo(path)) FailureNotice::tell(failed.what());
}

void SessionLogDock::followNewest() {
  // Many lines arrive in one turn of the loop: the list scrolls once, after them. Only a
  // person who is reading further back keeps the list where it is.
  if (followPosted || !atEndBefore) return;
  followPosted = true;
  QTimer::singleShot(0, this, [this] {
    followPosted = false;
    view->scrollToBottom();
  });
}

} // namespace kanvo
