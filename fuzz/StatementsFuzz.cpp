// Fuzzes the engine's statement interpreter with arbitrary request text, then flattens the
// picture into a scene and hit-tests it, as the canvas would on its next repaint. What the
// picture recorded must read back: running the saved statements on a fresh picture gives no
// error and the same record, so a saved script opens again to the same picture.
#include "platform/engine/model/Interpreter.h"
#include "platform/engine/model/Picture.h"
#include "platform/engine/model/Scene.h"

#include "fuzz/FuzzCheck.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace kanvo;

namespace {

void drawOnce(const Picture& picture) {
  const Scene scene = Scene::build(picture);
  fuzzCheck(scene.nodes().size() <= Scene::maxNodes, "scene budget", "");
  for (size_t i = 0; i < scene.nodes().size(); ++i) (void)scene.outlines(static_cast<int>(i));
  (void)scene.hit({0, 0}, 2);
  (void)scene.hit({37.5, -12}, 2);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string_view request(reinterpret_cast<const char*>(data), size);
  Picture picture;
  Interpreter interpreter(picture);
  std::vector<std::string> results;
  interpreter.run(request, results);
  drawOnce(picture);

  std::string saved;
  for (const std::string& statement : picture.record) saved += statement + ";\n";
  Picture reopened;
  Interpreter again(reopened);
  std::vector<std::string> replayResults;
  again.run(saved, replayResults);
  for (const std::string& line : replayResults)
    fuzzCheck(line.rfind("Error: ", 0) != 0, "a saved statement fails to read back", line);
  fuzzCheck(reopened.record == picture.record, "the saved picture reads back differently", saved);
  return 0;
}
