#pragma once

#include "core/Failure.h"

#include <optional>
#include <string>
#include <vector>

namespace kanvo {

// CommandLine is what the program was asked to do at start: run (the default, with no options),
// print its usage or its version, or give up on a command line it cannot read. It reads the
// options --help, --version, --apps DIR (repeatable), --events FILE, --watch and --user-folder,
// each value also written as --apps=DIR, the folder list of the KANVO_APPS environment variable
// and the events file of KANVO_CANVAS_EVENTS. The toolkit's own options (-style fusion,
// -platform offscreen, -reverse and the like) are set aside in their order for the toolkit, as
// every program of the toolkit takes them; any other word that is no option of ours is a stray
// argument, warned about and passed over. It only reads: the entry point prints, exits, starts the
// toolkit and hands the object to the application object, from which start-up and the engine read
// it.
class CommandLine {
public:
  /// What the program does with the command line it was given.
  enum class Action { run, help, version, fail };

  /// Reads \p arguments (without the program's name), \p appsVariable, the value of KANVO_APPS
  /// or null, and \p eventsVariable, the value of KANVO_CANVAS_EVENTS or null (--events wins).
  /// The first fault found in an option of ours makes the action fail with its one-line reason.
  [[nodiscard]] static CommandLine parse(const std::vector<std::string>& arguments,
                                         const char* appsVariable,
                                         const char* eventsVariable = nullptr);
  /// The command line of a program started without arguments: what the environment names.
  [[nodiscard]] static CommandLine fromEnvironment();

  [[nodiscard]] Action action() const { return chosen; }
  /// Why the command line cannot be read, one line without the program's name; none otherwise.
  [[nodiscard]] const Failure& error() const { return reason; }
  /// The folders whose modules are loaded: those of KANVO_APPS first, in their order, then
  /// those of --apps in the order given. Empty folder names are passed over.
  [[nodiscard]] const std::vector<std::string>& applicationFolders() const { return folders; }
  /// The events file of --events (the last one given) or else of KANVO_CANVAS_EVENTS, if any.
  [[nodiscard]] const std::optional<std::string>& eventsFile() const { return events; }
  /// The toolkit's options with their values, in the order given, for the toolkit to read.
  [[nodiscard]] const std::vector<std::string>& toolkitArguments() const { return toolkit; }
  /// True when the toolkit's options name the platform the windows appear on (-platform).
  [[nodiscard]] bool namesPlatform() const { return platformValue.has_value(); }
  /// The platform the toolkit's options name (-platform NAME), if any.
  [[nodiscard]] const std::optional<std::string>& platform() const { return platformValue; }
  /// True when the toolkit's options name a folder of platform plugins of their own.
  [[nodiscard]] bool namesPluginFolder() const { return pluginFolderNamed; }
  /// The words that are neither an option of ours nor one of the toolkit's, in order.
  [[nodiscard]] const std::vector<std::string>& strayArguments() const { return strays; }
  /// True with --user-folder: the program runs in its own per-user folder.
  [[nodiscard]] bool inUserFolder() const { return userFolder; }
  /// True with --watch: the modules of the folders are reloaded when their files are replaced.
  [[nodiscard]] bool watchFolders() const { return watching; }

  /// The usage text of --help: every option and every environment variable the program reads.
  [[nodiscard]] static std::string usage();
  /// The line of --version: the program's name and the project's version.
  [[nodiscard]] static std::string versionLine();

private:
  /// Takes the option \p argument at \p index (and its value); false with the reason on fault.
  bool take(const std::vector<std::string>& arguments, std::size_t& index);
  /// Takes a toolkit option at \p index (and its value); false when it is none.
  bool takeToolkitOption(const std::vector<std::string>& arguments, std::size_t& index);
  void fail(const std::string& why);

  Action chosen = Action::run;
  Failure reason;
  std::vector<std::string> folders;
  std::optional<std::string> events;
  std::vector<std::string> toolkit;
  std::optional<std::string> platformValue;
  bool pluginFolderNamed = false;
  std::vector<std::string> strays;
  bool userFolder = false;
  bool watching = false;
};

} // namespace kanvo
