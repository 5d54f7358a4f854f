#pragma once

#include <QString>

class QWidget;

namespace kanvo {

// SaveDialog asks for the file to write a thing to, as the program's own tools do (an export,
// the session log, a recording): the toolkit's save dialog, starting where FileDialogFolders
// says, and remembering the folder chosen for the next one. It asks; it writes nothing.
class SaveDialog {
public:
  /// The path chosen to save \p name in, with \p filter's forms offered ("" when cancelled);
  /// \p chosenFilter, when given, receives the form chosen.
  [[nodiscard]] static QString ask(QWidget* parent, const QString& title, const QString& name,
                                   const QString& filter, QString* chosenFilter = nullptr);
};

} // namespace kanvo
