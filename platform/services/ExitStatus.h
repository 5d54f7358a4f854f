#pragma once

namespace kanvo {

// ExitStatus carries a failure to the program's exit status from where it cannot be returned:
// the engine's event player runs inside the application's own start-up, whose result says
// only whether the toolkit's loop should run. The program's entry point ends with this status
// when the application itself ends with 0. It keeps the first failure and changes nothing else.
class ExitStatus {
public:
  /// Records that the program failed, to end with \p status (not 0) unless it failed before.
  static void fail(int status);
  /// The status recorded, 0 when nothing failed.
  [[nodiscard]] static int status();
  /// Forgets what was recorded (for tests).
  static void reset();
};

} // namespace kanvo
