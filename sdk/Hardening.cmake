# The flags Debian builds every program with (dpkg-buildflags' hardening set), for the program's
# own release builds and so its package (on kanvo_flags, which every target of ours links): fortified calls of the C library, the strong stack
# protector, format checks, a position-independent program whose relocations are bound at start
# and then read-only. Paths of the tree and the build folder do not reach the binaries
# (-ffile-prefix-map), so two builds of one commit in different folders give the same bytes.
# Sanitizer and fuzz builds keep flags of their own: neither is a release, and fortification
# would hide what the sanitizers look for.
include(CheckPIESupported)

if(KANVO_SANITIZE OR KANVO_BUILD_FUZZ)
  return()
endif()

check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# The folders as written in the build, each mapped to "."; the build folder last, so that it
# wins where it lies inside the tree (the compiler takes the last map that matches).
target_compile_options(kanvo_flags INTERFACE
  -fstack-protector-strong -Wformat -Werror=format-security
  -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
  -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
# Fortification works on what the optimiser sees; an unoptimised build would only be warned.
target_compile_definitions(kanvo_flags INTERFACE $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
target_link_options(kanvo_flags INTERFACE LINKER:-z,relro LINKER:-z,now)
