# Holds every include of every room of code against the room's README. A room is a folder of
# the product that holds C++ files (tests/, bench/, fuzz/ and examples/ are not rooms: they may
# include anything). Its README.md has a section "## May include" whose bullets name what the
# room's files may include besides the room's own files:
#
#   - `core/`                   every header under that folder
#   - `client/KVIfc.h`          that one header
#   - Qt                        the toolkit's headers (<QWidget>, <QtCore/QString>, <qglobal.h>)
#
# System and standard library headers in angle brackets are always allowed; the toolkit's are
# not, unless the room says Qt, and only the rooms TOOLKIT_ROOMS names (folders, "|"-separated,
# such as "platform/|driver/") may say so when it is given. A room without a README, or whose
# README has no such section, is a violation too. The check fails naming every include that
# breaks its room's rule.
#
#   cmake -DSOURCE_DIR=<project root> [-DTOOLKIT_ROOMS=<folders>] -P RoomRules.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "RoomRules.cmake needs -DSOURCE_DIR=<project root>")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/RoomReadme.cmake)

# <QWidget>, <QtWidgets/QWidget>, <QtCore>, <qglobal.h> and the same in quotes.
set(toolkit_include
  "^[ \t]*#[ \t]*include[ \t]*[<\"]((Qt[A-Za-z]*/)?Q[A-Za-z0-9_]*|q[a-z0-9_]+\\.h)[>\"]")
set(project_include "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
set(not_rooms tests bench fuzz examples docs demo sdk scripts)

# The rooms: every folder holding C++ files, outside the folders above and the build trees.
file(GLOB_RECURSE code RELATIVE "${SOURCE_DIR}" LIST_DIRECTORIES false
  "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.hpp" "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.cc"
  "${SOURCE_DIR}/*.cxx" "${SOURCE_DIR}/*.inl")
set(rooms "")
foreach(file IN LISTS code)
  string(REGEX MATCH "^[^/]+" top "${file}")
  if(top IN_LIST not_rooms OR top MATCHES "^build" OR top MATCHES "^\\.")
    continue()
  endif()
  get_filename_component(room "${file}" DIRECTORY)
  list(APPEND rooms "${room}")
endforeach()
list(REMOVE_DUPLICATES rooms)
list(SORT rooms)

set(violations "")
foreach(room IN LISTS rooms)
  set(readme "${SOURCE_DIR}/${room}/README.md")
  if(NOT EXISTS "${readme}")
    list(APPEND violations "${room}/: no README.md saying what the room may include")
    continue()
  endif()
  kanvo_read_room_readme("${readme}" allowed toolkit_allowed found_section)
  if(NOT found_section)
    list(APPEND violations "${room}/README.md: no \"## May include\" section")
    continue()
  endif()
  if(toolkit_allowed AND DEFINED TOOLKIT_ROOMS)
    string(REPLACE "|" ";" toolkit_rooms "${TOOLKIT_ROOMS}")
    set(toolkit_room FALSE)
    foreach(prefix IN LISTS toolkit_rooms)
      string(LENGTH "${prefix}" length)
      string(SUBSTRING "${room}/" 0 ${length} start)
      if(start STREQUAL prefix)
        set(toolkit_room TRUE)
      endif()
    endforeach()
    if(NOT toolkit_room)
      list(APPEND violations
        "${room}/README.md: says Qt, but only rooms under ${TOOLKIT_ROOMS} may include the toolkit")
    endif()
  endif()

  file(GLOB sources LIST_DIRECTORIES false
    "${SOURCE_DIR}/${room}/*.h" "${SOURCE_DIR}/${room}/*.hpp" "${SOURCE_DIR}/${room}/*.cpp"
    "${SOURCE_DIR}/${room}/*.cc" "${SOURCE_DIR}/${room}/*.cxx" "${SOURCE_DIR}/${room}/*.inl")
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
      string(STRIP "${line}" line)
      if(line MATCHES "${toolkit_include}")
        if(NOT toolkit_allowed)
          list(APPEND violations "${shown}: ${line} (the toolkit)")
        endif()
        continue()
      endif()
      if(NOT line MATCHES "${project_include}")
        continue()
      endif()
      set(path "${CMAKE_MATCH_1}")
      get_filename_component(folder "${path}" DIRECTORY)
      # The room's own files, named from the root or beside the including file.
      if(folder STREQUAL room OR folder STREQUAL "")
        continue()
      endif()
      set(ok FALSE)
      foreach(item IN LISTS allowed)
        if(item MATCHES "/$")
          string(LENGTH "${item}" length)
          string(SUBSTRING "${path}" 0 ${length} start)
          if(start STREQUAL item)
            set(ok TRUE)
          endif()
        elseif(path STREQUAL item)
          set(ok TRUE)
        endif()
      endforeach()
      if(NOT ok)
        list(APPEND violations "${shown}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(LENGTH violations count)
  list(JOIN violations "\n  " listed)
  message(FATAL_ERROR "${count} include(s) break their room's rule (each room's README.md says "
    "under \"## May include\" what its files may include):\n  ${listed}")
endif()
list(LENGTH rooms count)
message(STATUS "Every include of the ${count} rooms keeps its room's rule.")
