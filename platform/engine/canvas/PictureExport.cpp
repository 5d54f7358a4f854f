#include "platform/engine/canvas/PictureExport.h"

#include "core/AtomicFile.h"
#include "core/ScriptHeader.h"
#include "platform/engine/canvas/CanvasView.h"
#include "platform/engine/canvas/KVIfcImpl.h"
#include "platform/engine/canvas/SvgWriterModule.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>

#include <sstream>

namespace kanvo {

namespace {

Failure svgOf(const CanvasView& view, QByteArray& out) {
  const SvgPicture picture{.size = view.size(),
                           .title = QStringLiteral("Kanvo picture"),
                           .draw = [&view](QPainter& painter) { view.paintPicture(painter); }};
  return SvgWriterModule::write(picture, out);
}

// A script file as the client's scripts are: its header line, then the statements as Save
// writes them.
Failure scriptOf(const CanvasView& view, QByteArray& out) {
  std::ostringstream text;
  text << scriptHeader << '\n';
  view.source().save(text);
  if (!text) return Failure("the picture could not be drawn");
  const std::string bytes = std::move(text).str();
  out = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
  return {};
}

// The forms the program writes itself, by extension. Every other extension is a bitmap form
// of Qt's image writer, or refused.
struct OwnForm {
  const char* extension;
  Failure (*encode)(const CanvasView& view, QByteArray& out);
};

const OwnForm ownForms[] = {
    {"svg", svgOf},
    {"kvs", scriptOf},
};

const OwnForm* ownForm(const QString& extension) {
  for (const OwnForm& form : ownForms)
    if (extension.compare(QLatin1String(form.extension), Qt::CaseInsensitive) == 0) return &form;
  return nullptr;
}

// The name Qt's image writer knows the bitmap form \p extension by, or empty.
QByteArray bitmapForm(const QString& extension) {
  const QByteArray wanted = extension.toLower().toLatin1();
  return QImageWriter::supportedImageFormats().contains(wanted) ? wanted : QByteArray();
}

bool bitmapOf(const QImage& image, const QByteArray& format, QByteArray& out) {
  QBuffer buffer(&out);
  if (!buffer.open(QIODevice::WriteOnly)) return false;
  QImageWriter writer(&buffer, format);
  return writer.write(image);
}

// The extensions of every form it writes, as a person types them: ".bmp, .jpg, ..., .svg".
std::string formsText() {
  QStringList forms;
  for (const OwnForm& form : ownForms) forms << QLatin1String(form.extension);
  for (const QByteArray& format : QImageWriter::supportedImageFormats())
    forms << QString::fromLatin1(format).toLower();
  forms.removeDuplicates();
  forms.sort();
  return "." + forms.join(", .").toStdString();
}

Failure written(const QString& path, const QByteArray& bytes) {
  return AtomicFile::write(path.toStdString(), std::string_view(bytes.constData(), bytes.size()));
}

} // namespace

bool PictureExport::knows(const QString& extension) {
  return ownForm(extension) != nullptr || !bitmapForm(extension).isEmpty();
}

Failure PictureExport::write(const CanvasView& view, const QString& path) {
  const std::string refused = "cannot export the picture to '" + path.toStdString() + "': ";
  const QString extension = QFileInfo(path).suffix();
  QByteArray bytes;
  if (const OwnForm* form = ownForm(extension)) {
    if (Failure failed = form->encode(view, bytes)) return Failure(refused + failed.what());
  } else if (const QByteArray format = bitmapForm(extension); !format.isEmpty()) {
    if (!bitmapOf(view.render(view.devicePixelRatioF()), format, bytes))
      return Failure(refused + "the picture could not be encoded");
  } else {
    // The person learns what would have worked, not only what did not.
    return Failure(refused +
                   (extension.isEmpty()
                        ? std::string("the name has no extension")
                        : "'." + extension.toStdString() + "' is no picture form it can write") +
                   "; it writes " + formsText());
  }
  if (Failure failed = written(path, bytes)) return Failure(refused + failed.what());
  return {};
}

Failure PictureExport::writeImage(const QImage& image, const QString& path,
                                  const QByteArray& format) {
  QByteArray bytes;
  if (!bitmapOf(image, format, bytes)) return Failure("the picture could not be encoded");
  return written(path, bytes);
}

} // namespace kanvo
