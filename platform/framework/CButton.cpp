#include "platform/framework/CButton.h"

#include "platform/framework/WindowLink.h"

#include <QAbstractButton>

namespace kanvo {

void CButton::click() {
  // QAbstractButton::click does nothing for a disabled button, as a real click would.
  if (auto* button = qobject_cast<QAbstractButton*>(WindowLink::widgetOf(this))) button->click();
}

} // namespace kanvo
