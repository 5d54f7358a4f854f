#pragma once

#include "tests/support/ScratchDirectory.h"
#include "tests/support/Subprocess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace kanvo {

// KitFixture runs a runkanvo (the built one, or an installed one) in a scratch working
// directory, offscreen, with an events file of the test's own, and reads what the run left.
// The scratch directory is kept, and named in the failure, when a test fails.
class KitFixture : public ::testing::Test {
protected:
  KitFixture();
  ~KitFixture() override;

  /// Writes \p events (one event a line) to "run.events" in the working directory.
  std::filesystem::path writeEvents(const std::string& events) const;
  /// Runs \p program with \p arguments in the working directory, offscreen, with \p environment
  /// added.
  Subprocess::Outcome run(const std::string& program, const std::vector<std::string>& arguments,
                          const std::map<std::string, std::string>& environment = {}) const;
  /// Runs the built program.
  Subprocess::Outcome run(const std::vector<std::string>& arguments,
                          const std::map<std::string, std::string>& environment = {}) const {
    return run(KANVO_RUNKANVO, arguments, environment);
  }
  /// Makes the folder \p name under the scratch directory holding copies of the built test
  /// modules, each under its new file name (module name, file name).
  std::filesystem::path
  moduleFolder(const std::string& name,
               const std::vector<std::pair<std::string, std::string>>& modules) const;
  /// The built test module \p name.
  static std::filesystem::path builtModule(const std::string& name);
  /// client_log.txt of the working directory.
  std::string clientLog() const;
  /// The "Application begins" lines ("begins NAME") and the result lines of client log \p log,
  /// in order.
  static std::vector<std::string> begunAndResults(const std::string& log);
  /// The lines of \p text that contain \p part.
  static std::vector<std::string> linesWith(const std::string& text, const std::string& part);

  /// Runs \p program in the empty working directory through every demonstration, with openApp's
  /// file dialog choosing a script in another folder before the last ones, and expects each to
  /// have opened its script and image.
  void playEveryDemonstration(const std::string& program) const;

  /// The exit status, the signal and the guard of a run that must have ended normally.
  static void expectExit(const Subprocess::Outcome& run, int status);

  ScratchDirectory scratch;
  const std::filesystem::path& top = scratch.path();
  std::filesystem::path work;
};

} // namespace kanvo
