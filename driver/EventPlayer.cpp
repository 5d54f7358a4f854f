/*
 * Replays an events file on the running canvas and Client Manager, as a person at the mouse and
 * keyboard would work them. play() reads and parses the file, and run() lets the application come
 * to rest before it performs each event. The handlers find a control or a place on the canvas, act
 * on it through widget calls or synthetic Qt events, and answer with a Failure that is empty on
 * success. The first failure, or a closed canvas, ends the run.
 */
#include "driver/EventPlayer.h"

#include "driver/EventsFile.h"
#include "driver/ManagerControls.h"
#include "driver/ManagerDriver.h"
#include "driver/RequestBoxCompletion.h"
#include "driver/SessionRecorder.h"
#include "platform/engine/canvas/CanvasMenus.h"
#include "platform/engine/canvas/CanvasView.h"
#include "platform/engine/canvas/CanvasWindow.h"
#include "platform/engine/canvas/ConsoleDock.h"
#include "platform/engine/canvas/KVIfcImpl.h"
#include "platform/engine/canvas/PictureExport.h"
#include "platform/engine/canvas/ScriptEdit.h"
#include "platform/engine/canvas/ScriptEditorDock.h"

#include "platform/engine/model/PointReader.h"
#include "platform/framework/ScriptedUi.h"
#include "platform/widgets/ToolkitText.h"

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

#include <sys/stat.h>

#include <iostream>
#include <vector>

namespace kanvo {

namespace {

// The view has handled the event when sendEvent() returns, so the event can live on the stack. The
// position is in view pixels. The first button argument is the one that changed, the second those
// held afterwards: left and left for a press, none and left for a move, left and none for a
// release.
void sendMouse(CanvasView& view, QEvent::Type type, QPointF at, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
  QMouseEvent event(type, at, view.mapToGlobal(at), button, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(&view, &event);
}

// True when \p a and \p b name one file, under whatever names and links.
bool sameFile(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  // Device and inode number together identify a file. A path that cannot be looked up matches
  // nothing, so a file not yet made is never the same.
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::optional<Vec2> pointArg(const std::string& text) {
  const auto p = PointReader::point(text);
  if (!p) return std::nullopt;
  return Vec2{p->x, p->y};
}

} // namespace

// The folder is taken once, here, so relative paths in events keep their meaning if the process
// changes its working folder later.
EventPlayer::EventPlayer(KVIfc::Impl& engine, CanvasWindow& canvas, ManagerDriver& tools)
    : engine(engine), canvas(canvas), tools(tools), startFolder(QDir::currentPath()) {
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

Failure EventPlayer::play(const std::string& path) {
  // Kept absolute for record(), which compares it with the file it is asked to write.
  playing = resolved(path).toStdString();
  std::string content;
  if (Failure unread = EventsFile::read(path, content)) return unread;
  std::vector<CanvasEvent> events;
  const Failure malformed = EventScript::parse(content, events);
  content = std::string(); // the events hold what is played
  // The lines before a malformed one are played; then the malformed one stops the run, unless
  // the canvas was closed before it.
  if (Failure stopped = run(events)) return stopped;
  if (closed || canvas.wasClosed()) return {};
  return malformed;
}

Failure EventPlayer::run(const std::vector<CanvasEvent>& events) {
  for (const CanvasEvent& event : events) {
    settle();
    // A canvas closed meanwhile (by a signal that ends the program) ends the play as a close.
    if (canvas.wasClosed()) return {};
    if (Failure failed = perform(event))
      return Failure("line " + std::to_string(event.line) + ": " + failed.what());
    if (closed) return {};
  }
  // The last event gets its rest too, so its effects are in place before play() returns. A failure
  // or a close skips this.
  settle();
  return {};
}

void EventPlayer::settle() {
  // Posted batches lead to hook calls that may post more; a bounded number of rounds keeps a
  // client that answers every pass with new requests from holding the player forever.
  for (int round = 0; round < 200; ++round) {
    QCoreApplication::sendPostedEvents();
    // Until the canvas has painted, the window system's expose is what comes next: waiting for
    // it keeps the rounds from running out before the Client Manager opens.
    QCoreApplication::processEvents(engine.awaitsFirstPaint()
                                        ? QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents
                                        : QEventLoop::AllEvents);
    if (!engine.busy()) break;
  }
  // Outside a running event loop processEvents() does not carry out deleteLater(), so waiting
  // widgets are deleted here; the pass after it handles what the deletions posted.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

QWidget* EventPlayer::dialog() const { return ManagerControls::dialog(); }

// Top-level widgets include hidden ones, so a viewer that was closed but not destroyed must be
// passed over.
QWidget* EventPlayer::helpViewer() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == QStringLiteral("helpViewer") && widget->isVisible()) return widget;
  return nullptr;
}

// An absolute path is kept; with a start in /work, out/a.png gives /work/out/a.png. The file need
// not exist.
QString EventPlayer::resolved(const std::string& path) const {
  return QFileInfo(QDir(startFolder), QString::fromStdString(path)).absoluteFilePath();
}

Failure EventPlayer::openManager(const CanvasEvent&) {
  canvas.managerAction().trigger();
  return {};
}

Failure EventPlayer::selectApplication(const CanvasEvent& event) {
  return choose(IDC_APPLICATION, event.args[0]);
}

Failure EventPlayer::typeRequest(const CanvasEvent& event) {
  // A person clicks into the box before typing: its window comes to the front, the box has the
  // keys, and the hints for what is typed show.
  if (auto* box = ManagerControls::control<QPlainTextEdit>(IDC_REQUEST)) {
    box->window()->activateWindow();
    box->setFocus(Qt::MouseFocusReason);
    // Lets the activation and the focus change take effect before the text goes in.
    QCoreApplication::processEvents();
  }
  return ManagerControls::setRequestText(event.text);
}

Failure EventPlayer::pressApply(const CanvasEvent&) { return press(IDC_APPLY); }
Failure EventPlayer::pressClear(const CanvasEvent&) { return press(IDC_CLEAR); }
Failure EventPlayer::pressHelp(const CanvasEvent&) { return press(IDC_HELPBUTTON); }

Failure EventPlayer::chooseAvailable(const CanvasEvent& event) {
  return choose(IDC_AVAILABLE, event.args[0]);
}

Failure EventPlayer::chooseResult(const CanvasEvent& event) {
  QListWidget* lines = nullptr;
  if (Failure failed = list(IDC_RESULT, event.verb, lines)) return failed;
  // Rows count from 0: a list of three lines takes 0 to 2 and refuses 3.
  const int row = std::stoi(event.args[0]);
  if (row >= lines->count()) return Failure("the Result list has no line " + event.args[0]);
  clickLine(*lines, *lines->item(row));
  return {};
}

Failure EventPlayer::chooseSubpicture(const CanvasEvent& event) {
  QListWidget* names = nullptr;
  if (Failure failed = list(IDC_SUBPICTURES, event.verb, names)) return failed;
  const auto found = names->findItems(ToolkitText::shown(event.args[0]), Qt::MatchExactly);
  if (found.isEmpty())
    return Failure("no sub-picture " + Failure::quoted(event.args[0]) + " in the Subpictures list");
  clickLine(*names, *found.front());
  return {};
}

Failure EventPlayer::pressShow(const CanvasEvent&) { return press(IDC_SHOW); }
Failure EventPlayer::pressDelete(const CanvasEvent&) { return press(IDC_DELETE); }
Failure EventPlayer::pressLoadImages(const CanvasEvent&) { return press(IDC_LOADIMAGES); }

Failure EventPlayer::click(const CanvasEvent& event) {
  std::optional<Vec2> local;
  // With the name alone, local stays empty and the view is asked for a pixel without a given
  // point.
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
  // The grab point need not be the part's own position, so the movement is worked out separately
  // below. A name that is not drawn ends the drag here, before any mouse event.
  if (Failure failed = pixelOn(name, std::nullopt, at)) return failed;
  CanvasView& view = canvas.view();
  const Scene scene = view.scene();
  const int node = scene.nodeOf(name);
  const SubPicture& part = *scene.nodes()[static_cast<size_t>(node)].part;
  const Affine parent = scene.parentTransform(node);
  const Vec2 target = *pointArg(event.args[1]);
  // Both positions are in the parent's coordinates, so each passes through the parent's transform
  // and then the view's mapping. Only the difference counts: from (100, 80) to (130, 80) is a
  // delta of (30, 0), and a press at (105, 82) is released at (135, 82).
  const Vec2 from = view.mapping().toPixel(parent.apply({part.posX, part.posY}));
  const Vec2 to = view.mapping().toPixel(parent.apply(target));
  const QPointF delta(to.x - from.x, to.y - from.y);
  sendMouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  // The way is cut into quarters: a delta of 40 pixels moves to 10, 20, 30 and 40 past the press,
  // so the last move already stands at the release point.
  constexpr int moves = 4;
  for (int i = 1; i <= moves; ++i)
    sendMouse(view, QEvent::MouseMove, at + delta * (static_cast<double>(i) / moves), Qt::NoButton,
              Qt::LeftButton);
  sendMouse(view, QEvent::MouseButtonRelease, at + delta, Qt::LeftButton, Qt::NoButton);
  return {};
}

Failure EventPlayer::key(const CanvasEvent& event) {
  CanvasView& view = canvas.view();
  const QString text = ToolkitText::shown(event.args[0]);
  // Qt's key codes for letters and digits are the codes of the upper-case characters: a gives 65,
  // which is Qt::Key_A, while the event's text keeps the small letter.
  const int key = text[0].toUpper().unicode();
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(&view, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(&view, &release);
  return {};
}

Failure EventPlayer::menu(const CanvasEvent& event) {
  QPushButton* button = canvas.menuButton(event.args[0]);
  if (button == nullptr)
    return Failure("no menu button " + Failure::quoted(event.args[0]) + " on the canvas");
  button->click();
  return {};
}

Failure EventPlayer::respond(const CanvasEvent& event) {
  engine.input(event.args);
  return {};
}

Failure EventPlayer::answer(const CanvasEvent& event) {
  // The bare word cancel is taken by this case; a file of that name can be given as ./cancel.
  // Otherwise each argument is a path.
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
  // Makes run() return right after this event, without settling again, so the lines that follow
  // are not played.
  closed = true;
  canvas.close();
  return {};
}

Failure EventPlayer::press(int id) {
  QAbstractButton* button = nullptr;
  if (Failure failed = ManagerControls::find(
          id, button, "the Client Manager has no button " + std::to_string(id)))
    return failed;
  // click() does nothing on a disabled button, and the event still counts as performed.
  button->click();
  return {};
}

Failure EventPlayer::choose(int id, const std::string& entry) {
  // One message serves a missing box and an index past the end. Entries count from 0, so four of
  // them take 0 to 3.
  const std::string noEntry = "box " + std::to_string(id) + " has no entry " + entry;
  QComboBox* box = nullptr;
  if (Failure failed = ManagerControls::find(id, box, noEntry)) return failed;
  const int index = std::stoi(entry);
  if (index >= box->count()) return Failure(noEntry);
  // A person picks the entry from the open list: the box changes to it (if it is not shown
  // already) and reports the choice, the same entry again included.
  box->setCurrentIndex(index);
  // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the user, so the
  // signal is emitted by hand.
  emit box->activated(index);
  return {};
}

void EventPlayer::clickLine(QListWidget& list, QListWidgetItem& line) {
  // visualItemRect() gives the line's place in the viewport, and for a line scrolled out of view
  // that lies outside it. The events go to the viewport because a list receives its mouse input
  // there.
  list.scrollToItem(&line);
  QWidget* area = list.viewport();
  const QPointF at = list.visualItemRect(&line).center();
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, at, area->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(area, &event);
  }
}

Failure EventPlayer::list(int id, const std::string& verb, QListWidget*& out) {
  return ManagerControls::find(id, out, "the Client Manager has no list for '" + verb + "'");
}

Failure EventPlayer::pixelOn(const std::string& name, std::optional<Vec2> local, QPointF& out) {
  const auto at = canvas.view().pixelOn(name, local);
  if (!at) return Failure(Failure::quoted(name) + " is not drawn on the canvas");
  out = *at;
  return {};
}

Failure EventPlayer::snapshot(const CanvasEvent& event) {
  // The canvas, the Client Manager and the help viewer, those that are open, side by side.
  std::vector<QImage> windows{canvas.grab().toImage()};
  if (QWidget* manager = dialog()) windows.push_back(manager->grab().toImage());
  if (QWidget* help = helpViewer()) windows.push_back(help->grab().toImage());
  constexpr int gap = 8;
  // Starts one gap below zero because the loop adds a gap for every window: widths of 800 and 400
  // give -8 + 808 + 408 = 1208.
  int width = -gap;
  int height = 0;
  for (QImage& window : windows) {
    // On a high-density screen the grabbed image carries a scale by which drawImage() would shrink
    // it. At ratio 1 each image pixel takes one picture pixel, which is what width() and height()
    // count.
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
  painter.end();
  // A folder that is not there is not made: a misspelt path fails with its reason.
  const QString file = resolved(event.args[0]);
  if (Failure failed = PictureExport::writeImage(picture, file, "png"))
    return Failure("cannot write the snapshot '" + file.toStdString() + "': " + failed.what());
  return {};
}

Failure EventPlayer::exportPicture(const CanvasEvent& event) {
  return canvas.exportPicture(resolved(event.args[0]));
}

Failure EventPlayer::zoom(const CanvasEvent& event) {
  CanvasView& view = canvas.view();
  const std::string& step = event.args[0];
  if (step == "in")
    view.zoomIn();
  else if (step == "out")
    view.zoomOut();
  else
    view.resetView();
  return {};
}

Failure EventPlayer::history(const CanvasEvent& event) {
  QPlainTextEdit* edit = nullptr;
  if (Failure failed =
          ManagerControls::find(IDC_REQUEST, edit, "the Client Manager has no request text"))
    return failed;
  // The keys a person presses in the request box.
  const int key = event.args[0] == "previous" ? Qt::Key_Up : Qt::Key_Down;
  // Sent to the edit itself, so the box needs no keyboard focus. Any word other than previous
  // gives Ctrl+Down.
  QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
  QCoreApplication::sendEvent(edit, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier);
  QCoreApplication::sendEvent(edit, &release);
  return {};
}

Failure EventPlayer::reload(const CanvasEvent&) {
  QAction* entry = canvas.menus().action("reloadModules");
  if (entry == nullptr) return Failure("the canvas has no \"Reload modules\"");
  entry->trigger();
  return {};
}

Failure EventPlayer::record(const CanvasEvent& event) {
  if (event.args[0] == "stop") return tools.stopRecording();
  const QString file = resolved(event.args[0]);
  // Written when the recording stops, the file would take the place of the lines still to play.
  if (sameFile(file.toStdString(), playing))
    return Failure("cannot record into '" + file.toStdString() +
                   "': it is the events file being played");
  return tools.startRecording(file);
}

Failure EventPlayer::complete(const CanvasEvent&) { return tools.completion().completeAtEnd(); }

Failure EventPlayer::console(const CanvasEvent& event) {
  ConsoleDock& console = canvas.console();
  // A person opens the pane to type in it; what it shows is part of the next snapshot.
  console.show();
  console.raise();
  constexpr std::string_view saveWord = "save ";
  // rfind() from position 0 tests only the start of the text. "save notes.txt" saves to notes.txt,
  // while "save" with no blank after it is run as console text.
  if (event.text.rfind(saveWord, 0) == 0) {
    return console.saveTo(resolved(event.text.substr(saveWord.size())));
  }
  console.runText(ToolkitText::shown(event.text));
  return {};
}

Failure EventPlayer::script(const CanvasEvent& event) {
  ScriptEditorDock& editor = canvas.scriptEditor();
  const std::string& step = event.args[0];
  if (step == "run") {
    // Text that was never saved may be run, and so may an open but empty file; only an editor with
    // neither path nor text is refused.
    if (editor.path().isEmpty() && editor.editor().document()->isEmpty())
      return Failure("no script is open to run");
    editor.run();
    return {};
  }
  // Each step but run needs a file as second argument; any word other than open saves.
  const QString file = resolved(event.args[1]);
  return step == "open" ? editor.open(file) : editor.saveTo(file);
}

} // namespace kanvo
