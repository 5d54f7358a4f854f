#pragma once

#include <QPlainTextEdit>

namespace kanvo {

// EditWidget is a multi-line edit control of a dialog. Without the want-return style Enter
// belongs to the dialog (it presses the default button) and Ctrl+Enter types the line break;
// with it Enter types the line break too. Tab moves the focus on, as in any dialog. It does
// not convert line breaks: the window text helpers do. Text that the framework writes into it
// replaces the old as one step of the undo history, so Ctrl+Z brings back what was there. Like
// the framework's edit controls it holds a limited text: a paste that would take it past
// \c longest characters is cut to what still fits, with a beep, so that no paste can make
// the program hold, send and trace a request of any size.
class EditWidget : public QPlainTextEdit {
public:
  /// The most characters the control holds after a paste (1 MiB of them).
  static constexpr int longest = 1 << 20;

  EditWidget(bool wantReturn, QWidget* parent);

  /// Replaces the whole text as one undoable step and puts the caret at the start; the same
  /// text again changes nothing.
  void replaceText(const QString& text);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

private:
  bool wantReturn;
};

} // namespace kanvo
