/*
 * Proposes a full path built from a remembered folder and the suggested name, then reports an
 * accepted choice back to FileDialogFolders.
 */
#include "platform/framework/SaveDialog.h"

#include "platform/framework/FileDialogFolders.h"

#include <QFileDialog>

#include <filesystem>

namespace kanvo {

QString SaveDialog::ask(QWidget* parent, const QString& title, const QString& name,
                        const QString& filter, QString* chosenFilter) {
  const std::string wanted = name.toStdString();
  // Only the last component of the name is joined to the folder: "a/b.txt" contributes "b.txt".
  const QString proposed =
      QString::fromStdString((std::filesystem::path(FileDialogFolders::savingFolder(wanted)) /
                              std::filesystem::path(wanted).filename())
                                 .string());
  const QString path = QFileDialog::getSaveFileName(parent, title, proposed, filter, chosenFilter);
  // A cancelled dialog reports no folder.
  if (!path.isEmpty()) FileDialogFolders::chosen(false, path.toStdString());
  return path;
}

} // namespace kanvo
