#include "platform/engine/canvas/RequestHistoryFile.h"

#include "core/AtomicFile.h"
#include "core/RegularFile.h"
#include "core/StateFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

// The text of the history file \p path into \p text ("" when there is none yet); why it cannot
// be a history file otherwise. A symbolic link is not followed: the file it names is someone
// else's business.
Failure fileText(const std::string& path, std::string& text) {
  text.clear();
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0)
    return errno == ENOENT ? Failure() : Failure(std::strerror(errno));
  if (S_ISLNK(info.st_mode)) return Failure("a symbolic link, not a regular file");
  // A named pipe in its place would hold the start of the program until something wrote to it.
  if (const Failure why = RegularFile::whyUnreadable(path)) return why;
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  if (!file) return Failure(std::strerror(EIO));
  text = std::move(content).str();
  return {};
}

// Holds the lock of a folder while it lives, so that two programs writing one file of it take
// turns. A folder that cannot be locked is written without: a lost turn is no lost file.
class FolderLock {
public:
  explicit FolderLock(const std::string& folder)
      : fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd >= 0) (void)flock(fd, LOCK_EX);
  }
  ~FolderLock() {
    if (fd >= 0) close(fd);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

private:
  int fd;
};

} // namespace

std::string RequestHistoryFile::location(const std::map<std::string, std::string>& variables) {
  return historyIn(
      StateFolder::path(variable(variables, "XDG_STATE_HOME"), variable(variables, "HOME")));
}

std::string RequestHistoryFile::location() { return historyIn(StateFolder::path()); }

Failure RequestHistoryFile::read(const std::string& path, RequestHistory& history) {
  std::string text;
  if (const Failure why = fileText(path, text))
    return why.prefixed("cannot read the request history '" + path + "': ");
  history.readFileText(text);
  return {};
}

Failure RequestHistoryFile::add(const std::string& path, const std::vector<std::string>& requests) {
  const std::string unwritten = "cannot write the request history '" + path + "': ";
  const std::string folder = fs::path(path).parent_path().string();
  if (const Failure why = StateFolder::make(folder)) return why.prefixed(unwritten);
  const FolderLock turn(folder);
  std::string text;
  if (const Failure why = fileText(path, text)) return why.prefixed(unwritten);
  RequestHistory merged;
  merged.readFileText(text);
  for (const std::string& request : requests) (void)merged.add(request);
  AtomicFile file(path, AtomicFile::Access::ownerOnly);
  if (file.isOpen()) file.stream() << merged.fileText();
  return file.commit().prefixed(unwritten);
}

} // namespace kanvo
