// The icon files of the desktop entry are the program's own icon resource: the same pixels at
// 32 x 32, each pixel a 4 x 4 square at 128 x 128, transparent where the resource's mask is.
#include "manager/ManagerResources.h"
#include "platform/framework/IconHandle.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace kanvo;

TEST(DesktopIconTest, TheFilesAreTheProgramsIconResource) {
  const QImage resource = IconHandle::picture(programIcon());
  for (const int scale : {1, 4}) {
    const std::string file =
        std::string(KANVO_SOURCE_DIR) + "/desktop/kanvo-" + std::to_string(32 * scale) + ".png";
    SCOPED_TRACE(file);
    const QImage shipped =
        QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shipped.width(), 32 * scale);
    ASSERT_EQ(shipped.height(), 32 * scale);
    int differing = 0;
    for (int y = 0; y < shipped.height(); ++y)
      for (int x = 0; x < shipped.width(); ++x) {
        const QRgb want = resource.pixel(x / scale, y / scale);
        const QRgb have = shipped.pixel(x, y);
        // A transparent pixel's colour is nobody's business.
        const bool same = qAlpha(want) == 0 ? qAlpha(have) == 0 : have == want;
        differing += same ? 0 : 1;
      }
    EXPECT_EQ(differing, 0);
  }
}
