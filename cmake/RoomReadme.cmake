# Reads what a room may include from its README.md: the bullets of the section "## May include"
# (and the indented lines that continue them), each name in backticks one item:
#
#   - `core/`                   every header under that folder
#   - `client/KVIfc.h`          that one header
#   - Qt                        the toolkit's headers (<QWidget>, <QtCore/QString>, <qglobal.h>)
#
# kanvo_read_room_readme(<readme> <allowed> <toolkit> <found>) sets <allowed> to the named
# items, <toolkit> to TRUE when a bullet begins with Qt, and <found> to TRUE when the README has
# the section. The room check (tests/boundary/RoomRules.cmake) and the build's include folders
# (cmake/RoomFolders.cmake) both read the READMEs through it, so they cannot disagree.
function(kanvo_read_room_readme readme allowed_var toolkit_var found_var)
  file(STRINGS "${readme}" readme_lines)
  set(in_section FALSE)
  set(found_section FALSE)
  set(allowed "")
  set(toolkit_allowed FALSE)
  foreach(line IN LISTS readme_lines)
    if(line MATCHES "^## ")
      set(in_section FALSE)
      if(line MATCHES "^## May include[ \t]*$")
        set(in_section TRUE)
        set(found_section TRUE)
      endif()
      continue()
    endif()
    # A bullet, or the indented lines that continue it.
    if(NOT in_section OR NOT line MATCHES "^([-*] |[ \t]+[^ \t])")
      continue()
    endif()
    if(line MATCHES "^[-*] Qt([ ,.:;(]|$)")
      set(toolkit_allowed TRUE)
    endif()
    string(REGEX MATCHALL "`[^`]+`" named "${line}")
    foreach(item IN LISTS named)
      string(REGEX REPLACE "^`(.*)`$" "\\1" item "${item}")
      list(APPEND allowed "${item}")
    endforeach()
  endforeach()
  set(${allowed_var} "${allowed}" PARENT_SCOPE)
  set(${toolkit_var} ${toolkit_allowed} PARENT_SCOPE)
  set(${found_var} ${found_section} PARENT_SCOPE)
endfunction()
