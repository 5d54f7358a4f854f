#pragma once

#include <map>
#include <string>
#include <vector>

namespace kanvo {

// Subprocess runs a program to its end in a working directory of the test's choosing, with
// extra environment variables, and collects its exit status and both output streams. A run
// that outlives its guard is killed, so a hanging program fails its test instead of stalling
// the suite; the guard is a safety net, not a measurement.
class Subprocess {
public:
  /// What a finished run left behind.
  struct Outcome {
    int exitCode = -1;   ///< the exit status, or -1 when the program was killed by a signal
    int signal = 0;      ///< the signal that ended it, 0 for a normal exit
    std::string output;  ///< its standard output
    std::string errors;  ///< its standard error
    bool killed = false; ///< true when the guard had to stop it
  };

  /// Runs \p argv (argv[0] is the program's path) in \p directory with \p environment added.
  static Outcome run(const std::vector<std::string>& argv, const std::string& directory,
                     const std::map<std::string, std::string>& environment = {},
                     int guardSeconds = 120);
};

} // namespace kanvo
