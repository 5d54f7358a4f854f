#pragma once

#include "client/KVIfc.h"

#include <QString>
#include <QStringList>

#include <string>

class QAbstractButton;
class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QWidget;

// What the manager's tests share: the toolkit (made once for the whole test program), the two
// test applications, a fresh administrator with them, a view of what client_log.txt received,
// and the Client Manager dialog's controls as a person finds them on the screen.

/// The test applications in registration order: "alpha" (methods "two", "pick") and "beta".
extern const char* const testApplicationNames[2];

/// Replaces any administrator with a new one holding the test applications.
void freshAdministrator();

/// The text client_log.txt received from the moment this object was made.
class LogTail {
public:
  LogTail();
  /// Flushes the log and returns what was written since.
  std::string text() const;

private:
  long start;
};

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
