#pragma once

#include "client/KVIfc.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kanvo {

// DispatchSession is what the dispatch benchmarks pass through: the recording engine attached
// to the administrator with one application current, nothing recorded, and client_log.txt in a
// scratch directory of its own, which goes with it. It also makes their response lines: every
// other one names the method "move", the one after it is the point it is given. It measures
// nothing itself.
class DispatchSession {
public:
  /// Makes the current application the administrator's \p application th.
  explicit DispatchSession(int application);
  ~DispatchSession();
  DispatchSession(const DispatchSession&) = delete;
  DispatchSession& operator=(const DispatchSession&) = delete;

  /// \p count response lines: "move", a point, "move", ...
  static std::vector<std::string> responses(int64_t count);

  std::unique_ptr<KVIfc> engine;

private:
  std::filesystem::path directory;
};

} // namespace kanvo
