#pragma once

#include "core/Failure.h"
#include "platform/engine/svg/SvgPicture.h"

#include <QByteArray>

namespace kanvo {

// SvgWriterModule opens the export's SVG writer module on the first SVG export and keeps it
// open: from lib/kanvo/plugins/ beside the program's folder (as installed, and in the build
// tree, where the program lies one folder below the top), else where the build made it. It
// draws nothing itself; a module that cannot be opened is a failure with the loader's reason,
// given again at every later try.
class SvgWriterModule {
public:
  /// Writes \p picture as SVG into \p out through the module.
  [[nodiscard]] static Failure write(const SvgPicture& picture, QByteArray& out);
};

} // namespace kanvo
