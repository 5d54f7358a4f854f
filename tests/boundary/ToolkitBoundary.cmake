# Fails when a file of the toolkit-free folders includes a toolkit header. The folders core/,
# client/, apps/ and manager/ are plain C++; the toolkit stops at platform/. The libraries of
# platform/ already keep the toolkit's include paths to themselves, so most slips fail to
# compile; this check also catches the ones that would compile because some other target lends
# its paths (the program's own sources link the engine, which uses the toolkit publicly).
#
#   cmake -DSOURCE_DIR=<project root> -P ToolkitBoundary.cmake
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "ToolkitBoundary.cmake needs -DSOURCE_DIR=<project root>")
endif()

set(folders core client apps manager)
# <QWidget>, <QtWidgets/QWidget>, <QtCore>, <qglobal.h> and the same in quotes.
set(toolkit_include
  "^[ \t]*#[ \t]*include[ \t]*[<\"]((Qt[A-Za-z]*/)?Q[A-Za-z0-9_]*|q[a-z0-9_]+\\.h)[>\"]")

set(violations "")
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE sources LIST_DIRECTORIES false
    "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.hpp" "${SOURCE_DIR}/${folder}/*.cpp"
    "${SOURCE_DIR}/${folder}/*.cc" "${SOURCE_DIR}/${folder}/*.cxx" "${SOURCE_DIR}/${folder}/*.inl")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
      if(line MATCHES "${toolkit_include}")
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
        string(STRIP "${line}" line)
        list(APPEND violations "${shown}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(LENGTH violations count)
  list(JOIN violations "\n  " listed)
  message(FATAL_ERROR "${count} toolkit include(s) outside platform/ "
    "(core/, client/, apps/ and manager/ are toolkit-free; move the code into platform/ and "
    "reach it through a plain header):\n  ${listed}")
endif()
message(STATUS "No toolkit header is included in ${folders}.")
