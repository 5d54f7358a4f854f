#pragma once

#include "core/Failure.h"

#include "python/MadeByFile.h"

#include <string>

namespace kanvo {

// KanvoModule is the `kanvo` module that application files import. It mirrors the kit so that
// the guide's C++ examples translate line by line: Appl and Sub, sendRequest (also as
// Appl.sendRequest), addResult, queryResults, loadImage, postPoint (a point as a complex number
// or a pair), openScript, saveScript, traceQueues (read and set: it is the program's flag),
// queueLog (three read-only sequences of str) and clientLog.write; besides, a decorator
// `method` that registers the function below it. Texts cross as PythonText says. Applications
// and methods are made only while a file loads, and are recorded in that file's MadeByFile;
// made at any other time they are refused with RuntimeError, as no C++ module can make static
// objects later either. Called from a thread other than the program's, every function raises
// RuntimeError. The module holds no state of its own beyond that record.
class KanvoModule {
public:
  /// Makes `kanvo` importable; fails with the reason when it cannot.
  [[nodiscard]] static Failure install();
  /// Records what the loading file makes into \p made; null while no file loads.
  static void recordInto(MadeByFile* made);
};

} // namespace kanvo
