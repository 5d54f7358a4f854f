#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <string>

class QAbstractButton;
class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QWidget;

namespace kanvo {

// The Client Manager dialog's controls as a person finds them on the screen (by the control
// ids of the dialog template), and a person's clicks, choices and typing on them. It knows
// nothing of which engine or applications stand behind the dialog.

/// The visible Client Manager dialog windows.
QList<QWidget*> visibleDialogs();
/// The one visible Client Manager dialog window, or null.
QWidget* visibleDialog();

/// The dialog's controls by id, as the dialog template names them.
QAbstractButton* button(QWidget* dialog, int id);
QPlainTextEdit* requestEdit(QWidget* dialog);
QListWidget* listWidget(QWidget* dialog, int id);
QComboBox* comboBox(QWidget* dialog, int id);

/// The lines of a list control.
QStringList linesOf(QListWidget* list);
/// The entries of a combo box.
QStringList entriesOf(QComboBox* box);

/// A person's click on a button.
void clickButton(QWidget* dialog, int id);
/// A person's click on line \p row of a list.
void clickLine(QListWidget* list, int row);
/// A person's double-click on line \p row of a list.
void doubleClickLine(QListWidget* list, int row);
/// A person choosing entry \p index of a drop-down list.
void chooseEntry(QComboBox* box, int index);
/// Types \p text into the request edit box; '\n' is typed as Ctrl+Enter.
void typeRequest(QWidget* dialog, const std::string& text);

} // namespace kanvo
