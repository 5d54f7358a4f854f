#pragma once

#include <filesystem>
#include <string>

namespace kanvo {

// ScratchDirectory is a fresh, empty directory under the system's temporary folder that lives
// as long as the object. It is made on construction (private to this user, mode 0700) and, when
// asked, becomes the working directory; on destruction the working directory that was current
// before goes back and the directory is removed with everything in it, unless it was kept. It
// does not follow later changes of the working directory: leaving always returns to where the
// object was made, whoever moved elsewhere meanwhile.
class ScratchDirectory {
public:
  /// Whether the new directory becomes the working directory while the object lives.
  enum class Enter { no, yes };

  /// Makes a directory named "kanvo_<label>.XXXXXX"; throws std::filesystem::filesystem_error
  /// when it cannot.
  explicit ScratchDirectory(const std::string& label, Enter enter = Enter::no);
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  /// The directory's absolute, canonical path (as the working directory reports it).
  const std::filesystem::path& path() const { return directory; }
  /// Leaves the directory and its files in place on destruction, for a look after a failure.
  void keep() { kept = true; }

  /// \p prefix, an underscore and the running test's name, fit for a label.
  static std::string labelForCurrentTest(const std::string& prefix);

private:
  std::filesystem::path directory;
  std::filesystem::path previous; ///< the working directory to go back to, empty if not entered
  bool kept = false;
};

} // namespace kanvo
