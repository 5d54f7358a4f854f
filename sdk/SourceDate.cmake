# The time a build from this tree stands for: the last commit's, so that two builds of one commit
# write the same bytes (SOURCE_DATE_EPOCH, as Debian's reproducible builds define it). Outside a
# git checkout (an unpacked source archive) it is the date of CHANGELOG's newest entry.
#
#   kanvo_source_date_epoch(<variable> <source folder>)
function(kanvo_source_date_epoch variable source_dir)
  execute_process(COMMAND git -C "${source_dir}" log -1 --format=%ct
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
  if(status EQUAL 0 AND epoch MATCHES "^[0-9]+$")
    set(${variable} ${epoch} PARENT_SCOPE)
    return()
  endif()
  file(STRINGS "${source_dir}/CHANGELOG" trailer REGEX "^ -- " LIMIT_COUNT 1)
  string(REGEX REPLACE "^ -- .*>  " "" stamp "${trailer}")
  execute_process(COMMAND date -u -d "${stamp}" +%s
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "CHANGELOG's newest entry has no date that date(1) reads: '${stamp}'")
  endif()
  set(${variable} ${epoch} PARENT_SCOPE)
endfunction()
