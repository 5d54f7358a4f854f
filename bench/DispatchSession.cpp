/*
 * Moves the process into a fresh scratch directory, then attaches a new engine to the shared
 * administrator before selecting the application.
 */
#include "bench/DispatchSession.h"

#include "client/ApplAdmin.h"
#include "platform/recorder/Recorder.h"

#include <cstdlib>
#include <system_error>

namespace kanvo {

DispatchSession::DispatchSession(int application) {
  char pattern[] = "/tmp/kanvo_bench_dispatch.XXXXXX";
  if (mkdtemp(pattern) == nullptr) std::abort();
  directory = pattern;
  std::filesystem::current_path(directory);
  engine = std::make_unique<KVIfc>();
  theAdmin->attach(engine.get());
  theAdmin->selectAppl(application);
  Recorder::setRecording(false);
}

DispatchSession::~DispatchSession() {
  // The administrator must drop its pointer before the engine member is destroyed after this body.
  theAdmin->engine = nullptr;
  Recorder::reset();
  std::error_code ignored;
  std::filesystem::remove_all(directory, ignored);
}

std::vector<std::string> DispatchSession::responses(int64_t count) {
  std::vector<std::string> lines;
  // A count of 3 gives "move", "1j4", "move"; zero gives none.
  for (int64_t i = 0; i < count; ++i)
    lines.push_back(i % 2 == 0 ? "move" : std::to_string(i) + "j4");
  return lines;
}

} // namespace kanvo
