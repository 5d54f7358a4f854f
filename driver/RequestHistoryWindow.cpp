#include "driver/RequestHistoryWindow.h"

#include "driver/ManagerControls.h"
#include "platform/engine/canvas/KVIfcImpl.h"
#include "platform/widgets/ToolkitText.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace kanvo {

namespace {

QString localText(const char* text, const char* comment = nullptr, int count = -1) {
  return QCoreApplication::translate("RequestHistoryWindow", text, comment, count);
}

} // namespace

RequestHistoryWindow::RequestHistoryWindow(KVIfc::Impl& engine, QWidget* parent)
    : QDialog(parent), engine(engine) {
  setObjectName("requestHistory");
  setWindowTitle(localText("Request history"));
  auto* layout = new QVBoxLayout(this);
  filter = new QLineEdit(this);
  filter->setPlaceholderText(localText("Filter"));
  filter->setAccessibleName(localText("Filter the request history"));
  filter->setClearButtonEnabled(true);
  requests = new QListWidget(this);
  requests->setAccessibleName(localText("Requests applied in this run"));
  // Requests read as they are written, left to right, in any language.
  requests->setLayoutDirection(Qt::LeftToRight);
  layout->addWidget(filter);
  layout->addWidget(requests, 1);
  resize(420, 320);
  connect(filter, &QLineEdit::textChanged, this, [this] { refill(); });
  auto applyItem = [this](QListWidgetItem* item) {
    if (item == nullptr) return;
    const QByteArray request = item->data(Qt::UserRole).toByteArray();
    // A Client Manager that cannot be opened leaves nothing to apply the request in.
    (void)apply(this->engine,
                std::string(request.constData(), static_cast<size_t>(request.size())));
  };
  // Activation is the double-click (or the single click, where the desktop wants that) and
  // Enter; a double-click also reports itself as one, so that signal would apply it twice.
  connect(requests, &QListWidget::itemActivated, this, applyItem);
  // A window nobody sees is filled when it shows.
  connect(&engine.events(), &EngineEvents::historyAdded, this, [this] {
    if (isVisible()) refill();
  });
}

void RequestHistoryWindow::refill() {
  requests->clear();
  for (const std::string& request :
       engine.requestHistory().matching(filter->text().toStdString())) {
    QString shown = ToolkitText::shown(request);
    auto* item = new QListWidgetItem(shown.replace('\n', QString::fromUtf8(" \u23ce ")));
    // The request's own bytes, whatever their encoding, are what applying it sends.
    item->setData(Qt::UserRole, ToolkitText::itemData(request));
    requests->addItem(item);
  }
  // %Ln: the count in the user's own form of numbers.
  requests->setAccessibleDescription(localText(
      "Requests: %Ln. A double-click or Enter applies one again", nullptr, requests->count()));
  requests->scrollToBottom();
}

RequestHistoryWindow::~RequestHistoryWindow() = default;

void RequestHistoryWindow::setFilter(const QString& text) { filter->setText(text); }

void RequestHistoryWindow::showEvent(QShowEvent* event) {
  refill();
  filter->setFocus();
  QDialog::showEvent(event);
}

void RequestHistoryWindow::keyPressEvent(QKeyEvent* event) {
  // The filter field has no use for Down; it passes the key on, and the list is where it leads.
  if (event->key() != Qt::Key_Down || !filter->hasFocus() || requests->count() == 0) {
    QDialog::keyPressEvent(event);
    return;
  }
  if (requests->currentRow() < 0) requests->setCurrentRow(requests->count() - 1);
  requests->setFocus(Qt::TabFocusReason);
}

Failure RequestHistoryWindow::apply(KVIfc::Impl& engine, const std::string& request) {
  if (ManagerControls::dialog() == nullptr) engine.openManager();
  QAbstractButton* button = nullptr;
  if (Failure failed = ManagerControls::find(IDC_APPLY, button, ManagerControls::notOpen))
    return failed;
  if (Failure failed = ManagerControls::setRequestText(request)) return failed;
  button->click();
  return {};
}

} // namespace kanvo
