/*
 * Checks the line PictureHints::of() makes from the clicks, drags, keys and locators that the
 * visible sub-pictures answer to. Requests run through an Interpreter build each picture, and a
 * row must run without errors before its hint is compared.
 */
#include "platform/engine/model/PictureHints.h"
#include "platform/engine/model/Interpreter.h"
#include "platform/engine/model/Picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kanvo;

TEST(PictureHints, SayWhatThePictureAnswersInPictureOrder) {
  struct Row {
    const char* name;
    const char* request;
    const char* hint;
  };
  // pivot has both drag and det on but gets only the drag entry. In the last row f comes first in
  // the picture, yet its locator is named after the click on b.
  const Row rows[] = {
      {"nothing to try", "root link a; a circle 5;", ""},
      {"a locator", "root link frame; frame locate 0, window 7j13;", "Try: click anywhere (frame)"},
      {"keys", "root +link open save; open key \"oO\"; save key \"sS\";",
       "Try: press o or O (open) \u00b7 press s or S (save)"},
      {"three keys", "k key \"abc\";", "Try: press a, b or c (k)"},
      {"drag and click", "root link oscar pivot; oscar det on; pivot drag on, det on;",
       "Try: click oscar \u00b7 drag pivot"},
      {"hidden parts answer nothing", "oscar det on, vis off; spot locate 0, vis off;", ""},
      {"a hidden draggable part is not hinted", "pivot drag on, det on, vis off;", ""},
      {"the locator comes last", "f locate 0; b det on;", "Try: click b \u00b7 click anywhere (f)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Picture picture;
    Interpreter interpreter(picture);
    std::vector<std::string> results;
    interpreter.run(row.request, results, true);
    ASSERT_TRUE(results.empty()) << results.front();
    EXPECT_EQ(PictureHints::of(picture), row.hint);
  }
}

TEST(PictureHints, ALongListEndsInAnEllipsis) {
  Picture picture;
  Interpreter interpreter(picture);
  std::vector<std::string> results;
  interpreter.run("a det on; b det on; c det on; d det on;", results, true);
  // With a limit of 2, four clickable parts give two entries and the ellipsis; a limit of 4 is
  // just enough, so nothing is cut.
  EXPECT_EQ(PictureHints::of(picture, 2), "Try: click a \u00b7 click b \u00b7 \u2026");
  EXPECT_EQ(PictureHints::of(picture, 4),
            "Try: click a \u00b7 click b \u00b7 click c \u00b7 click d");
}
