#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kanvo {

// CommandLine is what the program was asked to do at start: run (the default, with no options),
// print its usage or its version, or give up on a command line it cannot read. It reads the
// options --help, --version, --apps DIR (repeatable) and --events FILE, each value also written
// as --apps=DIR, and the folder list of the KANVO_APPS environment variable. It only reads: the
// entry point prints, exits and hands the events file to the engine, and start-up loads the
// modules of the folders. The entry point keeps the one it read, for start-up to look at.
class CommandLine {
public:
  /// What the program does with the command line it was given.
  enum class Action { run, help, version, fail };

  /// Reads \p arguments (without the program's name) and \p appsVariable, the value of
  /// KANVO_APPS or null. The first fault found makes the action fail with its one-line reason.
  [[nodiscard]] static CommandLine parse(const std::vector<std::string>& arguments,
                                         const char* appsVariable);

  [[nodiscard]] Action action() const { return chosen; }
  /// Why the command line cannot be read, one line without the program's name; "" otherwise.
  [[nodiscard]] const std::string& error() const { return reason; }
  /// The folders whose modules are loaded: those of KANVO_APPS first, in their order, then
  /// those of --apps in the order given. Empty folder names are passed over.
  [[nodiscard]] const std::vector<std::string>& applicationFolders() const { return folders; }
  /// The events file of --events (the last one given), if any.
  [[nodiscard]] const std::optional<std::string>& eventsFile() const { return events; }

  /// The usage text of --help: every option and every environment variable the program reads.
  [[nodiscard]] static std::string usage();
  /// The line of --version: the program's name and the project's version.
  [[nodiscard]] static std::string versionLine();

  /// The command line the program started with (an empty run before the entry point read one).
  [[nodiscard]] static const CommandLine& current();
  /// Keeps \p line as the current command line.
  static void setCurrent(const CommandLine& line);

private:
  /// Takes the option \p argument at \p index (and its value); false with the reason on fault.
  bool take(const std::vector<std::string>& arguments, std::size_t& index);
  void fail(const std::string& why);

  Action chosen = Action::run;
  std::string reason;
  std::vector<std::string> folders;
  std::optional<std::string> events;
};

} // namespace kanvo
