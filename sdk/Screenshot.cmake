# Makes the screenshot of the AppStream metadata with the program itself: it plays
# desktop/screenshot.events offscreen in a scratch copy of the demonstration data and keeps the
# snapshot, the canvas and the Client Manager side by side. Run by the build as
#
#   cmake -DPROGRAM=<runkanvo> -DSOURCE_DIR=<tree> -DWORK=<scratch folder> -DOUTPUT=<png>
#         -P Screenshot.cmake
foreach(name PROGRAM SOURCE_DIR WORK OUTPUT)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "Screenshot.cmake needs -D${name}=...")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/runtime" "${WORK}/state")
# The toolkit wants a runtime folder that only its user may enter.
file(CHMOD "${WORK}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(GLOB data "${SOURCE_DIR}/demo/*.kvs" "${SOURCE_DIR}/demo/*.bmp" "${SOURCE_DIR}/demo/*.hlp")
file(COPY ${data} "${SOURCE_DIR}/desktop/screenshot.events" DESTINATION "${WORK}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env KANVO_CANVAS_EVENTS=screenshot.events QT_QPA_PLATFORM=offscreen
    XDG_RUNTIME_DIR=${WORK}/runtime XDG_STATE_HOME=${WORK}/state "${PROGRAM}"
  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT EXISTS "${WORK}/kanvo-screenshot.png")
  message(FATAL_ERROR "The screenshot's events did not play (status ${status}):\n${errors}")
endif()
file(COPY_FILE "${WORK}/kanvo-screenshot.png" "${OUTPUT}")
file(REMOVE_RECURSE "${WORK}")
