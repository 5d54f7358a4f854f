// Fuzzes the way from a request to the pixels: arbitrary request text is interpreted, then the
// picture is painted on a small canvas (at one and at two device pixels per pixel) and
// hit-tested across it, as the canvas does on its next repaint and under the mouse. Numbers at
// the edges of what a statement accepts (huge scales, tiny tiles, overflowing transforms) must
// neither crash nor stop a paint; every input has a time limit of its own (two seconds unless
// -timeout is given), so a paint that takes long is a finding too.
#include "platform/engine/canvas/ImageStore.h"
#include "platform/engine/canvas/PictureRenderer.h"
#include "platform/engine/model/Interpreter.h"
#include "platform/engine/model/Picture.h"
#include "platform/engine/model/Scene.h"

#include "fuzz/FuzzCheck.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

using namespace kanvo;

namespace {

constexpr int width = 64, height = 48;

ImageStore* images = nullptr;

void paint(const Scene& scene, double devicePixelRatio) {
  QImage canvas(static_cast<int>(width * devicePixelRatio),
                static_cast<int>(height * devicePixelRatio), QImage::Format_ARGB32_Premultiplied);
  canvas.setDevicePixelRatio(devicePixelRatio);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  PictureRenderer::paint(painter, scene, *images, ViewMapping::fit(width, height));
}

void hitTest(const Scene& scene) {
  const ViewMapping view = ViewMapping::fit(width, height);
  const int nodes = static_cast<int>(scene.nodes().size());
  for (int y = 0; y < height; y += 6)
    for (int x = 0; x < width; x += 8) {
      const Vec2 at = view.toRoot({static_cast<double>(x), static_cast<double>(y)});
      const int hit = scene.hit(at, 4 / view.scale);
      const int target = scene.hitTarget(at, 4 / view.scale);
      fuzzCheck(hit >= -1 && hit < nodes, "hit test beyond the scene");
      fuzzCheck(target >= -1 && target < nodes, "hit target beyond the scene");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // A per-input time limit unless the command line names one.
  bool timed = false;
  for (int i = 1; i < *argc; ++i) timed = timed || std::strncmp((*argv)[i], "-timeout=", 9) == 0;
  if (!timed) {
    static std::vector<char*> args(*argv, *argv + *argc);
    static char limit[] = "-timeout=2";
    args.insert(args.begin() + 1, limit);
    args.push_back(nullptr);
    *argv = args.data();
    *argc += 1;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int qtArgc = 1;
  static char name[] = "kanvo_fuzz_picture";
  static char* qtArgv[] = {name, nullptr};
  new QGuiApplication(qtArgc, qtArgv);
  // One small image, so that "image" and "image2" statements have something to draw.
  images = new ImageStore;
  const QString file = QDir::temp().filePath("kanvo_fuzz_picture_img.png");
  QImage img(6, 4, QImage::Format_RGB32);
  img.fill(Qt::red);
  // Without the image the image statements only draw nothing; the fuzzing goes on.
  if (img.save(file)) (void)images->load(file.toStdString());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string_view request(reinterpret_cast<const char*>(data), size);
  Picture picture;
  Interpreter interpreter(picture);
  std::vector<std::string> results;
  interpreter.run(request, results);
  const Scene scene =
      Scene::build(picture, [](const std::string& name) { return images->size(name); });
  paint(scene, 1);
  paint(scene, 2);
  hitTest(scene);
  return 0;
}
