#include "manager/ModuleImage.h"

#include <elf.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

namespace kanvo {

namespace {

// The ELF class of this program: a library of the other class is the dynamic loader's to name.
#if UINTPTR_MAX > 0xffffffffu
using Header = Elf64_Ehdr;
using ProgramHeader = Elf64_Phdr;
constexpr unsigned char ownClass = ELFCLASS64;
#else
using Header = Elf32_Ehdr;
using ProgramHeader = Elf32_Phdr;
constexpr unsigned char ownClass = ELFCLASS32;
#endif

// "it is cut short: ... needs N bytes, the file has M".
std::string cutAt(const std::string& what, std::uint64_t needed, std::size_t size) {
  return "it is cut short (" + what + " needs " + std::to_string(needed) + " bytes, the file has " +
         std::to_string(size) + ")";
}

// Writes all of \p bytes to \p descriptor.
bool writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

} // namespace

Failure ModuleImage::cutShort(std::string_view bytes) {
  if (bytes.size() < EI_NIDENT || std::memcmp(bytes.data(), ELFMAG, SELFMAG) != 0 ||
      static_cast<unsigned char>(bytes[EI_CLASS]) != ownClass)
    return {};
  if (bytes.size() < sizeof(Header))
    return Failure(cutAt("its ELF header", sizeof(Header), bytes.size()));
  Header header;
  std::memcpy(&header, bytes.data(), sizeof header);
  // A header of another byte order or entry size is not this machine's: the loader says so.
  if (header.e_phentsize != sizeof(ProgramHeader)) return {};
  const std::uint64_t tableEnd =
      std::uint64_t{header.e_phoff} + std::uint64_t{header.e_phnum} * sizeof(ProgramHeader);
  if (tableEnd > bytes.size())
    return Failure(cutAt("its program header table", tableEnd, bytes.size()));
  for (unsigned index = 0; index < header.e_phnum; ++index) {
    ProgramHeader segment;
    std::memcpy(&segment, bytes.data() + header.e_phoff + index * sizeof(ProgramHeader),
                sizeof segment);
    if (segment.p_type != PT_LOAD && segment.p_type != PT_DYNAMIC) continue;
    const std::uint64_t end = std::uint64_t{segment.p_offset} + segment.p_filesz;
    if (end > bytes.size())
      return Failure(cutAt("segment " + std::to_string(index + 1), end, bytes.size()));
  }
  return {};
}

Failure ModuleImage::copy(const std::filesystem::path& file, std::unique_ptr<ModuleImage>& image) {
  image.reset();
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return Failure(std::strerror(errno));
  const std::string bytes(std::istreambuf_iterator<char>(stream), {});
  if (stream.bad()) return Failure("it could not be read whole");
  if (Failure cut = cutShort(bytes)) return cut;
  const int descriptor = ::memfd_create(file.filename().c_str(), MFD_CLOEXEC);
  if (descriptor < 0)
    return Failure(std::string("no private copy could be made: ") + std::strerror(errno));
  if (!writeAll(descriptor, bytes)) {
    const Failure failed(std::string("no private copy could be made: ") + std::strerror(errno));
    ::close(descriptor);
    return failed;
  }
  // The descriptor stays open as long as the copy lives, so no other copy gets its name. The
  // name holds the process's number, not "self", so that a debugger or a sanitizer's symbolizer
  // (other processes) can read the copy by it too.
  image.reset(new ModuleImage(descriptor, "/proc/" + std::to_string(::getpid()) + "/fd/" +
                                              std::to_string(descriptor)));
  return {};
}

ModuleImage::ModuleImage(int descriptor, std::string path)
    : descriptor(descriptor), path(std::move(path)) {}

ModuleImage::~ModuleImage() { ::close(descriptor); }

} // namespace kanvo
