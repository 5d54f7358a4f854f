# Holds each source catalogue complete: lupdate, run over the code into a copy of it, must find
# no text the catalogue lacks (no new or unfinished message) and none it keeps for nothing (no
# vanished one). The failure names the texts and says how to bring the catalogue up to date.
#
#   cmake -DLUPDATE=<lupdate> -DOPTIONS=<its options> -DSOURCES=<folders>
#         -DCATALOGUES=<.ts files> -DWORK=<folder>
#         -P CatalogueComplete.cmake
cmake_minimum_required(VERSION 3.25)
file(MAKE_DIRECTORY "${WORK}")
string(REPLACE "|" ";" SOURCES "${SOURCES}")
string(REPLACE "|" ";" CATALOGUES "${CATALOGUES}")
set(failures "")
foreach(catalogue IN LISTS CATALOGUES)
  get_filename_component(name "${catalogue}" NAME)
  set(copy "${WORK}/${name}")
  configure_file("${catalogue}" "${copy}" COPYONLY)
  execute_process(COMMAND "${LUPDATE}" -silent -locations none -extensions cpp,h ${OPTIONS} ${SOURCES}
                          -ts "${copy}"
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(NOT status EQUAL 0)
    string(APPEND failures "${name}: lupdate failed (${status})\n")
    continue()
  endif()
  file(READ "${copy}" text)
  # Every message whose translation is unfinished or vanished, with its source.
  string(REGEX MATCHALL "<source>[^<]*</source>[^<]*<translation type=\"(unfinished|vanished|obsolete)\""
         open "${text}")
  foreach(entry IN LISTS open)
    string(REGEX REPLACE "<source>([^<]*)</source>.*type=\"([a-z]+)\"" "\\2: \\1" entry "${entry}")
    string(APPEND failures "${name}: ${entry}\n")
  endforeach()
endforeach()
if(failures)
  message(FATAL_ERROR "The catalogues do not match the texts in the code:\n${failures}"
    "Run `cmake --build <build> --target kanvo_lupdate`, translate the new texts in "
    "translations/ and drop the vanished ones.")
endif()
message(STATUS "Every catalogue holds every text of the code, translated")
