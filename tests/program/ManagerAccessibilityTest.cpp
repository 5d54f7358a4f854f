#include "tests/program/ProgramFixture.h"

#include "manager/ClientManagerInstall.h"
#include "manager/ResourceIds.h"
#include "platform/framework/WinTypes.h"
#include "tests/support/DialogControls.h"
#include "translations/ProgramLanguage.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QSet>
#include <QWidget>

#include <string>

using namespace kanvo;

namespace {

// The Client Manager as a screen reader reads it: every control through the toolkit's
// accessibility interface, named by the dialog's own texts.
class ManagerAccessibilityTest : public ProgramTest {
protected:
  QWidget* control(int id) const {
    auto* found = dialog->findChild<QWidget*>(QString::number(id));
    EXPECT_NE(found, nullptr) << id;
    return found;
  }
  static QAccessibleInterface* read(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
  }
  /// The texts of the labels that label \p widget for a reader.
  static QStringList labels(QWidget* widget) {
    QStringList found;
    for (const auto& [other, relation] : read(widget)->relations(QAccessible::Label))
      found << other->text(QAccessible::Name);
    return found;
  }
};

} // namespace

TEST_F(ManagerAccessibilityTest, EveryControlHasANameARoleAndSaysWhatItIsFor) {
  struct Case {
    int id;
    QAccessible::Role role;
    const char* name;
    const char* label; ///< the label that names it, "" for none
  };
  // The toolkit's list views relate no label to themselves; their buddy label still reaches
  // them, and their name is the label's.
  const auto relatesLabels = [](QAccessible::Role role) { return role != QAccessible::List; };
  const Case cases[] = {
      {.id = IDC_APPLICATION,
       .role = QAccessible::ComboBox,
       .name = "Select application",
       .label = "Select application"},
      {.id = IDC_LOADIMAGES, .role = QAccessible::Button, .name = "Load images...", .label = ""},
      {.id = IDC_AVAILABLE,
       .role = QAccessible::ComboBox,
       .name = "Show available",
       .label = "Show available"},
      {.id = IDC_RESPONSEQ, .role = QAccessible::List, .name = "Response Q", .label = "Response Q"},
      {.id = IDC_REQUEST, .role = QAccessible::EditableText, .name = "Edit requests", .label = ""},
      {.id = IDC_APPLY, .role = QAccessible::Button, .name = "Apply", .label = ""},
      {.id = IDC_CLEAR, .role = QAccessible::Button, .name = "Clear", .label = ""},
      {.id = IDC_RESULT, .role = QAccessible::List, .name = "Result", .label = "Result"},
      {.id = IDC_SUBPICTURES, .role = QAccessible::List, .name = "Subpictures", .label = ""},
      {.id = IDC_SHOW, .role = QAccessible::Button, .name = "Show", .label = ""},
      {.id = IDC_DELETE, .role = QAccessible::Button, .name = "Delete", .label = ""},
      {.id = IDC_HELPBUTTON, .role = QAccessible::Button, .name = "Help", .label = ""},
      {.id = IDCANCEL, .role = QAccessible::Button, .name = "Close", .label = ""},
  };
  QSet<QString> descriptions;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QAccessibleInterface* reader = read(control(c.id));
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->role(), c.role);
    EXPECT_EQ(reader->text(QAccessible::Name).toStdString(), c.name);
    const QString description = reader->text(QAccessible::Description);
    EXPECT_FALSE(description.isEmpty());
    EXPECT_FALSE(descriptions.contains(description)) << "each says what it alone is for";
    descriptions.insert(description);
    if (*c.label != '\0') {
      if (relatesLabels(c.role)) {
        EXPECT_EQ(labels(control(c.id)), QStringList{c.label});
      }
      // The label's mnemonic and a click on it reach the control.
      bool buddied = false;
      for (QLabel* label : dialog->findChildren<QLabel*>())
        if (label->buddy() == control(c.id)) buddied = label->text() == c.label;
      EXPECT_TRUE(buddied);
    }
  }
  // The application box is named by its label; the application is its value.
  QAccessibleInterface* application = read(control(IDC_APPLICATION));
  EXPECT_EQ(application->text(QAccessible::Value), "none");
  chooseApplication(myAppEntry);
  EXPECT_EQ(application->text(QAccessible::Name), "Select application");
  EXPECT_EQ(application->text(QAccessible::Value), "myApp");
}

// Under a German locale a reader hears what each control is for in German; the names are the
// dialog's own texts and stay exactly as the dialog shows them.
TEST_F(ManagerAccessibilityTest, UnderAGermanLocaleTheDescriptionsAreGermanAndTheNamesStay) {
  ASSERT_TRUE(ProgramLanguage::install(QLocale(QLocale::German, QLocale::Germany)));
  // A dialog made now, as the program makes it after the toolkit started in German.
  releaseClientManager();
  ASSERT_TRUE(engine->managerHook(true));
  dialog = visibleDialog();
  ASSERT_NE(dialog, nullptr);
  QAccessibleInterface* clear = read(control(IDC_CLEAR));
  EXPECT_EQ(clear->text(QAccessible::Name), "Clear");
  EXPECT_EQ(clear->text(QAccessible::Description), "Leert den Anfragetext");
  EXPECT_EQ(read(control(IDC_RESULT))->text(QAccessible::Name), "Result");
  EXPECT_EQ(dialog->windowTitle(), "Kanvo Client Manager");
  ProgramLanguage::uninstall();
}
