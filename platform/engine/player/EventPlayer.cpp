#include "platform/engine/player/EventPlayer.h"

#include "platform/engine/canvas/CanvasView.h"
#include "platform/engine/canvas/CanvasWindow.h"
#include "platform/engine/canvas/KVIfcImpl.h"
#include "platform/engine/model/PointReader.h"
#include "platform/framework/ScriptedUi.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include <fstream>
#include <iostream>
#include <sstream>

namespace {

template <class T> T* control(QWidget* dialog, int id) {
  return dialog == nullptr ? nullptr : dialog->findChild<T*>(QString::number(id));
}

void sendMouse(CanvasView& view, QEvent::Type type, QPointF at, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
  QMouseEvent event(type, at, view.mapToGlobal(at), button, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(&view, &event);
}

std::optional<Vec2> pointArg(const std::string& text) {
  const auto p = PointReader::point(text);
  if (!p) return std::nullopt;
  return Vec2{p->x, p->y};
}

// The ids of the Client Manager's controls that the player presses or selects.
constexpr int applyId = 1002, editId = 1003, resultId = 1004, subpicturesId = 1005, showId = 1006,
              deleteId = 1007, applicationsId = 1008, loadImagesId = 1009, clearId = 1010,
              helpId = 1012, availableId = 1014;

} // namespace

EventPlayer::EventPlayer(KVIfc::Impl& engine, CanvasWindow& canvas)
    : engine(engine), canvas(canvas), startFolder(QDir::currentPath()) {
  ScriptedUi::setScripted(true);
  ScriptedUi::onMessage([](const ShownMessage& message) {
    std::cerr << "message box: " << message.text << std::endl;
  });
  ScriptedUi::onUnansweredFileDialog(
      [](const FileDialogSetup&) { std::cerr << "file dialog: cancelled" << std::endl; });
}

EventPlayer::~EventPlayer() {
  ScriptedUi::onMessage({});
  ScriptedUi::onUnansweredFileDialog({});
}

bool EventPlayer::play(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    std::cerr << "canvas events: cannot read '" << path << "'" << std::endl;
    return false;
  }
  std::ostringstream content;
  content << file.rdbuf();
  return run(EventScript::parse(content.str()));
}

bool EventPlayer::run(const EventScript& script) {
  for (const CanvasEvent& event : script.events) {
    settle();
    std::string error;
    if (!perform(event, error)) {
      std::cerr << "canvas events: line " << event.line << ": " << error << std::endl;
      return false;
    }
    if (closed) return true;
  }
  settle();
  if (!script.error.empty()) {
    std::cerr << "canvas events: " << script.error << std::endl;
    return false;
  }
  return true;
}

void EventPlayer::settle() {
  // Posted batches lead to hook calls that may post more; a bounded number of rounds keeps a
  // client that answers every pass with new requests from holding the player forever.
  for (int round = 0; round < 200; ++round) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (!engine.busy()) break;
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

QWidget* EventPlayer::dialog() const {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == "dialog102" && widget->isVisible()) return widget;
  return nullptr;
}

QString EventPlayer::resolved(const std::string& path) const {
  return QFileInfo(QDir(startFolder), QString::fromStdString(path)).absoluteFilePath();
}

bool EventPlayer::perform(const CanvasEvent& event, std::string& error) {
  const std::string& v = event.verb;
  if (v == "manager") {
    canvas.managerAction().trigger();
    return true;
  }
  if (v == "respond") {
    engine.input(event.args);
    return true;
  }
  if (v == "answer") {
    if (event.args[0] == "cancel") {
      ScriptedUi::answerCancel();
      return true;
    }
    std::vector<std::string> paths;
    for (const std::string& p : event.args) paths.push_back(resolved(p).toStdString());
    ScriptedUi::answerFiles(paths);
    return true;
  }
  if (v == "snapshot") return snapshot(event.args[0], error);
  if (v == "close") {
    closed = true;
    canvas.close();
    return true;
  }
  if (v == "click" || v == "drag" || v == "key" || v == "menu") return canvasInput(event, error);
  return dialogInput(event, error);
}

bool EventPlayer::canvasInput(const CanvasEvent& event, std::string& error) {
  CanvasView& view = canvas.view();
  const std::string& v = event.verb;
  if (v == "key") {
    const QString text = QString::fromStdString(event.args[0]);
    const int key = text[0].toUpper().unicode();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&view, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&view, &release);
    return true;
  }
  if (v == "menu") {
    QPushButton* button = canvas.menuButton(event.args[0]);
    if (button == nullptr) {
      error = "no menu button '" + event.args[0] + "' on the canvas";
      return false;
    }
    button->click();
    return true;
  }
  const std::string& name = event.args[0];
  std::optional<Vec2> local;
  if (v == "click" && event.args.size() == 2) local = pointArg(event.args[1]);
  const auto at = view.pixelOn(name, local);
  if (!at) {
    error = "'" + name + "' is not drawn on the canvas";
    return false;
  }
  if (v == "click") {
    sendMouse(view, QEvent::MouseButtonPress, *at, Qt::LeftButton, Qt::LeftButton);
    sendMouse(view, QEvent::MouseButtonRelease, *at, Qt::LeftButton, Qt::NoButton);
    return true;
  }
  // A drag to a position: the mouse moves by as many pixels as the position changes.
  const Scene scene = view.scene();
  const int node = scene.nodeOf(name);
  const SubPicture& part = *scene.nodes()[static_cast<size_t>(node)].part;
  const Affine parent = scene.parentTransform(node);
  const Vec2 target = *pointArg(event.args[1]);
  const Vec2 from = view.mapping().toPixel(parent.apply({part.posX, part.posY}));
  const Vec2 to = view.mapping().toPixel(parent.apply(target));
  const QPointF delta(to.x - from.x, to.y - from.y);
  sendMouse(view, QEvent::MouseButtonPress, *at, Qt::LeftButton, Qt::LeftButton);
  constexpr int moves = 4;
  for (int i = 1; i <= moves; ++i)
    sendMouse(view, QEvent::MouseMove, *at + delta * (static_cast<double>(i) / moves), Qt::NoButton,
              Qt::LeftButton);
  sendMouse(view, QEvent::MouseButtonRelease, *at + delta, Qt::LeftButton, Qt::NoButton);
  return true;
}

bool EventPlayer::dialogInput(const CanvasEvent& event, std::string& error) {
  QWidget* manager = dialog();
  if (manager == nullptr) {
    error = "the Client Manager is not open";
    return false;
  }
  const std::string& v = event.verb;
  auto press = [&](int id) {
    auto* button = control<QAbstractButton>(manager, id);
    if (button == nullptr) {
      error = "the Client Manager has no button " + std::to_string(id);
      return false;
    }
    button->click();
    return true;
  };
  auto choose = [&](int id) {
    auto* box = control<QComboBox>(manager, id);
    const int index = std::stoi(event.args[0]);
    if (box == nullptr || index >= box->count()) {
      error = "box " + std::to_string(id) + " has no entry " + event.args[0];
      return false;
    }
    box->setCurrentIndex(index);
    return true;
  };
  if (v == "apply") return press(applyId);
  if (v == "clear") return press(clearId);
  if (v == "help") return press(helpId);
  if (v == "show") return press(showId);
  if (v == "delete") return press(deleteId);
  if (v == "loadimages") return press(loadImagesId);
  if (v == "select") return choose(applicationsId);
  if (v == "available") return choose(availableId);
  if (v == "type") {
    auto* edit = control<QPlainTextEdit>(manager, editId);
    if (edit == nullptr) {
      error = "the Client Manager has no request text";
      return false;
    }
    edit->setPlainText(QString::fromStdString(event.text));
    return true;
  }
  auto* list = control<QListWidget>(manager, v == "result" ? resultId : subpicturesId);
  if (list == nullptr) {
    error = "the Client Manager has no list for '" + v + "'";
    return false;
  }
  if (v == "result") {
    const int row = std::stoi(event.args[0]);
    if (row >= list->count()) {
      error = "the Result list has no line " + event.args[0];
      return false;
    }
    list->setCurrentRow(row);
    return true;
  }
  const auto found = list->findItems(QString::fromStdString(event.args[0]), Qt::MatchExactly);
  if (found.isEmpty()) {
    error = "no sub-picture '" + event.args[0] + "' in the Subpictures list";
    return false;
  }
  list->setCurrentItem(found.front());
  return true;
}

bool EventPlayer::snapshot(const std::string& path, std::string& error) {
  QImage left = canvas.grab().toImage();
  QImage right;
  if (QWidget* manager = dialog()) right = manager->grab().toImage();
  left.setDevicePixelRatio(1);
  right.setDevicePixelRatio(1);
  constexpr int gap = 8;
  const int width = left.width() + (right.isNull() ? 0 : gap + right.width());
  const int height = std::max(left.height(), right.isNull() ? 0 : right.height());
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(QColor(64, 64, 64));
  QPainter painter(&picture);
  painter.drawImage(0, 0, left);
  if (!right.isNull()) painter.drawImage(left.width() + gap, 0, right);
  painter.end();
  const QString file = resolved(path);
  QDir().mkpath(QFileInfo(file).absolutePath());
  if (!picture.save(file, "PNG")) {
    error = "cannot write the snapshot '" + file.toStdString() + "'";
    return false;
  }
  return true;
}
