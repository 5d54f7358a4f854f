#include "platform/help/HelpViewer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace kanvo {

namespace {

QString localText(const char* text) { return QCoreApplication::translate("HelpViewer", text); }

// The width a page is laid out at when nothing in it asks for more.
constexpr int readingWidth = 520;
constexpr int smallestHeight = 260;
/// How long after opening for a browsing person the viewer hands the keyboard back, in ms.
constexpr int handBackTime = 1000;

QPushButton* addButton(QHBoxLayout* row, const char* name, const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  row->addWidget(button);
  return button;
}

} // namespace

HelpViewer::HelpViewer() : pageView(new QTextBrowser(this)) {
  setObjectName(QStringLiteral("helpViewer"));
  pageView->setOpenLinks(false);
  pageView->setObjectName(QStringLiteral("helpPage"));
  pageView->setAccessibleName(localText("Help page"));
  auto* buttons = new QHBoxLayout;
  backButton = addButton(buttons, "helpBack", localText("Back"), this);
  forwardButton = addButton(buttons, "helpForward", localText("Forward"), this);
  QPushButton* contents = addButton(buttons, "helpContents", localText("Contents"), this);
  QPushButton* index = addButton(buttons, "helpIndex", localText("Index"), this);
  buttons->addStretch();
  auto* label = new QLabel(localText("&Find:"), this);
  findBox = new QLineEdit(this);
  findBox->setObjectName(QStringLiteral("helpFind"));
  findBox->setPlaceholderText(localText("a word"));
  findBox->setAccessibleName(localText("Find a word in the help"));
  findBox->setClearButtonEnabled(true);
  label->setBuddy(findBox);
  buttons->addWidget(label);
  buttons->addWidget(findBox);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(pageView);

  connect(backButton, &QPushButton::clicked, this, [this] { back(); });
  connect(forwardButton, &QPushButton::clicked, this, [this] { forward(); });
  connect(contents, &QPushButton::clicked, this, [this] { emit navigate(""); });
  connect(index, &QPushButton::clicked, this, [this] { emit navigate("index"); });
  connect(findBox, &QLineEdit::returnPressed, this, [this] {
    const std::string word = findBox->text().trimmed().toStdString();
    if (word.empty()) return;
    // The page that the owner shows for the word comes back through showPage, while marking.
    marking = QString::fromStdString(word);
    emit find(word);
    marking.clear();
  });
  connect(pageView, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    if (url.scheme() == QStringLiteral("page")) emit navigate(url.path().toStdString());
  });
  updateButtons();
}

void HelpViewer::showPage(const std::string& title, const std::string& html) {
  // A new page ends the way forward, as in a browser.
  if (!seen.empty()) seen.resize(current + 1);
  seen.push_back({title, html});
  current = seen.size() - 1;
  display(seen.back());
  // A person browsing a list or a box whose entries bring pages (the word list) keeps the
  // keyboard there, and reads on with the next entry; anything else asked for help to read it.
  QWidget* focused = QApplication::focusWidget();
  const bool browsing = focused != nullptr && focused->window() != this &&
                        (qobject_cast<QAbstractItemView*>(focused) != nullptr ||
                         qobject_cast<QComboBox*>(focused) != nullptr);
  setAttribute(Qt::WA_ShowWithoutActivating, browsing);
  // A platform that activates every window it shows gets the keyboard handed back once.
  if (browsing && !isVisible()) {
    handBackTo = focused;
    QTimer::singleShot(handBackTime, this, [this] { handBackTo.clear(); });
  }
  show();
  raise();
  if (!browsing) activateWindow();
}

void HelpViewer::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || !isActiveWindow() || handBackTo.isNull()) return;
  QWidget* browsed = handBackTo.data();
  handBackTo.clear();
  browsed->window()->activateWindow();
  browsed->setFocus(Qt::OtherFocusReason);
}

void HelpViewer::startOver() {
  seen.clear();
  current = 0;
  findBox->clear();
  updateButtons();
}

bool HelpViewer::back() {
  if (seen.empty() || current == 0) return false;
  display(seen[--current]);
  return true;
}

bool HelpViewer::forward() {
  if (current + 1 >= seen.size()) return false;
  display(seen[++current]);
  return true;
}

void HelpViewer::display(const Seen& page) {
  setWindowTitle(QString::fromStdString(page.title));
  setAccessibleName(localText("Help: %1").arg(windowTitle()));
  pageView->setHtml(QString::fromStdString(page.html));
  sizeToPage();
  updateButtons();
  // Marks belong to the page that Find brought; any other page shows none.
  pageView->setExtraSelections({});
  if (!marking.isEmpty()) mark(marking);
}

void HelpViewer::mark(const QString& word) {
  // The word as a word where the page has it so, else wherever it stands in a longer one.
  QList<QTextEdit::ExtraSelection> found;
  for (const QTextDocument::FindFlags flags :
       {QTextDocument::FindFlags(QTextDocument::FindWholeWords), QTextDocument::FindFlags()}) {
    for (QTextCursor at = pageView->document()->find(word, 0, flags); !at.isNull();
         at = pageView->document()->find(word, at, flags)) {
      QTextEdit::ExtraSelection marked;
      marked.cursor = at;
      marked.format.setBackground(palette().color(QPalette::Highlight));
      marked.format.setForeground(palette().color(QPalette::HighlightedText));
      found.push_back(marked);
    }
    if (!found.isEmpty()) break;
  }
  pageView->setExtraSelections(found);
  if (found.isEmpty()) return;
  // The first one is selected, and in sight.
  pageView->setTextCursor(found.front().cursor);
  pageView->ensureCursorVisible();
}

void HelpViewer::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void HelpViewer::sizeToPage() {
  // The page laid out at the reading width; what cannot wrap (an example, a table) may ask for
  // more. The window takes that size, within the screen and never narrower than its buttons.
  std::unique_ptr<QTextDocument> probe(pageView->document()->clone());
  probe->setTextWidth(readingWidth);
  const int pageWidth = static_cast<int>(std::max<qreal>(readingWidth, probe->idealWidth()));
  probe->setTextWidth(pageWidth);
  const int frame = 2 * pageView->frameWidth() + pageView->verticalScrollBar()->sizeHint().width();
  const QMargins margins = layout()->contentsMargins();
  const int chrome = margins.left() + margins.right();
  const int buttonsHeight = layout()->itemAt(0)->sizeHint().height() + layout()->spacing();
  QSize wanted(pageWidth + frame + chrome, static_cast<int>(probe->size().height()) +
                                               2 * pageView->frameWidth() + buttonsHeight +
                                               margins.top() + margins.bottom());
  const QScreen* screen =
      this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    const QSize room = screen->availableSize() * 9 / 10;
    wanted = wanted.boundedTo(room);
  }
  wanted = wanted.expandedTo(QSize(layout()->minimumSize().width(), smallestHeight));
  // Each page gets the size it needs, smaller too: a short page does not keep the room of a
  // long one and cover the windows beside it.
  resize(wanted);
}

void HelpViewer::updateButtons() {
  backButton->setEnabled(!seen.empty() && current > 0);
  forwardButton->setEnabled(current + 1 < seen.size());
}

} // namespace kanvo
