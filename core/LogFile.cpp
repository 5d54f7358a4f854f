#include "core/LogFile.h"

#include "core/Warning.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// The folder whose logs could not be written was named already: one line says it for all of
// them.
std::string& folderReported() {
  static std::string folder;
  return folder;
}

void reportUnwritable(const std::string& name, int error) {
  std::error_code ignored;
  const std::filesystem::path path = std::filesystem::absolute(name, ignored);
  const std::string folder = path.parent_path().string();
  if (folderReported() == folder) return;
  folderReported() = folder;
  kanvo::Warning() << "cannot write " << path.filename().string() << " in " << folder << " ("
                   << std::generic_category().message(error) << "); running on without the log";
}

// Every log of the run, so that a file about to be written can be told from their files.
std::vector<const LogFile*>& everyLog() {
  static std::vector<const LogFile*> logs;
  return logs;
}

} // namespace

LogFile::LogFile(std::string path, std::ios::openmode mode)
    : name(std::move(path)), openMode(mode) {
  std::ios::rdbuf(&firstWrite);
  everyLog().push_back(this);
}

LogFile::~LogFile() {
  std::erase(everyLog(), this);
  // The buffer in use is a member, gone before the base class is: nothing that runs after
  // this may reach it, so the stream is left with the file's own buffer.
  std::ios::rdbuf(std::ofstream::rdbuf());
}

void LogFile::open(const std::string& path, std::ios::openmode mode) {
  firstWrite.pending = false;
  std::ofstream::open(path, mode);
  name = path;
  opened();
}

void LogFile::close() {
  firstWrite.pending = false;
  std::ofstream::close();
  device = inode = 0;
}

void LogFile::opened() {
  struct stat info {};
  const bool open = std::ofstream::is_open() && stat(name.c_str(), &info) == 0;
  device = open ? info.st_dev : 0;
  inode = open ? info.st_ino : 0;
}

bool LogFile::isOpenLog(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return false;
  return std::any_of(everyLog().begin(), everyLog().end(), [&info](const LogFile* log) {
    return log->inode != 0 && log->device == info.st_dev && log->inode == info.st_ino;
  });
}

bool LogFile::is_open() const { return firstWrite.pending || std::ofstream::is_open(); }

void LogFile::begin() {
  if (firstWrite.pending) (void)firstWrite.file();
}

std::filebuf* LogFile::FirstWrite::file() {
  std::filebuf* const opened = owner.std::ofstream::rdbuf();
  if (opened->is_open()) {
    pending = false;
    return opened;
  }
  if (!pending) return nullptr;
  pending = false;
  errno = 0;
  if (opened->open(owner.name, owner.openMode | std::ios::out) != nullptr) {
    owner.opened();
    return opened;
  }
  reportUnwritable(owner.name, errno != 0 ? errno : EACCES);
  return nullptr;
}

LogFile::FirstWrite::int_type LogFile::FirstWrite::overflow(int_type c) {
  std::filebuf* const target = file();
  if (target == nullptr) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  return target->sputc(traits_type::to_char_type(c));
}

std::streamsize LogFile::FirstWrite::xsputn(const char* text, std::streamsize count) {
  std::filebuf* const target = file();
  return target == nullptr ? 0 : target->sputn(text, count);
}

int LogFile::FirstWrite::sync() {
  // Nothing written yet: there is nothing to flush and no file to make.
  if (pending && !owner.std::ofstream::is_open()) return 0;
  std::filebuf* const target = file();
  return target == nullptr ? -1 : target->pubsync();
}

LogFile::FirstWrite::pos_type LogFile::FirstWrite::seekoff(off_type offset,
                                                           std::ios::seekdir direction,
                                                           std::ios::openmode which) {
  const bool onlyAsking = offset == 0 && direction == std::ios::cur;
  if (onlyAsking && pending && !owner.std::ofstream::is_open() &&
      (owner.openMode & std::ios::trunc))
    return pos_type(0);
  std::filebuf* const target = file();
  return target == nullptr ? pos_type(off_type(-1)) : target->pubseekoff(offset, direction, which);
}

LogFile::FirstWrite::pos_type LogFile::FirstWrite::seekpos(pos_type position,
                                                           std::ios::openmode which) {
  std::filebuf* const target = file();
  return target == nullptr ? pos_type(off_type(-1)) : target->pubseekpos(position, which);
}
