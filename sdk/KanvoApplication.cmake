# kanvo_add_application(NAME SOURCES...)
#
# Makes the client application NAME a loadable module, NAME.so, from SOURCES. The module holds
# the application's own static Appl and Sub objects and its own code: the administrator, the
# client log, the queue logs, the client kit's code and the allocator are the program's, and
# the module's references to them are bound to the program's when runkanvo loads it. So the
# module links no library of the kit; it only gets the kit's headers, the language level and
# position-independent code. Start the program with --apps on the module's folder (or name the
# folder in KANVO_APPS).
function(kanvo_add_application name)
  if(NOT ARGN)
    message(FATAL_ERROR "kanvo_add_application(${name}) needs at least one source file")
  endif()
  add_library(${name} MODULE ${ARGN})
  target_link_libraries(${name} PRIVATE Kanvo::client)
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    SUFFIX ".so"
    CXX_EXTENSIONS OFF
    POSITION_INDEPENDENT_CODE ON
    # The program finds the module's static objects by running its constructors, not by name,
    # so the module exports nothing: its own functions, and its copies of the kit's inline
    # functions and templates, stay inside it. Its references to the kit's functions and
    # objects still go to the program, which exports those.
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  # And whatever the module's code makes visible after all binds inside the module first, so
  # a helper the application writer names like a function of the program, or of another
  # module, is the writer's own.
  target_link_options(${name} PRIVATE "LINKER:-Bsymbolic")
  # g++ makes the function-local statics of inline functions (std::to_string has one) unique
  # symbols, and a library holding one is never unloaded: without this, a rebuilt module's old
  # version would stay in memory for the rest of the run.
  target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
endfunction()

# The script that runs one application test; it lies beside this file wherever that is.
set(KANVO_APPLICATION_TEST_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/KanvoApplicationTest.cmake")

# kanvo_add_application_test(NAME name {APPLICATION_TARGET target | APPLICATION_SCRIPT file.py}
#                            EVENTS file EXPECTED_LOG file [DATA files...])
#
# A test of the application module made by APPLICATION_TARGET (a kanvo_add_application target),
# or of the application written in Python in APPLICATION_SCRIPT, from a recorded session: ctest
# plays the event script EVENTS in runkanvo on the offscreen platform, in a fresh folder (the
# test's name under the build folder) that holds the module and the DATA files, and compares the
# client_log.txt the run leaves with EXPECTED_LOG. On a difference it prints a unified diff
# (expected first) and fails; so does a run that does not end with status 0. Record a session
# with "Record events…" on the canvas (or `record FILE` in an event script), keep the
# client_log.txt of that run as the expectation: that is the test. Relative paths are taken from
# the current source folder. The project calls enable_testing(); a project of Python
# applications needs no compiler (project(NAME NONE)).
function(kanvo_add_application_test)
  cmake_parse_arguments(ARG ""
    "NAME;APPLICATION_TARGET;APPLICATION_SCRIPT;EVENTS;EXPECTED_LOG" "DATA" ${ARGN})
  foreach(required NAME EVENTS EXPECTED_LOG)
    if(NOT ARG_${required})
      message(FATAL_ERROR "kanvo_add_application_test needs ${required}")
    endif()
  endforeach()
  if(ARG_APPLICATION_TARGET AND ARG_APPLICATION_SCRIPT)
    message(FATAL_ERROR "kanvo_add_application_test(${ARG_NAME}): APPLICATION_TARGET or "
      "APPLICATION_SCRIPT, not both")
  elseif(ARG_APPLICATION_SCRIPT)
    get_filename_component(module "${ARG_APPLICATION_SCRIPT}" ABSOLUTE
      BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    if(NOT module MATCHES "\\.py$" OR NOT EXISTS "${module}")
      message(FATAL_ERROR
        "kanvo_add_application_test(${ARG_NAME}): no Python file ${ARG_APPLICATION_SCRIPT}")
    endif()
  elseif(NOT ARG_APPLICATION_TARGET)
    message(FATAL_ERROR "kanvo_add_application_test needs APPLICATION_TARGET or "
      "APPLICATION_SCRIPT")
  elseif(NOT TARGET ${ARG_APPLICATION_TARGET})
    message(FATAL_ERROR
      "kanvo_add_application_test(${ARG_NAME}): no target ${ARG_APPLICATION_TARGET}")
  else()
    set(module "$<TARGET_FILE:${ARG_APPLICATION_TARGET}>")
  endif()
  # The installed program, or the one being built beside the application.
  if(TARGET runkanvo)
    set(program "$<TARGET_FILE:runkanvo>")
  elseif(KANVO_RUNKANVO)
    set(program "${KANVO_RUNKANVO}")
  else()
    message(FATAL_ERROR "kanvo_add_application_test(${ARG_NAME}): runkanvo is not known")
  endif()
  set(data "")
  foreach(file IN LISTS ARG_DATA)
    get_filename_component(file "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND data "${file}")
  endforeach()
  list(JOIN data "|" data)
  get_filename_component(events "${ARG_EVENTS}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(expected "${ARG_EXPECTED_LOG}" ABSOLUTE
    BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  add_test(NAME ${ARG_NAME}
    COMMAND ${CMAKE_COMMAND}
      "-DPROGRAM=${program}"
      "-DMODULE=${module}"
      "-DEVENTS=${events}"
      "-DEXPECTED=${expected}"
      "-DDATA=${data}"
      "-DFOLDER=${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}"
      -P "${KANVO_APPLICATION_TEST_SCRIPT}")
endfunction()
