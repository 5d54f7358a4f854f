#include "driver/RequestBoxKeys.h"
#include "platform/engine/canvas/KVIfcImpl.h"
#include "tests/engine/canvas/EngineFixture.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

#include <string>
#include <vector>

using namespace kanvo;

namespace {

using Lines = std::vector<std::string>;

using RequestBoxKeysTest = EngineFixture;

} // namespace

TEST_F(RequestBoxKeysTest, AppliedRequestsComeBackWithCtrlUpAndDownInTheRequestBox) {
  for (const char* request : {"a vis on;", "a vis on;", "b pos 3j4;\r\nc vis off;"}) {
    engine->RequestQ(request);
    engine->Respond();
  }
  // The engine's own requests are not applied in the dialog.
  engine->RequestQ("from an application;");
  settle();
  EXPECT_EQ(engine->impl->requestHistory().entries(), (Lines{"a vis on", "b pos 3j4;\nc vis off"}));

  RequestBoxKeys keys(engine->impl->requestHistory());
  QWidget manager;
  manager.setObjectName("dialog102");
  auto* box = new QPlainTextEdit(&manager);
  box->setObjectName("1003");
  manager.show();
  auto press = [box](int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(box, &event);
    return box->toPlainText().toStdString();
  };
  EXPECT_EQ(press(Qt::Key_Up, Qt::ControlModifier), "b pos 3j4;\nc vis off");
  EXPECT_EQ(press(Qt::Key_Up, Qt::ControlModifier), "a vis on");
  EXPECT_EQ(press(Qt::Key_Down, Qt::ControlModifier), "b pos 3j4;\nc vis off");
  EXPECT_EQ(press(Qt::Key_Down, Qt::ControlModifier), "");
  // After an Apply the box still holds the applied request, the newest: the first Ctrl+Up
  // brings the one before it, not the same text again.
  box->setPlainText("b pos 3j4;\nc vis off");
  engine->impl->requestHistory().add("b pos 3j4;\nc vis off");
  EXPECT_EQ(press(Qt::Key_Up, Qt::ControlModifier), "a vis on");
  // Up without Ctrl is the box's own key.
  box->setPlainText("kept");
  EXPECT_EQ(press(Qt::Key_Up, Qt::NoModifier), "kept");
}
