#include "driver/RequestHistoryWindow.h"
#include "driver/ManagerDriver.h"
#include "platform/engine/canvas/CanvasWindow.h"
#include "platform/engine/canvas/KVIfcImpl.h"
#include "tests/engine/canvas/EngineFixture.h"
#include "tests/support/DialogControls.h"

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

using namespace kanvo;

namespace {

using Lines = std::vector<std::string>;

// A window named as the Client Manager is, with its request box and its Apply button by their
// ids, shown: Apply records the text the box holds.
struct StandInManager {
  StandInManager() {
    window.setObjectName("dialog102");
    auto* box = new QPlainTextEdit(&window);
    box->setObjectName("1003");
    auto* apply = new QPushButton("Apply", &window);
    apply->setObjectName("1002");
    QObject::connect(apply, &QPushButton::clicked,
                     [this, box] { applied.push_back(box->toPlainText().toStdString()); });
    window.show();
  }
  QWidget window;
  std::vector<std::string> applied;
};

class RequestHistoryWindowTest : public EngineFixture {
protected:
  /// Applies \p requests one by one, as the Client Manager applies them, and returns the
  /// history window of the tools that drive the canvas, beside a stand-in Client Manager.
  RequestHistoryWindow& historyAfter(std::initializer_list<const char*> requests) {
    for (const char* request : requests) {
      engine->RequestQ(request);
      engine->Respond();
    }
    window.emplace(*engine->impl);
    driver.emplace(*engine->impl, *window);
    manager.emplace();
    return driver->historyWindow();
  }
  void TearDown() override {
    manager.reset();
    driver.reset();
    window.reset();
    EngineFixture::TearDown();
  }

  std::optional<CanvasWindow> window;
  std::optional<ManagerDriver> driver;
  std::optional<StandInManager> manager;
};

} // namespace

TEST_F(RequestHistoryWindowTest, TheHistoryWindowFiltersAndAppliesThroughTheClientManager) {
  RequestHistoryWindow& history =
      historyAfter({"oscar pos 3j4;", "hand vis off;", "Oscar orient 1j0 0;"});
  const std::vector<std::string>& applied = manager->applied;
  history.show();
  QListWidget& list = history.list();
  EXPECT_EQ(list.count(), 3);
  history.setFilter("OSCAR");
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(list.item(1)->text().toStdString(), "Oscar orient 1j0 0");
  // A double-click, as a person gives it, applies the request once.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&history));
  QCoreApplication::processEvents();
  doubleClickLine(&list, 0);
  EXPECT_EQ(applied, Lines{"oscar pos 3j4"});

  // A request applied while the window is open shows at once, filter or not.
  engine->RequestQ("oscar vis off;");
  engine->Respond();
  settle();
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list.item(2)->text().toStdString(), "oscar vis off");
  history.setFilter("");
  EXPECT_EQ(list.count(), 4);
}

// Keyboard only: Down in the filter field goes into the list, at the newest request it shows,
// and Enter there applies it.
TEST_F(RequestHistoryWindowTest, DownFromTheFilterReachesTheListAndEnterAppliesFromThere) {
  RequestHistoryWindow& history =
      historyAfter({"oscar pos 3j4;", "hand vis off;", "oscar orient 1j0 0;"});
  const std::vector<std::string>& applied = manager->applied;
  history.show();
  history.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&history));
  QWidget* filter = QApplication::focusWidget();
  ASSERT_NE(filter, nullptr);
  QTest::keyClicks(filter, "oscar");
  QListWidget& list = history.list();
  ASSERT_EQ(list.count(), 2);
  QTest::keyClick(filter, Qt::Key_Down);
  EXPECT_TRUE(list.hasFocus());
  ASSERT_NE(list.currentItem(), nullptr);
  EXPECT_EQ(list.currentItem()->text().toStdString(), "oscar orient 1j0 0");
  QTest::keyClick(&list, Qt::Key_Up);
  QTest::keyClick(&list, Qt::Key_Return);
  EXPECT_EQ(applied, Lines{"oscar pos 3j4"});
}
