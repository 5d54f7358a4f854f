#include "platform/engine/canvas/RequestHistoryFile.h"

#include "core/AtomicFile.h"
#include "core/RegularFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace kanvo {

namespace {

std::string variable(const std::map<std::string, std::string>& variables, const char* name) {
  const auto found = variables.find(name);
  return found == variables.end() ? std::string() : found->second;
}

} // namespace

std::string RequestHistoryFile::location(const std::map<std::string, std::string>& variables) {
  // A relative state folder is to be ignored: it would depend on where the program started.
  const fs::path state(variable(variables, "XDG_STATE_HOME"));
  if (state.is_absolute()) return (state / "kanvo" / "history").string();
  const fs::path home(variable(variables, "HOME"));
  if (home.is_absolute()) return (home / ".local" / "state" / "kanvo" / "history").string();
  return "";
}

std::string RequestHistoryFile::location() {
  std::map<std::string, std::string> variables;
  for (const char* name : {"XDG_STATE_HOME", "HOME"})
    if (const char* value = std::getenv(name)) variables[name] = value;
  return location(variables);
}

Failure RequestHistoryFile::read(const std::string& path, RequestHistory& history) {
  std::error_code missing;
  if (!fs::exists(path, missing)) return {};
  // A named pipe in its place would hold the start of the program until something wrote to it.
  if (const std::string why = RegularFile::whyNot(path); !why.empty())
    return Failure("cannot read the request history '" + path + "': " + why);
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  if (!file) return Failure("cannot read the request history '" + path + "'");
  history.readFileText(text.str());
  return {};
}

Failure RequestHistoryFile::write(const std::string& path, const RequestHistory& history) {
  const Failure failed("cannot write the request history '" + path + "'");
  const fs::path folder = fs::path(path).parent_path();
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    if (!fs::create_directories(folder, error)) return failed;
    // A history may hold what a person typed: the folder is theirs alone.
    fs::permissions(folder, fs::perms::owner_all, error);
  }
  AtomicFile file(path);
  if (!file.isOpen()) return failed;
  file.stream() << history.fileText();
  if (!file.commit()) return failed;
  return {};
}

} // namespace kanvo
