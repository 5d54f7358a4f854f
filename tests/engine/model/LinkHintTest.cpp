/*
 * Builds pictures from request texts and checks the hint LinkHint::of() gives about sub-pictures
 * that draw something but cannot be reached from root through links. An empty hint means there is
 * nothing to say.
 */
#include "platform/engine/model/LinkHint.h"
#include "platform/engine/model/Interpreter.h"
#include "platform/engine/model/Picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kanvo;

TEST(LinkHint, NamesWhatDrawsButHangsNowhereBelowRootAndHowToShowIt) {
  struct Row {
    const char* name;
    const char* request;
    const char* hint;
  };
  // In the cycle row a and b reach each other but not root, and only b is named because a draws
  // nothing. With eight loose boxes, six are named, the other two are just counted, and the
  // proposed command links the same six.
  const Row rows[] = {
      {"an empty picture", "", ""},
      {"a circle not linked", "sun circle 15;",
       "sun draws but is not linked into root: root +link sun; shows it"},
      {"linked", "root +link sun; sun circle 15;", ""},
      {"linked through another", "root link house; house link roof; roof box 5;", ""},
      {"a part that draws nothing", "sun pos 3j4, colour red;", ""},
      {"root itself", "root text \"hello\";", ""},
      {"a chain that never reaches root", "a link b; b figure 0 10j10; a circle 2;",
       "a, b draw but are not linked into root: root +link a b; shows them"},
      {"a cycle beside root", "a link b; b link a; b text \"x\";",
       "b draws but is not linked into root: root +link b; shows it"},
      {"every primitive counts",
       "f figure 0 1j1; c circle 1; x box 1; t text \"t\"; u text2 \"u\"; s spline 5 0 0;",
       "f, c, x, t, u, s draw but are not linked into root: root +link f c x t u s; shows them"},
      {"more than six", "a box 1; b box 1; c box 1; d box 1; e box 1; f box 1; g box 1; h box 1;",
       "a, b, c, d, e, f and 2 more draw but are not linked into root: root +link a b c d e f; "
       "shows them"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Picture picture;
    Interpreter interpreter(picture);
    std::vector<std::string> results;
    interpreter.run(row.request, results, true);
    // The message is evaluated only if the check fails, so front() is not called on an empty
    // vector.
    ASSERT_TRUE(results.empty()) << results.front();
    EXPECT_EQ(LinkHint::of(picture), row.hint);
  }
}
