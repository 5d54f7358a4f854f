// The tesseract application against the recording engine. Its direction and stereo flag are
// static and never reset, so the run from the program's start is one sequence in one test;
// no other test sends it responses.

#include "tests/apps/ApplicationFixture.h"
#include "tests/apps/TesseractGeometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kanvo;

namespace {

const std::vector<std::string> startFigure = {
    "tess figure -2j-2k-1 0j-2k-1 0j0k-1 -2j0k-1 -2j-2k-1 /0j-2k1 2j-2k1 2j0k1 0j0k1 0j-2k1 ;",
    "tess +figure -2j-2k-1 0j-2k1/0j-2k-1 2j-2k1/0j0k-1 2j0k1/-2j0k-1 0j0k1/-2j0k-1 "
    "0j0k1/0j0k-1 2j0k1/0j2k-1 2j2k1/-2j2k-1 0j2k1/-2j-2k-1 -2j0k-1/0j-2k-1 0j0k-1/0j0k-1 "
    "0j2k-1/-2j0k-1 -2j2k-1/0j0k1 0j-2k1/2j0k1 2j-2k1/2j2k1 2j0k1/0j2k1 0j0k1/;",
    "tess2 figure -2j0k-1 0j0k-1 0j2k-1 -2j2k-1 -2j0k-1 /0j0k1 2j0k1 2j2k1 0j2k1 0j0k1 ;",
};

const char* const rotatedFirst =
    "tess figure -1.784j-2.177k-1.000 0.216j-2.177k-1.000 0.216j-0.177k-1.000 "
    "-1.784j-0.177k-1.000 -1.784j-2.177k-1.000 /0.177j-1.784k1.000 2.177j-1.784k1.000 "
    "2.177j0.216k1.000 0.177j0.216k1.000 0.177j-1.784k1.000 ;";

class TessApp : public ApplicationFixture {
protected:
  /// One response; the requests it queued.
  std::vector<std::string> send(const std::string& method, const std::string& argument = "") {
    Recorder::clearCalls();
    respond(method, argument);
    return requests();
  }

  /// Checks that \p sent ends in three figure requests whose segments are all tesseract edges
  /// for the direction (ux, uy).
  static void expectFigureFor(const std::vector<std::string>& sent, double ux, double uy) {
    ASSERT_GE(sent.size(), 3u);
    int segments = 0;
    for (size_t i = sent.size() - 3; i < sent.size(); ++i) {
      for (const auto& run : figureRuns(sent[i])) {
        for (size_t p = 0; p + 1 < run.size(); ++p, ++segments)
          EXPECT_GE(edgeKind(run[p], run[p + 1], ux, uy, 0.002), 0) << sent[i];
      }
    }
    EXPECT_EQ(segments, 32);
  }

  static std::vector<std::string> lastThree(const std::vector<std::string>& sent) {
    return sent.size() < 3 ? sent : std::vector<std::string>(sent.end() - 3, sent.end());
  }
};

TEST_F(TessApp, SessionFromTheStart) {
  writeFile("tessApp.kvs", "Kanvo script file\nhand det on;\n");
  select("tessApp");

  // The start direction (1, 0): the script's requests, then the figure.
  std::vector<std::string> expected = {"hand det on;"};
  expected.insert(expected.end(), startFigure.begin(), startFigure.end());
  EXPECT_EQ(send("init"), expected);

  // Rotate_4D always turns to the same direction, whatever it was before.
  const std::vector<std::string> rotated = send("Rotate_4D", "x");
  ASSERT_EQ(rotated.size(), 3u);
  EXPECT_EQ(rotated[0], rotatedFirst);
  expectFigureFor(rotated, 10 / std::sqrt(104.0), 2 / std::sqrt(104.0));
  EXPECT_EQ(send("Rotate_4D"), rotated);

  // pivot: the hand at ten times the point, the direction the point itself.
  const std::vector<std::string> pivoted = send("pivot", "3j4");
  ASSERT_EQ(pivoted.size(), 4u);
  EXPECT_EQ(pivoted[0], "hand figure 0 30j40;");
  EXPECT_EQ(pivoted[1].rfind("tess figure -0.800j-2.400k-1.000 1.200j-2.400k-1.000 ", 0), 0u)
      << pivoted[1];
  expectFigureFor(pivoted, 0.6, 0.8);
  EXPECT_EQ(send("Rotate_4D"), rotated);

  // trig turns by one step through pivot's three-decimal text, each step rounded anew.
  struct TrigChain {
    std::string start; // the pivot that sets the chain's first direction
    std::vector<std::string> hands;
  };
  const TrigChain chains[] = {
      {"1j0",
       {"hand figure 0 10j1;", "hand figure 0 9.850j1.990;", "hand figure 0 9.600j2.960;",
        "hand figure 0 9.260j3.900;"}},
      {"0j1", {"hand figure 0 -1j10;", "hand figure 0 -1.990j9.850;"}},
      {"-3j-4", {"hand figure 0 -5.200j-8.600;"}},
  };
  for (const TrigChain& chain : chains) {
    SCOPED_TRACE(chain.start);
    send("pivot", chain.start);
    for (const std::string& hand : chain.hands) {
      const std::vector<std::string> sent = send("trig", "ignored");
      ASSERT_EQ(sent.size(), 4u) << chain.start;
      EXPECT_EQ(sent[0], hand) << chain.start;
      EXPECT_TRUE(Recorder::argsOf("Query").empty());
    }
  }
  // Back at (1, 0) the figure is the start figure again, to the character.
  EXPECT_EQ(lastThree(send("pivot", "1j0")), startFigure);

  // A point without a direction moves the hand but keeps the direction: the figure of before.
  const std::vector<std::string> before = lastThree(send("pivot", "3j4"));
  for (const char* pointless : {"0j0", "0", "nothing"}) {
    const std::vector<std::string> sent = send("pivot", pointless);
    ASSERT_EQ(sent.size(), 4u) << pointless;
    EXPECT_EQ(sent[0], "hand figure 0 0j0;") << pointless;
    EXPECT_EQ(lastThree(sent), before) << pointless;
  }
  // ... and trig still turns from it.
  EXPECT_EQ(send("trig")[0], "hand figure 0 5.200j8.600;");

  // Animate: twenty posts, nothing queued.
  EXPECT_TRUE(send("Animate").empty());
  EXPECT_EQ(Recorder::argsOf("Post"), std::vector<std::string>(20, "-2j3 0.1"));

  // Stereo flips, starting from off.
  const std::vector<std::string> stereoOn = {"stereo state Stereo;", "tess persp 120 12;",
                                             "tess scale 5;"};
  const std::vector<std::string> stereoOff = {"stereo state noStereo;", "tess persp nil;",
                                              "tess scale 10;"};
  for (const auto* expectedStereo : {&stereoOn, &stereoOff, &stereoOn})
    EXPECT_EQ(send("Stereo"), *expectedStereo);

  // Neither the direction nor the stereo flag is reset by a change of application or by init.
  const std::vector<std::string> current = lastThree(send("pivot", "-1j2"));
  select("myApp");
  select("tessApp");
  expected = {"hand det on;"};
  expected.insert(expected.end(), current.begin(), current.end());
  EXPECT_EQ(send("init"), expected);
  EXPECT_EQ(send("Stereo"), stereoOff);
}

} // namespace
