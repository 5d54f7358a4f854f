# One test of kanvo_add_application_test, run by ctest as
#
#   cmake -DPROGRAM=runkanvo -DMODULE=app.so -DEVENTS=session.events -DEXPECTED=log.txt
#         -DDATA="file|file" -DFOLDER=work -P KanvoApplicationTest.cmake
#
# FOLDER is made afresh with the module in FOLDER/apps and the DATA files; the program plays
# EVENTS there offscreen (its request history kept in the folder too), and the client_log.txt it
# leaves must be EXPECTED byte for byte. A difference is shown as a unified diff, followed by the
# command that takes the new log as the expectation. An EXPECTED that holds no pass (the
# application never sets traceQueues, so the log says nothing of what it does) fails too.
foreach(required PROGRAM MODULE EVENTS EXPECTED FOLDER)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "KanvoApplicationTest.cmake needs -D${required}=...")
  endif()
endforeach()
foreach(file EVENTS EXPECTED)
  if(NOT EXISTS "${${file}}")
    message(FATAL_ERROR "${${file}} does not exist")
  endif()
endforeach()

file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}/apps" "${FOLDER}/state" "${FOLDER}/runtime")
file(CHMOD "${FOLDER}/runtime" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(COPY "${MODULE}" DESTINATION "${FOLDER}/apps")
string(REPLACE "|" ";" DATA "${DATA}")
foreach(file IN LISTS DATA)
  file(COPY "${file}" DESTINATION "${FOLDER}")
endforeach()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=KANVO_APPS --unset=KANVO_CANVAS_EVENTS
    QT_QPA_PLATFORM=offscreen "XDG_STATE_HOME=${FOLDER}/state"
    "XDG_RUNTIME_DIR=${FOLDER}/runtime"
    "${PROGRAM}" --apps "${FOLDER}/apps" --events "${EVENTS}"
  WORKING_DIRECTORY "${FOLDER}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "runkanvo ended with status ${status} playing ${EVENTS}:\n${output}${errors}")
endif()

set(log "${FOLDER}/client_log.txt")
if(NOT EXISTS "${log}")
  message(FATAL_ERROR "the run left no client_log.txt in ${FOLDER}")
endif()
set(accept "\"${CMAKE_COMMAND}\" -E copy \"${log}\" \"${EXPECTED}\"")
# Without traceQueues the log holds only the "Application begins" lines, whatever the
# application does: such an expectation would let every change pass.
file(STRINGS "${EXPECTED}" passes REGEX "^Queue of type: ")
if(NOT passes)
  message(FATAL_ERROR "The expected log holds no pass:\n  ${EXPECTED}\n"
    "This test would compare nothing the application does. Set traceQueues = true in the "
    "application (in its init, say) so that client_log.txt records every pass, then take the "
    "new log with\n  ${accept}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${EXPECTED}" "${log}"
  RESULT_VARIABLE different)
if(different EQUAL 0)
  message(STATUS "client_log.txt is as expected in ${EXPECTED}")
  return()
endif()

# The diff goes to the test's output as it stands, lines unchanged.
find_program(KANVO_DIFF diff)
if(KANVO_DIFF)
  execute_process(COMMAND "${KANVO_DIFF}" -u "${EXPECTED}" "${log}")
  message(FATAL_ERROR "client_log.txt of ${EVENTS} differs from ${EXPECTED} (diff above). "
    "If the change is meant, take the new log with\n  ${accept}")
endif()
message(FATAL_ERROR "client_log.txt of ${EVENTS} differs from ${EXPECTED}; no diff program "
  "was found to show how: compare it with ${log}. If the change is meant, take the new log "
  "with\n  ${accept}")
