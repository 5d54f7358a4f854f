/*
 * Checks which parts of a drawn picture are offered to a person for clicking, dragging or
 * locating, in what order and with what text, and that the pixel given for each leads back to it.
 * Requests in the drawing language are run into a Picture, a Scene is built from it, and
 * InteractiveParts reads that scene through one fixed view. The first test compares the list as
 * short strings; the second sends each click point back through the scene's own hit test.
 */
#include "platform/engine/model/InteractiveParts.h"

#include "platform/engine/model/ClickPoint.h"
#include "platform/engine/model/Interpreter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kanvo;

namespace {

// A 400 x 400 canvas: two pixels a unit, the root origin at pixel (200, 200).
const ViewMapping view = ViewMapping::fit(400, 400);

// Builds a fresh picture for each request, so cases cannot affect each other. An interpreter error
// shows up as a line in results and is reported with the request, instead of passing for a missing
// part.
std::vector<InteractivePart> partsOf(const std::string& request, const std::string& locator = {}) {
  Picture picture;
  Interpreter interpreter{picture};
  std::vector<std::string> results;
  interpreter.run(request, results);
  EXPECT_EQ(results, std::vector<std::string>{}) << request;
  // The canvas size has to agree with the one the view was fitted to, as it decides which parts
  // lie outside.
  return InteractiveParts::of(Scene::build(picture), view, 400, 400, locator);
}

// One part as a row reads it: its name, what it offers and the text it shows.
std::string described(const InteractivePart& p) {
  // The words are added in a fixed order, so a part with both det and drag on reads "b click
  // drag", and a part with no text gets no quotes.
  std::string text = p.name;
  if (p.clickable) text += " click";
  if (p.draggable) text += " drag";
  if (p.locator) text += " locate";
  if (!p.text.empty()) text += " '" + p.text + "'";
  return text;
}

} // namespace

TEST(InteractiveParts, ListsWhatAPersonCanClickOrDragInPictureOrder) {
  struct Case {
    const char* name;
    const char* request;
    const char* locator;
    std::vector<std::string> parts;
  };
  // Two of the rows traced: "root link b a" draws b first, so b is listed first despite its name.
  // A part at pos 300j0 lands at pixel x 200 + 2 * 300 = 800, far beyond the 400 wide canvas, and
  // is left out.
  const Case cases[] = {
      {.name = "in the order they are drawn, whatever their names",
       .request = "root link b a; a box 5j5, det on, pos 40j0; b circle 4, drag on",
       .locator = "",
       .parts = {"b drag", "a click"}},
      {.name = "plain drawings are no parts",
       .request = "root link a b; a box 5j5; b box 5j5, det on, drag on, pos 30j30",
       .locator = "",
       .parts = {"b click drag"}},
      {.name = "a hidden part is not listed, nor what is drawn nowhere",
       .request = "root link a; a box 5j5, det on, vis off; b box 5j5, det on",
       .locator = "",
       .parts = {}},
      {.name = "a part drawn twice is listed once",
       .request = "root link g h; g link a, pos -50j0; h link a, pos 50j0; a box 5j5, det on",
       .locator = "",
       .parts = {"a click"}},
      {.name = "a part outside the canvas is not listed",
       .request = "root link a b; a box 5j5, det on, pos 300j0; b box 5j5, det on",
       .locator = "",
       .parts = {"b click"}},
      {.name = "its own text, else the text drawn inside it, else its label",
       .request = "root link a b c; a box 5j5, det on, text \"Go\", pos -60j0; "
                  "b box 5j5, det on, link cap; cap text \"Stop\"; "
                  "c box 5j5, drag on, name knob, pos 60j0",
       .locator = "",
       .parts = {"a click 'Go'", "b click 'Stop'", "c drag 'knob'"}},
      {.name = "the text of a part inside is that part's own",
       .request = "root link a; a box 30j30, det on, link b; b box 5j5, det on, text \"In\"",
       .locator = "",
       .parts = {"a click", "b click 'In'"}},
      {.name = "the locator where it is drawn",
       .request = "root link a f; a box 5j5, det on, pos -60j0; f box 8j8, locate 0, pos 20j20",
       .locator = "f",
       .parts = {"a click", "f locate"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> seen;
    for (const InteractivePart& part : partsOf(c.request, c.locator))
      seen.push_back(described(part));
    EXPECT_EQ(seen, c.parts);
  }
}

TEST(InteractiveParts, AClickAtAPartsPointReachesThatPart) {
  // b lies over a's centre: a's point is where b does not cover it.
  Picture picture;
  Interpreter interpreter{picture};
  std::vector<std::string> results;
  interpreter.run("root link a b f; a box 10j10, det on; b box 4j4, det on; "
                  "f box 3j3, locate 0, pos 50j-30",
                  results);
  const Scene scene = Scene::build(picture);
  const auto parts = InteractiveParts::of(scene, view, 400, 400, "f");
  // Fatal on purpose: with an empty list the loop below would check nothing and still pass.
  ASSERT_EQ(parts.size(), 3u);
  for (const InteractivePart& part : parts) {
    SCOPED_TRACE(part.name);
    // f is at 50j-30, so x is 200 + 2 * 50 = 300 and y is 200 + 2 * 30 = 260: units count upwards,
    // pixels downwards. It has neither det nor drag on, so the hit test below is not asked about
    // it.
    if (part.locator) {
      // The locator's origin.
      EXPECT_DOUBLE_EQ(part.clickPixel.x, 300);
      EXPECT_DOUBLE_EQ(part.clickPixel.y, 260);
      continue;
    }
    // Goes the way back from pixel to root units. The pick tolerance is given in pixels, so it is
    // divided by the scale to be in the same units as the point.
    const int target =
        scene.hitTarget(view.toRoot(part.clickPixel), ClickPoint::pickPixels / view.scale);
    EXPECT_EQ(target, part.node);
    // The node is an index into the scene's nodes, and has to lead to the part of the same name.
    EXPECT_EQ(scene.nodes()[static_cast<size_t>(part.node)].part->name, part.name);
  }
  // Parts stand in drawing order a, b, f, which puts b at 1. root is in the picture but is no
  // interactive part, so the answer is -1.
  EXPECT_EQ(InteractiveParts::indexOf(parts, "b"), 1);
  EXPECT_EQ(InteractiveParts::indexOf(parts, "root"), -1);
}
