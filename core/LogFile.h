#pragma once

#include <fstream>
#include <string>

// LogFile is an output file stream that opens its file when the first text is written to it,
// so that a run which writes nothing (the usage text, a refused command line) leaves no file
// behind. When the file cannot be opened it says so in one line on the standard error stream
// (one line for all the logs of one folder) and drops every text written to it afterwards: the
// program runs on without it. Opened again with open(), it is an ordinary file stream, as it is
// after close(), when it opens nothing more by itself. It decides nothing about where the file
// is: a relative name is taken in the working folder of the moment of the first write.
class LogFile : public std::ofstream {
public:
  /// A log of \p path, opened in \p mode with the first text written to it.
  LogFile(std::string path, std::ios::openmode mode);
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;
  ~LogFile() override;

  /// Opens \p path now, as a file stream's open does; no later write opens anything else.
  void open(const std::string& path, std::ios::openmode mode = std::ios::out | std::ios::trunc);
  /// Closes the file; texts written afterwards are dropped until the next open().
  void close();
  /// True while the file is open or is still to be opened by the first write.
  [[nodiscard]] bool is_open() const;
  /// Makes the file now, as the first text would (emptying an old one when the mode says so):
  /// a run that goes on to do anything starts its log, even if it ends before its first line.
  /// A log already opened or closed is left as it is.
  void begin();
  /// True when \p path names, under whatever name or link, the file of a log that is open now:
  /// writing over it would take the log's file from under it.
  [[nodiscard]] static bool isOpenLog(const std::string& path);

private:
  /// Notes which file the log has open (its identity), once it opened one.
  void opened();
  // The stream writes through this buffer, which opens the file stream's own buffer when the
  // first text arrives and from then on hands everything on to it.
  class FirstWrite : public std::streambuf {
  public:
    explicit FirstWrite(LogFile& owner) : owner(owner) {}
    /// The file's buffer once open (opening it while still pending), or null when the log has
    /// no file.
    std::filebuf* file();
    bool pending = true;

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;
    // Positions are the file's: a seek opens the file as a write would, and the stream stays
    // good; asking where it stands before anything was written answers the empty start.
    pos_type seekoff(off_type offset, std::ios::seekdir direction,
                     std::ios::openmode which) override;
    pos_type seekpos(pos_type position, std::ios::openmode which) override;

  private:
    LogFile& owner;
  };

  std::string name;
  std::ios::openmode openMode;
  FirstWrite firstWrite{*this};
  unsigned long long device = 0; ///< the open file's device and inode, 0 while none is open
  unsigned long long inode = 0;
};
