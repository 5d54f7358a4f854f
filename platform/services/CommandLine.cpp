/*
 * Turns the words a program was started with and two environment values into one CommandLine, and
 * builds the texts of --help and --version. parse() stores the environment's values first, then
 * walks the words with one index; take() offers each word to takeToolkitOption(), then to the
 * program's own options, and keeps what is left as a stray. Both move the index on when they use
 * the next word as a value. A fault goes through fail(), which sets the action and the reason, and
 * the walk stops there.
 */
#include "platform/services/CommandLine.h"

#include "core/RegularFile.h"
#include "core/Warning.h"

#include <cstdlib>
#include <string_view>

namespace kanvo {

#ifndef KANVO_VERSION
#error "KANVO_VERSION must name the project's version"
#endif

namespace {

// Splits a ":"-separated folder list, passing over empty entries ("a::b", a trailing ":").
void appendFolders(std::vector<std::string>& folders, std::string_view list) {
  // "a::b:" gives "a" and "b": each pass cuts the list after its colon, and the trailing colon
  // leaves an empty list that ends the loop.
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    const std::string_view folder = list.substr(0, colon);
    if (!folder.empty()) folders.emplace_back(folder);
    // The last folder has no colon after it. Without this break, npos + 1 would wrap to 0, nothing
    // would be removed and the loop would never end.
    if (colon == std::string_view::npos) break;
    list.remove_prefix(colon + 1);
  }
}

// The toolkit's own options, as every program of the toolkit takes them: -name, or --name, and
// for those with a value "-name value" or "-name=value".
struct ToolkitOption {
  // Written without dashes, because it is compared with the whole result of optionName().
  std::string_view name;
  bool takesValue;
};
// These names are tried before the program's own options, so an entry spelled like one of those
// would hide it. takeToolkitOption() also compares "stylesheet", "platform" and
// "platformpluginpath" by spelling.
constexpr ToolkitOption toolkitOptions[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},
    {"qwindowtitle", true},    {"session", true},
    {"display", true},         {"geometry", true},
    {"style", true},           {"stylesheet", true},
    {"qmljsdebugger", true},   {"dialogs", true},
    {"fontengine", true},      {"reverse", false},
    {"widgetcount", false},    {"nograb", false},
    {"dograb", false},         {"sync", false},
};

// The option's name without its one or two leading dashes and without "=value"; "" for a word
// that is no option.
std::string_view optionName(std::string_view argument) {
  // The size test comes first so that argument[1] exists. "--style=fusion" gives "style"; "--"
  // gives an empty name, which matches no entry of the table.
  if (argument.size() < 2 || argument[0] != '-') return {};
  argument.remove_prefix(argument[1] == '-' ? 2 : 1);
  return argument.substr(0, argument.find('='));
}

} // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& arguments, const char* appsVariable,
                               const char* eventsVariable) {
  CommandLine line;
  // The environment's folders go in before any word is read, so those of --apps land behind them.
  if (appsVariable != nullptr) appendFolders(line.folders, appsVariable);
  // A variable that is set but empty counts as not set. A later --events overwrites this value.
  if (eventsVariable != nullptr && *eventsVariable != '\0') line.events = eventsVariable;
  // take() leaves the index on the last word it used: for "--apps x --watch" it moves from 0 to 1,
  // and the loop's own step then reaches 2.
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    if (!line.take(arguments, index)) return line;
  }
  return line;
}

CommandLine CommandLine::fromEnvironment() {
  // getenv gives null for an unset variable, which parse() accepts for both values. With no words
  // to read, the action stays run.
  return parse({}, std::getenv("KANVO_APPS"), std::getenv("KANVO_CANVAS_EVENTS"));
}

// True means only that the word was a toolkit option, even when its value was at fault; the caller
// learns of the fault from the action.
bool CommandLine::takeToolkitOption(const std::vector<std::string>& arguments, std::size_t& index) {
  // The reference stays on the option's own word when the index moves on to its value below.
  const std::string& argument = arguments[index];
  const std::string_view name = optionName(argument);
  for (const ToolkitOption& option : toolkitOptions) {
    if (name != option.name) continue;
    if (!option.takesValue) {
      toolkit.push_back(argument);
      return true;
    }
    // The toolkit reads a value only as the word after its option: "-name=value" is handed
    // over as the two words it means.
    const std::size_t equals = argument.find('=');
    std::string value;
    // A glued value wins, even an empty one: "-style=" does not use up the next word. That case
    // and an option that ends the line both leave the value empty and fail below.
    if (equals != std::string::npos)
      value = argument.substr(equals + 1);
    else if (index + 1 < arguments.size())
      value = arguments[++index];
    const std::string shown = "-" + std::string(option.name);
    if (value.empty()) {
      fail("option '" + shown + "' needs a value");
      return true;
    }
    // The toolkit would wait for ever on a named pipe, or read a device without end.
    if (option.name == "stylesheet") {
      // The Failure tests as true when it holds a reason, so a readable file passes on to the
      // lines below.
      if (const Failure why = RegularFile::whyUnreadable(value)) {
        fail("option '" + shown + "' cannot read '" + value + "': " + why.what());
        return true;
      }
    }
    // "--style=fusion" is stored as "--style" and "fusion". Without "=" the position is npos, and
    // substr keeps the whole word.
    toolkit.push_back(argument.substr(0, equals));
    toolkit.push_back(value);
    // A repeated option overwrites the value, so the last one is reported, while the toolkit's
    // list keeps each of them.
    if (option.name == "platform") platformValue = value;
    if (option.name == "platformpluginpath") pluginFolderNamed = true;
    return true;
  }
  return false;
}

bool CommandLine::take(const std::vector<std::string>& arguments, std::size_t& index) {
  // The action can stand in for a result here because parse() stops at the first fault: if it is
  // fail now, this very word caused it.
  if (takeToolkitOption(arguments, index)) return chosen != Action::fail;
  const std::string& argument = arguments[index];
  if (argument == "--help" || argument == "-h") {
    chosen = Action::help;
    return true;
  }
  if (argument == "--version") {
    // Help wins over version in either order: "--help --version" keeps help here, and "--version
    // --help" overwrites version above.
    if (chosen != Action::help) chosen = Action::version;
    return true;
  }
  if (argument == "--user-folder") {
    userFolder = true;
    return true;
  }
  if (argument == "--watch") {
    watching = true;
    return true;
  }
  for (const std::string_view option : {"--apps", "--events"}) {
    const std::string name(option);
    std::string value;
    // Three spellings are told apart: "--apps DIR", "--apps=DIR", and a bare "--apps" as the last
    // word, which matches no branch and reaches the empty-value check. A word such as "--appsx"
    // goes on to the next option and ends as unknown.
    if (argument == name && index + 1 < arguments.size())
      value = arguments[++index];
    else if (argument.rfind(name + "=", 0) == 0)
      value = argument.substr(name.size() + 1);
    else if (argument != name)
      continue;
    if (value.empty()) {
      fail("option '" + name + "' needs " + (name == "--apps" ? "a folder" : "a file"));
      return false;
    }
    if (name == "--apps")
      folders.push_back(value);
    else
      events = value;
    return true;
  }
  // Any other word that starts with a dash is an option this program does not have; a lone
  // "-" and "--" are words.
  if (argument.size() > 1 && argument[0] == '-' && argument != "--") {
    fail("unknown option '" + argument + "'");
    return false;
  }
  // A launcher may hand over a file or a word the program has no use for: it runs on.
  strays.push_back(argument);
  return true;
}

void CommandLine::fail(const std::string& why) {
  // Set without looking at the earlier choice, so an unknown option after --help still makes the
  // action fail. This does not stop the reading; callers must return after it.
  chosen = Action::fail;
  reason = Failure(why + " (" + std::string(Warning::program) + " --help lists the options)");
}

// The text is fixed and does not follow the code: a change to the options in take() needs a change
// here too. Adjacent literals join into one string, so each printed line needs its own "\n".
std::string CommandLine::usage() {
  return "Usage: runkanvo [--apps DIR]... [--watch] [--events FILE] [--user-folder] [TOOLKIT "
         "OPTION]...\n"
         "\n"
         "Starts the client manager: the canvas of the picture engine with the Client Manager\n"
         "beside it. Without options it shows the five demonstration applications, which read\n"
         "their scripts, their image and the help files from the data folder.\n"
         "\n"
         "Options:\n"
         "  --apps DIR      load the client applications built as modules (*.so) in DIR;\n"
         "                  may be given more than once. Their applications follow the built-in\n"
         "                  ones: folders in the order given, modules by file name in a folder.\n"
         "  --watch         reload a module of those folders when its file is replaced (as a\n"
         "                  rebuild does); the canvas menu's \"Reload modules\" (Ctrl+R) does it\n"
         "                  by hand.\n"
         "  --events FILE   play the canvas events of FILE instead of waiting for a person,\n"
         "                  then end (the same as KANVO_CANVAS_EVENTS); without a display the\n"
         "                  events play on the offscreen platform.\n"
         "  --user-folder   run in the program's own folder, $XDG_STATE_HOME/kanvo (by default\n"
         "                  ~/.local/state/kanvo), made when missing: the logs go there, and\n"
         "                  the other options' relative paths are taken there. The desktop\n"
         "                  menu starts the program so.\n"
         "  --help, -h      print this text and end.\n"
         "  --version       print the program's version and end.\n"
         "\n"
         "The toolkit's own options (-style NAME, -platform NAME, -reverse,\n"
         "-qwindowgeometry WxH+X+Y, ...) are handed to the toolkit; a value may also be\n"
         "glued on with \"=\". Any other word that starts with \"-\" is an unknown option;\n"
         "any other argument is named in one warning and passed over.\n"
         "\n"
         "Environment:\n"
         "  KANVO_CANVAS_EVENTS  an events file to play, as --events (--events wins).\n"
         "  KANVO_APPS           folders of application modules, separated by \":\"; they are\n"
         "                       loaded before those of --apps.\n"
         "  XDG_STATE_HOME       where --user-folder makes the program's folder.\n"
         "  DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM\n"
         "                       where the windows appear; with none of them set the program\n"
         "                       needs an events file.\n"
         "\n"
         "Files:\n"
         "  share/kanvo/    the data folder beside the program's bin/ folder\n"
         "                  (/usr/share/kanvo for the package): the demonstrations' scripts,\n"
         "                  their image Cat3.bmp and the help files Kanvo.hlp and Kanvo_C.hlp.\n"
         "                  A file named without a folder is looked for in the working folder,\n"
         "                  then in the folder the program started in, then here.\n"
         "  client_log.txt  the client's log in the working folder, emptied at each start: the\n"
         "                  applications chosen, the scripts opened and saved, traced passes.\n"
         "  engine_log.txt  the engine's log beside it.\n"
         "  history         in $XDG_STATE_HOME/kanvo (by default ~/.local/state/kanvo): the\n"
         "                  requests applied in the Client Manager, the newest 500, which\n"
         "                  Ctrl+Up brings back in the next run.\n"
         "\n"
         "Exit status: 2 for a command line it cannot read and for a missing display;\n"
         "128 + the signal's number when a hang-up, an interrupt or a terminate ended it\n"
         "(as closing the canvas does: the recording and the logs are written).\n";
}

std::string CommandLine::versionLine() {
  // Starting from a std::string makes each + join text rather than add to a pointer.
  return std::string(Warning::program) + " " + KANVO_VERSION + "\n";
}

} // namespace kanvo
