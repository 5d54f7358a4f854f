#include "driver/SessionRecorder.h"

#include "core/AtomicFile.h"
#include "driver/ManagerControls.h"
#include "platform/engine/model/EventScript.h"
#include "platform/framework/CFileDialog.h"
#include "platform/framework/ControlEvents.h"
#include "platform/framework/WindowLink.h"
#include "platform/widgets/ToolkitText.h"

#include <QListWidget>
#include <QPlainTextEdit>

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace kanvo {

namespace {

// The typed text as a line of \p verb holds it (`type`, `console`).
std::string typedLine(const QString& text, std::string_view verb = "type") {
  return EventScript::typeLine(text.toStdString(), verb);
}

QString requestText(const WindowLink& control) {
  const auto* widget = qobject_cast<const QWidget*>(control.parent());
  if (widget == nullptr) return {};
  const auto* edit = widget->window()->findChild<QPlainTextEdit*>(QString::number(IDC_REQUEST));
  return edit == nullptr ? QString() : edit->toPlainText();
}

std::string selectedLine(const WindowLink& control) {
  const auto* list = qobject_cast<const QListWidget*>(control.parent());
  if (list == nullptr || list->currentItem() == nullptr) return {};
  const QListWidgetItem* line = list->currentItem();
  return ToolkitText::itemBytes(line->text(), line->data(ToolkitText::bytesRole));
}

} // namespace

SessionRecorder::SessionRecorder(std::string startFolder) : startFolder(std::move(startFolder)) {}

SessionRecorder::~SessionRecorder() {
  // Nobody is left to tell of a file that could not be written.
  (void)stop();
}

Failure SessionRecorder::start(const std::string& path, int application) {
  // A recording still going is written first; when that fails, the person hears of it before
  // anything new is recorded.
  if (Failure unwritten = stop()) return unwritten;
  // A file that cannot be written is told at once and not at the end; the file itself is left
  // alone until the recording is written whole.
  if (const Failure why = AtomicFile::whyNotWritable(path))
    return why.prefixed("cannot record into '" + path + "': ");
  target = path;
  // A replay starts the program afresh, with no application chosen: choosing "none" again
  // would run its handler once more, and the replay's client log would not be the session's.
  script.clear();
  if (application != 0) script.push_back("select " + std::to_string(application));
  actionAt = script.size();
  answersBefore = 0;
  active = true;
  QObject::connect(
      &ControlEvents::instance(), &ControlEvents::sent, &watching,
      [this](const WindowLink& control, AfxEvent event) { controlEvent(control, event); });
  CFileDialog::observeAnswers([this](bool confirmed, const std::vector<std::string>& paths) {
    fileAnswered(confirmed, paths);
  });
  return {};
}

Failure SessionRecorder::stop() {
  if (!active) return {};
  active = false;
  QObject::disconnect(&ControlEvents::instance(), nullptr, &watching, nullptr);
  CFileDialog::observeAnswers({});
  std::string text;
  for (const std::string& line : script) text += line + '\n';
  return AtomicFile::write(target, text)
      .prefixed("the recording could not be written to '" + target + "': ");
}

void SessionRecorder::canvasInput(const CanvasInput& input) {
  switch (input.kind) {
  case CanvasInput::Kind::Click:
    action({"click " + word(input.name) + " " + pointText(input.x, input.y)});
    return;
  case CanvasInput::Kind::Drag:
    action({"drag " + word(input.name) + " " + pointText(input.x, input.y)});
    return;
  case CanvasInput::Kind::Key:
    // A double quote cannot be written as a word of an event line.
    if (input.name != "\"") action({"key " + word(input.name)});
    return;
  case CanvasInput::Kind::Menu: action({"menu " + word(input.name)}); return;
  case CanvasInput::Kind::Export: action({"export " + word(shownPath(input.name))}); return;
  case CanvasInput::Kind::Console:
    action({typedLine(QString::fromStdString(input.name), "console")});
    return;
  case CanvasInput::Kind::ConsoleSave: action({"console save " + shownPath(input.name)}); return;
  case CanvasInput::Kind::ScriptOpen:
    action({"script open " + word(shownPath(input.name))});
    return;
  case CanvasInput::Kind::ScriptRun: action({"script run"}); return;
  case CanvasInput::Kind::ScriptSave:
    action({"script save " + word(shownPath(input.name))});
    return;
  }
}

void SessionRecorder::managerOpened() { action({"manager"}); }

void SessionRecorder::completed() {
  // The player's line completes at the end of the text: the text typed so far goes first.
  auto* edit = ManagerControls::control<QPlainTextEdit>(IDC_REQUEST);
  if (edit == nullptr) return;
  action({typedLine(edit->toPlainText()), "complete"});
}

void SessionRecorder::modulesReloaded() { action({"reload"}); }

void SessionRecorder::fileAnswered(bool confirmed, const std::vector<std::string>& paths) {
  if (!active) return;
  std::string line = "answer";
  if (!confirmed || paths.empty()) line += " cancel";
  for (const std::string& path : paths) line += " " + word(shownPath(path));
  script.insert(script.begin() + static_cast<std::ptrdiff_t>(actionAt + answersBefore), line);
  ++answersBefore;
}

void SessionRecorder::controlEvent(const WindowLink& control, AfxEvent event) {
  if (!active) return;
  const int id = control.id;
  // Only the Client Manager's controls have lines of their own.
  if (!ManagerControls::isControl(control.parent(), id)) return;
  if (event == AfxEvent::Clicked) {
    switch (id) {
    case IDC_APPLY: action({typedLine(requestText(control)), "apply"}); return;
    case IDC_CLEAR: action({"clear"}); return;
    case IDC_SHOW: action({"show"}); return;
    case IDC_DELETE: action({"delete"}); return;
    case IDC_LOADIMAGES: action({"loadimages"}); return;
    case IDC_HELPBUTTON: action({"help"}); return;
    default: return;
    }
  }
  if (event == AfxEvent::DoubleClicked && id == IDC_SUBPICTURES) {
    action({"show"});
    return;
  }
  if (event != AfxEvent::SelChange) return;
  const std::optional<int> selected = control.selection();
  if (!selected) return;
  const std::string index = std::to_string(*selected);
  switch (id) {
  case IDC_APPLICATION: action({"select " + index}); return;
  case IDC_AVAILABLE: action({"available " + index}); return;
  case IDC_RESULT: action({"result " + index}); return;
  case IDC_SUBPICTURES: {
    const std::string name = selectedLine(control);
    if (!name.empty()) action({"subpic " + word(name)});
    return;
  }
  default: return;
  }
}

std::string SessionRecorder::pointText(double x, double y) {
  auto number = [](double v) {
    char text[48];
    std::snprintf(text, sizeof text, "%.6f", std::fabs(v) < 5e-7 ? 0.0 : v);
    std::string written(text);
    // "2" rather than "2.000000": the same point, as a person would write it.
    written.erase(written.find_last_not_of('0') + 1);
    if (written.back() == '.') written.pop_back();
    return written;
  };
  return number(x) + "j" + number(y);
}

std::string SessionRecorder::word(const std::string& text) {
  if (text.find_first_of(" \t#") == std::string::npos && !text.empty()) return text;
  return "\"" + text + "\"";
}

void SessionRecorder::action(std::vector<std::string> group) {
  if (!active || group.empty()) return;
  actionAt = script.size();
  answersBefore = 0;
  script.insert(script.end(), group.begin(), group.end());
}

std::string SessionRecorder::shownPath(const std::string& path) const {
  namespace fs = std::filesystem;
  const fs::path relative = fs::path(path).lexically_relative(startFolder);
  if (relative.empty() || *relative.begin() == "..") return path;
  return relative.string();
}

} // namespace kanvo
