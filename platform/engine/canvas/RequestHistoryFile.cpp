#include "platform/engine/canvas/RequestHistoryFile.h"

#include "core/AtomicFile.h"
#include "core/RegularFile.h"
#include "core/StateFolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace kanvo {

namespace {

const char* variable(const std::map<std::string, std::string>& variables, const char* name) {
  const auto found = variables.find(name);
  return found == variables.end() ? nullptr : found->second.c_str();
}

std::string historyIn(const std::string& stateFolder) {
  return stateFolder.empty() ? stateFolder : (fs::path(stateFolder) / "history").string();
}

} // namespace

std::string RequestHistoryFile::location(const std::map<std::string, std::string>& variables) {
  return historyIn(
      StateFolder::path(variable(variables, "XDG_STATE_HOME"), variable(variables, "HOME")));
}

std::string RequestHistoryFile::location() { return historyIn(StateFolder::path()); }

Failure RequestHistoryFile::read(const std::string& path, RequestHistory& history) {
  std::error_code missing;
  if (!fs::exists(path, missing)) return {};
  // A named pipe in its place would hold the start of the program until something wrote to it.
  if (const Failure why = RegularFile::whyNot(path))
    return why.prefixed("cannot read the request history '" + path + "': ");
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
  if (file.commit()) return failed;
  return {};
}

} // namespace kanvo
