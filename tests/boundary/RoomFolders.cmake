# Holds the build to the rooms: a header that a room's README does not allow must not compile in
# that room's targets, and one it allows must. Each row compiles a file that includes one header,
# with exactly the include folders the build gives the target (its own and what it links), and
# the refusal must be a header the compiler cannot find, not some other error.
#
#   cmake -DCOMPILER=<c++> -DWORK=<scratch folder> -DINCLUDES_<target>=<folders, "|"-separated>...
#         -P RoomFolders.cmake
cmake_minimum_required(VERSION 3.25)

set(rows
  "kanvo_core|core/String.h|compiles"
  "kanvo_core|client/KVIfc.h|refused"
  "kanvo_client|core/String.h|compiles"
  "kanvo_client|platform/engine/model/Scene.h|refused"
  "kanvo_engine_model|core/Points.h|compiles"
  "kanvo_engine_model|manager/ResourceIds.h|refused"
  "kanvo_engine|platform/engine/model/Scene.h|compiles"
  "kanvo_engine|manager/ResourceIds.h|refused"
  "kanvo_engine|client/Appl.h|refused"
  "kanvo_engine|platform/framework/CDialog.h|refused"
  "kanvo_framework|platform/engine/canvas/DriverSeam.h|refused"
  "kanvo_services|platform/framework/CWinApp.h|refused"
  "kanvo_manager|platform/engine/canvas/DriverSeam.h|refused"
  "kanvo_driver|manager/ResourceIds.h|compiles"
  "kanvo_driver|manager/RunKanvoDlg.h|refused")

file(MAKE_DIRECTORY "${WORK}")
set(faults "")
set(index 0)
foreach(row IN LISTS rows)
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 target)
  list(GET row 1 header)
  list(GET row 2 expected)
  if(NOT DEFINED INCLUDES_${target})
    list(APPEND faults "${target}: its include folders were not handed to the check")
    continue()
  endif()
  string(REPLACE "|" ";" folders "${INCLUDES_${target}}")
  set(flags "")
  foreach(folder IN LISTS folders)
    if(NOT folder STREQUAL "")
      list(APPEND flags "-I${folder}")
    endif()
  endforeach()
  math(EXPR index "${index} + 1")
  set(probe "${WORK}/probe${index}.cpp")
  file(WRITE "${probe}" "#include \"${header}\"\n")
  execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only ${flags} "${probe}"
    RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_QUIET)
  if(expected STREQUAL "compiles" AND NOT status EQUAL 0)
    list(APPEND faults "${target}: \"${header}\" is allowed but does not compile:\n${errors}")
  elseif(expected STREQUAL "refused" AND status EQUAL 0)
    list(APPEND faults "${target}: \"${header}\" is not allowed but compiles")
  elseif(expected STREQUAL "refused" AND NOT errors MATCHES "No such file|file not found")
    list(APPEND faults "${target}: \"${header}\" fails for another reason than a missing file:\n${errors}")
  endif()
endforeach()

if(faults)
  list(JOIN faults "\n  " listed)
  message(FATAL_ERROR "The build does not hold the rooms:\n  ${listed}")
endif()
list(LENGTH rows count)
message(STATUS "All ${count} headers compile, or are refused, as the rooms' READMEs say.")
