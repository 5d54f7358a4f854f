/*
 * Picks a dialog's starting folder: the one remembered by used wins, and the defaults count only
 * until then.
 */
#include "platform/engine/canvas/DialogFolders.h"

#include "core/FileLookup.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kanvo {

QString DialogFolders::forOpening() const {
  if (!last.isEmpty()) return last;
  const QString data = QString::fromStdString(FileLookup::dataFolder());
  return !data.isEmpty() && QFileInfo(data).isDir() ? data : QDir::currentPath();
}

QString DialogFolders::forSaving(const QString& name) const {
  const QString folder =
      !last.isEmpty() ? last : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QDir(folder.isEmpty() ? QDir::homePath() : folder).filePath(name);
}

void DialogFolders::used(const QString& path) {
  // "/a/b.txt" leaves "/a"; a relative path is resolved against the working folder now, and an
  // empty one changes nothing.
  if (!path.isEmpty()) last = QFileInfo(path).absolutePath();
}

} // namespace kanvo
