#include "tests/support/DialogControls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace kanvo {

QList<QWidget*> visibleDialogs() {
  QList<QWidget*> found;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == "dialog102" && window->isVisible()) found.append(window);
  return found;
}

QWidget* visibleDialog() {
  const QList<QWidget*> found = visibleDialogs();
  return found.size() == 1 ? found.front() : nullptr;
}

static QString idName(int id) { return QString::number(id); }

QAbstractButton* button(QWidget* dialog, int id) {
  return dialog->findChild<QAbstractButton*>(idName(id));
}
QPlainTextEdit* requestEdit(QWidget* dialog) {
  return dialog->findChild<QPlainTextEdit*>(idName(1003));
}
QListWidget* listWidget(QWidget* dialog, int id) {
  return dialog->findChild<QListWidget*>(idName(id));
}
QComboBox* comboBox(QWidget* dialog, int id) { return dialog->findChild<QComboBox*>(idName(id)); }

QStringList linesOf(QListWidget* list) {
  QStringList lines;
  for (int row = 0; row < list->count(); ++row) lines << list->item(row)->text();
  return lines;
}

QStringList entriesOf(QComboBox* box) {
  QStringList entries;
  for (int index = 0; index < box->count(); ++index) entries << box->itemText(index);
  return entries;
}

void clickButton(QWidget* dialog, int id) {
  QAbstractButton* pressed = button(dialog, id);
  ASSERT_NE(pressed, nullptr) << id;
  QTest::mouseClick(pressed, Qt::LeftButton);
}

static QPoint lineCentre(QListWidget* list, int row) {
  QListWidgetItem* item = list->item(row);
  list->scrollToItem(item);
  return list->visualItemRect(item).center();
}

void clickLine(QListWidget* list, int row) {
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, lineCentre(list, row));
}

// The toolkit's double-click sends only the second press (as a double-click) and its release;
// a person's first press and release come before it.
void doubleClickLine(QListWidget* list, int row) {
  const QPoint centre = lineCentre(list, row);
  QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
}

// As the popup list does when a person picks an entry: the box changes to it, if it is not
// shown already, and reports the choice. The event player chooses entries the same way.
void chooseEntry(QComboBox* box, int index) {
  box->setCurrentIndex(index);
  emit box->activated(index);
}

void typeRequest(QWidget* dialog, const std::string& text) {
  QPlainTextEdit* edit = requestEdit(dialog);
  std::string run;
  auto flush = [&] {
    if (!run.empty()) QTest::keyClicks(edit, QString::fromStdString(run));
    run.clear();
  };
  for (char c : text) {
    if (c != '\n') {
      run.push_back(c);
      continue;
    }
    flush();
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
  }
  flush();
}

} // namespace kanvo
