#include "platform/engine/canvas/SvgWriterModule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

#include <string>

namespace kanvo {

namespace {

// The places a caller named, tried after the program's own folder.
QStringList& namedPlaces() {
  static QStringList files;
  return files;
}

// Where the module may lie, in the order tried.
QStringList places() {
  QStringList files;
  const QString besideProgram = QCoreApplication::applicationDirPath() +
                                QStringLiteral("/../lib/kanvo/plugins/") +
                                QString::fromLatin1(svgWriterFile);
  files << QFileInfo(besideProgram).absoluteFilePath();
  files << namedPlaces();
  return files;
}

struct Opened {
  SvgWriterEntry entry = nullptr;
  std::string why;
};

Opened open() {
  Opened opened;
  for (const QString& file : places()) {
    if (!QFileInfo::exists(file)) continue;
    QLibrary module(file);
    opened.entry = reinterpret_cast<SvgWriterEntry>(module.resolve(svgWriterEntry));
    if (opened.entry != nullptr) return opened;
    opened.why = module.errorString().toStdString();
  }
  if (opened.why.empty())
    opened.why = places().join(QStringLiteral(", ")).toStdString() + " missing";
  return opened;
}

} // namespace

void SvgWriterModule::lookAlsoIn(const std::string& file) {
  namedPlaces() << QString::fromStdString(file);
}

Failure SvgWriterModule::write(const SvgPicture& picture, QByteArray& out) {
  static const Opened opened = open();
  if (opened.entry == nullptr)
    return Failure("the program's SVG writer is missing (" + opened.why + ")");
  if (!opened.entry(picture, out)) return Failure("the picture could not be drawn");
  return {};
}

} // namespace kanvo
