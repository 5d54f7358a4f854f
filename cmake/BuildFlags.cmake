# The flags every target of the project is built with, carried by one target, kanvo_flags, that
# each links (the rooms through kanvo_room, the folders outside them through
# kanvo_outside_rooms): warnings, warnings as errors, the sanitizers, and the release
# hardening (sdk/Hardening.cmake adds that). Nothing is set for the whole directory tree, so a
# target of someone else's (a library found by find_package, an example built against the
# installed kit) gets none of it.
#
#   KANVO_WERROR=ON (the default; make test builds so): every warning fails the build.
#   KANVO_SANITIZE=ON: AddressSanitizer and UndefinedBehaviorSanitizer, assertions kept.
include_guard(GLOBAL)

add_library(kanvo_flags INTERFACE)
target_compile_options(kanvo_flags INTERFACE -Wall -Wextra -Wpedantic
  # A result marked [[nodiscard]] (a Failure, a query's answer) that a caller drops is a build
  # error, not a warning to scroll past; a deliberate ignore says so with a cast to void.
  -Werror=unused-result
  $<$<BOOL:${KANVO_WERROR}>:-Werror>
  # g++ 12 sees an overlapping copy inside the standard library's own string concatenation
  # ("(" + std::to_string(n)) where there is none, at -O3 and at times at -O2; g++ 13 no longer
  # does. Its -Wrestrict says nothing about our code there, so that compiler goes without it.
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)

if(KANVO_SANITIZE)
  # Preconditions are asserted in sanitizer builds too, whatever their optimisation level.
  target_compile_options(kanvo_flags INTERFACE -UNDEBUG
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(kanvo_flags INTERFACE -fsanitize=address,undefined)
endif()

# The folders that are no rooms (tests, bench, fuzz) may include anything: every target made
# under \p folder, its subfolders' too, sees the source root and gets the project's flags.
function(kanvo_outside_rooms folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(kind ${target} TYPE)
    if(kind MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
      target_link_libraries(${target} PRIVATE kanvo_flags)
    endif()
  endforeach()
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    kanvo_outside_rooms(${subfolder})
  endforeach()
endfunction()
