#pragma once

#include <string>

namespace kanvo {

// FileDialogFolders decides where the program's file dialogs start, and remembers for the
// session where the person opened and saved. Opening starts in the folder last opened from,
// else in the data folder: the working folder, unless that is the program's hidden state folder
// (a start from the desktop menu), then the installed data folder. Saving proposes the folder
// last saved to, else the user's documents folder. A save never proposes the state folder, the
// installed data folder or a folder the user cannot write to: a proposed path in such a folder (a
// packaged script opened from the data folder) keeps its name and moves to the saving folder. It
// decides; it shows no dialog, and a folder it names is not made.
class FileDialogFolders {
public:
  /// The folder an open dialog starts in.
  [[nodiscard]] static std::string forOpening();
  /// The folder a save dialog starts in.
  [[nodiscard]] static std::string forSaving();
  /// The name a save dialog proposes for \p proposed (a bare name, or a path): as it stands
  /// when it is bare or its folder is one to save in, else its bare name.
  [[nodiscard]] static std::string savingName(const std::string& proposed);
  /// The folder a save dialog for \p proposed starts in: its own when it is one to save in,
  /// else forSaving().
  [[nodiscard]] static std::string savingFolder(const std::string& proposed);
  /// Remembers the folder of \p path, chosen in an open dialog (\p opened) or a save dialog.
  static void chosen(bool opened, const std::string& path);
  /// Forgets what was chosen, as at the start of a session.
  static void forget();
  /// True when \p folder is one to save in: there, writable, and neither the state folder nor
  /// the installed data folder.
  [[nodiscard]] static bool savesIn(const std::string& folder);
};

} // namespace kanvo
