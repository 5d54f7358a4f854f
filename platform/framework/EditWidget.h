#pragma once

#include <QPlainTextEdit>

// EditWidget is a multi-line edit control of a dialog. Without the want-return style Enter
// belongs to the dialog (it presses the default button) and Ctrl+Enter types the line break;
// with it Enter types the line break too. Tab moves the focus on, as in any dialog. It does
// not convert line breaks: the window text helpers do.
class EditWidget : public QPlainTextEdit {
public:
  EditWidget(bool wantReturn, QWidget* parent);

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  bool wantReturn;
};
