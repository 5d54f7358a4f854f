#pragma once

#include "client/Appl.h"

#include <vector>

namespace kanvo {

/// What one Python file made while it loaded: its applications, in the order made (the kit's
/// objects, owned by the file's module from now on). Its methods belong to them.
struct MadeByFile {
  std::vector<Appl*> applications;
};

} // namespace kanvo
