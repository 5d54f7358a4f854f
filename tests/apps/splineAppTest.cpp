// The spline application against the recording engine. Its state is static and never reset,
// so the whole run from the program's initial state is one sequence in one test, step by step;
// no other test sends it responses.

#include "tests/apps/ApplicationFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kanvo;

namespace {

using SplineApp = ApplicationFixture;

TEST_F(SplineApp, SequenceFromTheInitialState) {
  writeFile("splineApp.kvs", "Kanvo script file\ncubic det on;\n");
  struct Step {
    std::string response;
    std::string argument;
    std::vector<std::string> requests;
    std::string spline; // the parameters logged and sent; none when empty
  };
  const Step steps[] = {
      // The script's requests first, then the spline of the initial tangents.
      {"init", "", {"cubic det on;"}, "20 1j1k1 1j-1k1"},
      {"pick", "-15j10", {"tang1 figure -20 -15j10;"}, "20 0.900j1.800k0.000 1j-1k1"},
      {"pick", "25j-5", {"tang2 figure  20 25j-5;"}, "20 0.900j1.800k0.000 0.900j-0.900k0.000"},
      // Outside the end mode a pick does nothing at all.
      {"slider1", "", {}, ""},
      {"pick", "-1j1", {}, ""},
      {"therm",
       "35j0",
       {"thscale1 scale 3.500j1.000;"},
       "20 0.900j1.800k25.200 0.900j-0.900k25.200"},
      {"slider2", "", {}, ""},
      {"pick", "1j1", {}, ""},
      {"therm",
       "35j0",
       {"thscale2 scale 3.500j1.000;", "cubic tile 17.500;"},
       "20 0.900j1.800k25.200 0.900j-0.900k25.200"},
      {"therm",
       "4j9",
       {"thscale2 scale 0.400j1.000;", "cubic tile 2.000;"},
       "20 0.900j1.800k25.200 0.900j-0.900k25.200"},
      {"cubic", "", {}, ""},
      {"pick", "-1j1", {}, ""},
      // Back in the end mode the first scale takes the reading; whole numbers, no decimals.
      {"end", "", {}, ""},
      {"therm", "10j0", {"thscale1 scale 1j1;"}, "20 0.900j1.800k7.200 0.900j-0.900k7.200"},
      // A pick at x exactly 0 goes to the second tangent and uses the reading of before.
      {"pick", "0j10", {"tang2 figure  20 0j10;"}, "20 0.900j1.800k7.200 -3.600j1.800k7.200"},
      // The picked text is sent as it came, even when it is no point.
      {"pick", "here", {"tang2 figure  20 here;"}, "20 0.900j1.800k7.200 -3.600j0.000k7.200"},
      {"pick", "-20j0", {"tang1 figure -20 -20j0;"}, "20 0.000j0.000k7.200 -3.600j0.000k7.200"},
  };
  select("splineApp");
  for (const Step& step : steps) {
    SCOPED_TRACE(step.response);
    Recorder::clearCalls();
    LogCapture log;
    respond(step.response, step.argument);
    std::vector<std::string> expected = step.requests;
    std::vector<std::string> logged;
    if (!step.spline.empty()) {
      expected.push_back("cubic spline " + step.spline + ";");
      logged.push_back("Spline " + step.spline);
    }
    EXPECT_EQ(requests(), expected) << step.response << " " << step.argument;
    EXPECT_EQ(log.linesStartingWith("Spline "), logged) << step.response << " " << step.argument;
  }

  // The state outlives a change of application: init sends the spline as it was left, and
  // still does when its script cannot be read.
  std::filesystem::remove(folder / "splineApp.kvs");
  select("myApp");
  select("splineApp");
  respond("init");
  EXPECT_EQ(requests(),
            std::vector<std::string>{"cubic spline 20 0.000j0.000k7.200 -3.600j0.000k7.200;"});
  ASSERT_EQ(ScriptedUi::messages().size(), 1u);
  EXPECT_EQ(ScriptedUi::messages()[0].text, "File 'splineApp.kvs' is not a Kanvo input file");
}

} // namespace
