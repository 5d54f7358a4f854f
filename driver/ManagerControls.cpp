/*
 * Looks up the open Client Manager among the application's top-level windows and writes or selects
 * text in its request box. No pointer is kept between calls, so a dialog closed meanwhile yields a
 * failure. The box holds text as ToolkitText shows it, so both editing methods convert before they
 * write or compare.
 */
#include "driver/ManagerControls.h"

#include "platform/engine/model/RequestHistory.h"
#include "platform/widgets/ToolkitText.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace kanvo {

namespace {

// The framework names a dialog's window after its template.
QString windowName() { return QStringLiteral("dialog%1").arg(IDD_RUNKANVO_DIALOG); }

} // namespace

QWidget* ManagerControls::dialog() {
  const QString name = windowName();
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == name && widget->isVisible()) return widget;
  return nullptr;
}

bool ManagerControls::isControl(const QObject* widget, int id) {
  const auto* w = qobject_cast<const QWidget*>(widget);
  // The window's name is compared too, as a bare number could name a control elsewhere. Visibility
  // is not asked, unlike in dialog().
  return w != nullptr && w->objectName() == QString::number(id) && w->window() != nullptr &&
         w->window()->objectName() == windowName();
}

Failure ManagerControls::setRequestText(const std::string& text) {
  QPlainTextEdit* edit = nullptr;
  if (Failure failed = find(IDC_REQUEST, edit, "the Client Manager has no request text"))
    return failed;
  // The whole text selected and typed over, as a person does, so Ctrl+Z takes it back.
  QTextCursor cursor = edit->textCursor();
  cursor.select(QTextCursor::Document);
  cursor.insertText(ToolkitText::shown(text));
  edit->setTextCursor(cursor);
  return {};
}

Failure ManagerControls::selectInRequest(const std::string& sent, Failure::Place place) {
  QPlainTextEdit* edit = nullptr;
  if (Failure failed = find(IDC_REQUEST, edit, "the Client Manager has no request text"))
    return failed;
  const std::string typed = RequestHistory::typedText(sent);
  // Offsets into the sent request mean nothing against other text, so a box edited since is
  // refused.
  if (edit->toPlainText() != ToolkitText::shown(typed))
    return Failure("the request box shows another request");
  // Positions in the box count the characters shown before them.
  auto position = [&](size_t at) {
    // Goes from an offset in the sent text to bytes of the typed text, held to its end, then to
    // the length of that prefix as shown.
    const size_t bytes = std::min(RequestHistory::typedOffset(sent, at), typed.size());
    return static_cast<int>(ToolkitText::shown(std::string_view(typed).substr(0, bytes)).size());
  };
  QTextCursor cursor = edit->textCursor();
  cursor.setPosition(position(place.at));
  cursor.setPosition(position(place.at + place.length), QTextCursor::KeepAnchor);
  // textCursor() gave a copy, so the selection appears only once it is set back.
  edit->setTextCursor(cursor);
  return {};
}

} // namespace kanvo
