#pragma once

#include "platform/framework/DialogTemplate.h"

#include <vector>

class QWidget;

namespace kanvo {

// DialogAccessibility names a dialog's controls for a screen reader, from its template: a label
// names the control that follows it in the template (its buddy, so the reader relates the two
// and the label's mnemonic reaches it), a control inside a group box that nothing else names
// takes the group's title, a push button its caption, and each control is described by the
// template's descriptions, in the user's language. The names are the template's own texts, so
// they read exactly as the dialog shows them; a combo box keeps its entry as its value. It
// places, builds and sizes nothing.
class DialogAccessibility {
public:
  /// Names the controls \p widgets made from \p dialog's items (one a item, null for none).
  static void name(const DialogTemplate& dialog, const std::vector<QWidget*>& widgets);
};

} // namespace kanvo
