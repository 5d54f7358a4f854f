/*
 * Plays a script of canvas events against the running user interface and stops at the first event
 * that fails. play() reads and parses the file, and run() lets the application come to rest before
 * each event and again after the last. The event methods look up the real widgets each time and
 * press, type into or send mouse and key events to them, so the application's own handlers do the
 * work. A Failure travels back to run(), which prints it with the script line; the closed flag
 * ends the run early with success.
 */
#include "platform/engine/player/EventPlayer.h"

#include "platform/engine/canvas/CanvasView.h"
#include "platform/engine/canvas/CanvasWindow.h"
#include "platform/engine/canvas/KVIfcImpl.h"
#include "platform/engine/model/PointReader.h"
#include "platform/framework/ScriptedUi.h"
#include "platform/framework/ToolkitText.h"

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
#include <QTextCursor>

#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

namespace {

// Controls are found by object name, which is the id in decimal, for example "1002". The result is
// null when the dialog is null, or when no child has both that name and type T.
template <class T> T* control(QWidget* dialog, int id) {
  return dialog == nullptr ? nullptr : dialog->findChild<T*>(QString::number(id));
}

void sendMouse(CanvasView& view, QEvent::Type type, QPointF at, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
  // sendEvent() delivers at once and does not take ownership, so the event can live on the stack
  // and its effect on the view has happened when this returns.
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

// Empty handlers replace the ones set by the constructor, so messages and cancelled file dialogs
// are no longer printed once the player is gone.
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
    // Settling first means an event meets the windows and lists as the previous event left them,
    // with posted work done.
    settle();
    if (Failure failed = perform(event)) {
      std::cerr << "canvas events: line " << event.line << ": " << failed.what() << std::endl;
      return false;
    }
    // Closing the canvas counts as a finished script: the remaining events, the final settle() and
    // a parse error in script.error are all passed over.
    if (closed) return true;
  }
  settle();
  // A parse error is reported only here, after the events that could be read have been played.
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
    // Pending Qt events are handled before the engine is asked, so at least one round runs even
    // when it is idle.
    if (!engine.busy()) break;
  }
  // processEvents() does not by itself carry out deleteLater() here, so deferred deletes are sent
  // explicitly. Otherwise widgets already given up could still be found by the next event.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

QWidget* EventPlayer::dialog() const { return visibleWindow(QStringLiteral("dialog102")); }

QWidget* EventPlayer::helpViewer() const { return visibleWindow(QStringLiteral("helpViewer")); }

QWidget* EventPlayer::visibleWindow(const QString& name) {
  // The visibility test matters: a window that was closed but not destroyed is still among the
  // top-level widgets and must count as not open.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == name && widget->isVisible()) return widget;
  return nullptr;
}

QString EventPlayer::resolved(const std::string& path) const {
  // Relative paths start from the folder that was current when the player was built, even if the
  // process changes folder later. With start folder /work, "out/a.png" becomes "/work/out/a.png";
  // an absolute path ignores the start folder.
  return QFileInfo(QDir(startFolder), QString::fromStdString(path)).absoluteFilePath();
}

Failure EventPlayer::openManager(const CanvasEvent&) {
  canvas.managerAction().trigger();
  return {};
}

Failure EventPlayer::selectApplication(const CanvasEvent& event) {
  return choose(applicationsId, event.args[0]);
}

Failure EventPlayer::typeRequest(const CanvasEvent& event) {
  QWidget* manager = dialog();
  if (manager == nullptr) return Failure("the Client Manager is not open");
  auto* edit = control<QPlainTextEdit>(manager, editId);
  if (edit == nullptr) return Failure("the Client Manager has no request text");
  // As a person does: the whole text selected and typed over, which Ctrl+Z takes back.
  QTextCursor cursor = edit->textCursor();
  cursor.select(QTextCursor::Document);
  cursor.insertText(ToolkitText::shown(event.text));
  // textCursor() returned a copy. The text is already changed through it, but the editor's own
  // cursor moves only when the copy is set back.
  edit->setTextCursor(cursor);
  return {};
}

Failure EventPlayer::pressApply(const CanvasEvent&) { return press(applyId); }
Failure EventPlayer::pressClear(const CanvasEvent&) { return press(clearId); }
Failure EventPlayer::pressHelp(const CanvasEvent&) { return press(helpId); }

Failure EventPlayer::chooseAvailable(const CanvasEvent& event) {
  return choose(availableId, event.args[0]);
}

Failure EventPlayer::chooseResult(const CanvasEvent& event) {
  QListWidget* lines = nullptr;
  if (Failure failed = list(resultId, event.verb, lines)) return failed;
  // Rows count from 0, so a list of three lines accepts "0" to "2".
  const int row = std::stoi(event.args[0]);
  if (row >= lines->count()) return Failure("the Result list has no line " + event.args[0]);
  clickLine(*lines, *lines->item(row));
  return {};
}

Failure EventPlayer::chooseSubpicture(const CanvasEvent& event) {
  QListWidget* names = nullptr;
  if (Failure failed = list(subpicturesId, event.verb, names)) return failed;
  // The name goes through the same ToolkitText conversion as typed text before it is compared. The
  // match is on the whole entry, and the first one found is clicked.
  const auto found = names->findItems(ToolkitText::shown(event.args[0]), Qt::MatchExactly);
  if (found.isEmpty())
    return Failure("no sub-picture '" + event.args[0] + "' in the Subpictures list");
  clickLine(*names, *found.front());
  return {};
}

Failure EventPlayer::pressShow(const CanvasEvent&) { return press(showId); }
Failure EventPlayer::pressDelete(const CanvasEvent&) { return press(deleteId); }
Failure EventPlayer::pressLoadImages(const CanvasEvent&) { return press(loadImagesId); }

Failure EventPlayer::click(const CanvasEvent& event) {
  std::optional<Vec2> local;
  // The second argument is optional; without it, local stays empty and the view chooses the pixel
  // for the name.
  if (event.args.size() == 2) local = pointArg(event.args[1]);
  QPointF at;
  if (Failure failed = pixelOn(event.args[0], local, at)) return failed;
  CanvasView& view = canvas.view();
  sendMouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  sendMouse(view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  return {};
}

// A drag to a position: the mouse moves by as many pixels as the position changes.
Failure EventPlayer::drag(const CanvasEvent& event) {
  const std::string& name = event.args[0];
  QPointF at;
  // This check comes first because a name that is not drawn has no usable node index for the
  // lookups below.
  if (Failure failed = pixelOn(name, std::nullopt, at)) return failed;
  CanvasView& view = canvas.view();
  const Scene scene = view.scene();
  const int node = scene.nodeOf(name);
  const SubPicture& part = *scene.nodes()[static_cast<size_t>(node)].part;
  const Affine parent = scene.parentTransform(node);
  const Vec2 target = *pointArg(event.args[1]);
  // Both positions are in the parent's coordinates, so both pass through the parent transform and
  // the view mapping. Their difference is the mouse path in pixels, whatever the zoom or the
  // parent's scale, and it is added to the grabbed pixel, which need not be the part's own
  // position.
  const Vec2 from = view.mapping().toPixel(parent.apply({part.posX, part.posY}));
  const Vec2 to = view.mapping().toPixel(parent.apply(target));
  const QPointF delta(to.x - from.x, to.y - from.y);
  sendMouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  constexpr int moves = 4;
  // With delta (40, -20) the moves land at (10, -5), (20, -10), (30, -15) and (40, -20), so the
  // last move is already where the button is released. A move event names no button of its own but
  // reports the left one as held.
  for (int i = 1; i <= moves; ++i)
    sendMouse(view, QEvent::MouseMove, at + delta * (static_cast<double>(i) / moves), Qt::NoButton,
              Qt::LeftButton);
  sendMouse(view, QEvent::MouseButtonRelease, at + delta, Qt::LeftButton, Qt::NoButton);
  return {};
}

Failure EventPlayer::key(const CanvasEvent& event) {
  CanvasView& view = canvas.view();
  const QString text = ToolkitText::shown(event.args[0]);
  // Qt's key codes for Latin letters are those of the capitals: "a" is sent as key 0x41
  // (Qt::Key_A) while the event's text stays "a". Only the first character decides the key.
  const int key = text[0].toUpper().unicode();
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(&view, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(&view, &release);
  return {};
}

Failure EventPlayer::menu(const CanvasEvent& event) {
  QPushButton* button = canvas.menuButton(event.args[0]);
  if (button == nullptr) return Failure("no menu button '" + event.args[0] + "' on the canvas");
  button->click();
  return {};
}

Failure EventPlayer::respond(const CanvasEvent& event) {
  engine.input(event.args);
  return {};
}

Failure EventPlayer::answer(const CanvasEvent& event) {
  // "cancel" as the first argument always means dismissing the dialog; a file of that name has to
  // be given with a folder, such as "./cancel".
  if (event.args[0] == "cancel") {
    ScriptedUi::answerCancel();
    return {};
  }
  std::vector<std::string> paths;
  for (const std::string& p : event.args) paths.push_back(resolved(p).toStdString());
  ScriptedUi::answerFiles(paths);
  return {};
}

Failure EventPlayer::close(const CanvasEvent&) {
  // run() looks at this flag right after the event and then plays nothing more.
  closed = true;
  canvas.close();
  return {};
}

Failure EventPlayer::press(int id) {
  QWidget* manager = dialog();
  if (manager == nullptr) return Failure("the Client Manager is not open");
  auto* button = control<QAbstractButton>(manager, id);
  if (button == nullptr) return Failure("the Client Manager has no button " + std::to_string(id));
  // click() does nothing on a disabled button, and the event still counts as performed.
  button->click();
  return {};
}

Failure EventPlayer::choose(int id, const std::string& entry) {
  QWidget* manager = dialog();
  if (manager == nullptr) return Failure("the Client Manager is not open");
  auto* box = control<QComboBox>(manager, id);
  const int index = std::stoi(entry);
  if (box == nullptr || index >= box->count())
    return Failure("box " + std::to_string(id) + " has no entry " + entry);
  // A person picks the entry from the open list: the box changes to it (if it is not shown
  // already) and reports the choice, the same entry again included.
  box->setCurrentIndex(index);
  // setCurrentIndex() does not emit activated, which Qt keeps for a user's choice, so the signal
  // is emitted by hand.
  emit box->activated(index);
  return {};
}

void EventPlayer::clickLine(QListWidget& list, QListWidgetItem& line) {
  // Scrolling comes first because the line's rectangle is taken relative to the viewport; a line
  // out of view would give a point outside it.
  list.scrollToItem(&line);
  QWidget* area = list.viewport();
  const QPointF at = list.visualItemRect(&line).center();
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, at, area->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    // Item views receive their mouse events on the viewport, so the click is sent there and not to
    // the list itself.
    QCoreApplication::sendEvent(area, &event);
  }
}

Failure EventPlayer::list(int id, const std::string& verb, QListWidget*& out) {
  QWidget* manager = dialog();
  if (manager == nullptr) return Failure("the Client Manager is not open");
  out = control<QListWidget>(manager, id);
  // On failure out may be null, so callers use it only after checking the returned Failure.
  if (out == nullptr) return Failure("the Client Manager has no list for '" + verb + "'");
  return {};
}

Failure EventPlayer::pixelOn(const std::string& name, std::optional<Vec2> local, QPointF& out) {
  const auto at = canvas.view().pixelOn(name, local);
  if (!at) return Failure("'" + name + "' is not drawn on the canvas");
  out = *at;
  return {};
}

Failure EventPlayer::snapshot(const CanvasEvent& event) {
  // The canvas, the Client Manager and the help viewer, those that are open, side by side.
  std::vector<QImage> windows{canvas.grab().toImage()};
  if (QWidget* manager = dialog()) windows.push_back(manager->grab().toImage());
  if (QWidget* help = helpViewer()) windows.push_back(help->grab().toImage());
  constexpr int gap = 8;
  // Starting at minus one gap cancels the gap added before the first window: widths 400 and 300
  // give -8 + 8 + 400 + 8 + 300 = 708.
  int width = -gap;
  int height = 0;
  for (QImage& window : windows) {
    // On a high-density screen a grabbed image carries a ratio above 1 and would be drawn smaller
    // than its pixel size. A ratio of 1 makes the drawn size agree with the widths summed here.
    window.setDevicePixelRatio(1);
    width += gap + window.width();
    height = std::max(height, window.height());
  }
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(QColor(64, 64, 64));
  QPainter painter(&picture);
  int x = 0;
  for (const QImage& window : windows) {
    painter.drawImage(x, 0, window);
    x += window.width() + gap;
  }
  // Painting has to end before the image is saved.
  painter.end();
  const QString file = resolved(event.args[0]);
  // Missing folders on the way to the file are created, since save() would not make them.
  QDir().mkpath(QFileInfo(file).absolutePath());
  if (!picture.save(file, "PNG"))
    return Failure("cannot write the snapshot '" + file.toStdString() + "'");
  return {};
}
