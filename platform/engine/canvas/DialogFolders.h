#pragma once

#include <QString>

namespace kanvo {

// DialogFolders is where the canvas's file dialogs for scripts and transcripts start: in the
// folder a file was last opened from or saved to, else the installed data folder (the working
// folder when there is none) for opening and the user's documents folder for saving. It keeps
// only that folder for the run; it shows no dialog.
class DialogFolders {
public:
  /// Where a dialog that opens a file starts.
  [[nodiscard]] QString forOpening() const;
  /// Where a dialog that saves \p name starts: that name in the folder for saving.
  [[nodiscard]] QString forSaving(const QString& name) const;
  /// \p path was opened or saved: its folder is the one used last.
  void used(const QString& path);

private:
  QString last;
};

} // namespace kanvo
