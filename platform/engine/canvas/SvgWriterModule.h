#pragma once

#include "core/Failure.h"
#include "platform/engine/svg/SvgPicture.h"

#include <QByteArray>

#include <string>

namespace kanvo {

// SvgWriterModule opens the export's SVG writer module on the first SVG export and keeps it
// open: from lib/kanvo/plugins/ beside the program's folder (as installed, and in the build
// tree, where the program lies one folder below the top), else from a place its caller named.
// The program carries no path of the machine it was built on, so an installed program never
// looks into a build folder. It draws nothing itself; a module that cannot be opened is a
// failure with the loader's reason, given again at every later try.
class SvgWriterModule {
public:
  /// Writes \p picture as SVG into \p out through the module.
  [[nodiscard]] static Failure write(const SvgPicture& picture, QByteArray& out);
  /// Looks for the module in \p file too, after the program's own folder: for a program that
  /// lies elsewhere in the build tree (a test program). Called before the first export.
  static void lookAlsoIn(const std::string& file);
};

} // namespace kanvo
