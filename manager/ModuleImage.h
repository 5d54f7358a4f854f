#pragma once

#include "core/Failure.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace kanvo {

// ModuleImage is one version of a module file as the program loads it: the file's bytes, read
// once, in a private anonymous file that the dynamic loader maps instead of the module file. As
// each version is a file of its own, the dynamic loader can never hand back an older version
// that stayed in memory (a module it may not unload), and a module file written over in place
// changes nothing that the program runs. Before the copy is offered, the ELF program headers
// are held against its size, so that a file cut short is refused instead of faulting when a
// page past its end is touched. It neither loads the module nor judges what the module
// registers: that is the loader's.
class ModuleImage {
public:
  /// Copies \p file into \p image; fails with the reason (and no image) when it cannot be read
  /// or is cut short.
  [[nodiscard]] static Failure copy(const std::filesystem::path& file,
                                    std::unique_ptr<ModuleImage>& image);
  ~ModuleImage();
  ModuleImage(const ModuleImage&) = delete;
  ModuleImage& operator=(const ModuleImage&) = delete;

  /// The name the dynamic loader opens the copy by; unique while the copy lives.
  [[nodiscard]] const std::string& loaderPath() const { return path; }
  /// Why \p bytes, an ELF file of this program's class, cannot be mapped whole: its program
  /// headers or a segment reach past its end. None when they do not, and for bytes of any
  /// other kind, which the dynamic loader names better.
  [[nodiscard]] static Failure cutShort(std::string_view bytes);

private:
  ModuleImage(int descriptor, std::string path);

  int descriptor;
  std::string path;
};

} // namespace kanvo
