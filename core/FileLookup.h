#pragma once

#include <string>
#include <vector>

namespace kanvo {

// FileLookup finds the files the program reads by a relative name: the demonstrations' scripts
// and image and the help files. Such a name is looked up in the working folder, then in the
// folder the program started in (a file dialog leaves the folder it chose current, so the
// working folder may have moved since), then in the installed data folder: share/kanvo/ beside
// the bin/ folder the program runs from. The first folder that holds something of that name
// wins. An absolute name is taken as it stands, so a path a person chose in a file dialog is
// never looked up anywhere else. FileLookup only finds: it opens nothing, and it has no part in
// where files are written.
class FileLookup {
public:
  /// The folders a relative name is looked up in, in their order; a folder that cannot be
  /// known (the working folder was removed) is left out.
  [[nodiscard]] static std::vector<std::string> folders();
  /// The path under which \p name is found; "" when it is found nowhere or is empty.
  [[nodiscard]] static std::string find(const std::string& name);
  /// The path to open for \p name: the one found, else \p name itself, after one line on the
  /// standard error stream that says where a relative name was looked for (the caller then
  /// meets the missing file as it always has).
  [[nodiscard]] static std::string resolve(const std::string& name);
  /// The folders a relative name is looked up in, as a text: "a, b or c".
  [[nodiscard]] static std::string placesText();
  /// The folder the program started in, as it was before anything could move it.
  [[nodiscard]] static const std::string& startFolder();
  /// The installed data folder, share/kanvo/ beside the program's bin/ folder; "" when the
  /// program's own place cannot be known.
  [[nodiscard]] static std::string dataFolder();
};

} // namespace kanvo
