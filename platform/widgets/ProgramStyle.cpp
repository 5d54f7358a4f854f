#include "platform/widgets/ProgramStyle.h"

#include "platform/widgets/DeferredIcon.h"

#include <QGroupBox>
#include <QImageReader>
#include <QPainter>
#include <QStyleOption>
#include <qdrawutil.h>

namespace kanvo {

namespace {

// What the Fusion style draws a group box's frame from, and the space above it.
const char* const fusionFrameFile =
    ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png";
constexpr int fusionFrameTopMargin = 3;

// \p file read as a PNG by the toolkit's own reader, no plugin asked.
QPixmap pngFile(const QString& file) {
  QImageReader reader(file, "png");
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}

} // namespace

ProgramStyle::ProgramStyle(QStyle* base) : QProxyStyle(base) {}

QIcon ProgramStyle::standardIcon(StandardPixmap which, const QStyleOption* option,
                                 const QWidget* widget) const {
  // An option may change the icon (its direction); only the plain request waits.
  if (!deferred(which) || option != nullptr)
    return QProxyStyle::standardIcon(which, option, widget);
  return QIcon(new DeferredIcon(baseStyle(), which));
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
  if (element == PE_FrameGroupBox && option != nullptr && painter != nullptr &&
      drawGroupBoxFrame(*option, *painter, widget))
    return;
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

bool ProgramStyle::deferred(StandardPixmap which) {
  return which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton;
}

bool ProgramStyle::drawGroupBoxFrame(const QStyleOption& option, QPainter& painter,
                                     const QWidget* widget) const {
  if (baseStyle()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0) return false;
  if (!groupBoxFrame) groupBoxFrame = pngFile(QString::fromLatin1(fusionFrameFile));
  if (groupBoxFrame->isNull()) return false;
  // Fusion leaves room for the title above the frame, less for a box with neither title nor
  // check box.
  const auto* box = qobject_cast<const QGroupBox*>(widget);
  const bool bare = box != nullptr && !box->isCheckable() && box->title().isEmpty();
  const int top =
      bare ? fusionFrameTopMargin
           : qMax(pixelMetric(PM_ExclusiveIndicatorHeight), option.fontMetrics.height()) +
                 fusionFrameTopMargin;
  qDrawBorderPixmap(&painter, option.rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6),
                    *groupBoxFrame);
  return true;
}

} // namespace kanvo
