#include "platform/engine/canvas/ImageStore.h"
#include "tests/engine/canvas/CanvasFixture.h"
#include "tests/support/NamedPipe.h"

using namespace kanvo;

namespace {

using ImageStoreTest = CanvasFixture;

} // namespace

// An image is read only from a regular file: a named pipe in its place is refused as any file
// that is no image, and not opened (it would hold the canvas until something wrote to it).
TEST_F(ImageStoreTest, AnImageThatIsANamedPipeIsRefusedUnopened) {
  const NamedPipe pipe("Cat3.bmp");
  ImageStore images;
  EXPECT_EQ(images.load("Cat3.bmp").what(), "cannot load image 'Cat3.bmp'");
  EXPECT_EQ(images.load("/dev/zero").what(), "cannot load image '/dev/zero'");
  EXPECT_FALSE(pipe.rescued());
  EXPECT_TRUE(images.names().empty());
}
