# Read by cpack before it writes the package (CPACK_PROJECT_CONFIG_FILE): every member of the
# archives gets the time of the last commit instead of the time of the run, so that packing the
# same build twice, or two builds of one commit, gives the same bytes. A SOURCE_DATE_EPOCH the
# caller set wins, as everywhere in Debian.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  include("${CPACK_KANVO_SOURCE_DIR}/sdk/SourceDate.cmake")
  kanvo_source_date_epoch(kanvo_epoch "${CPACK_KANVO_SOURCE_DIR}")
  set(ENV{SOURCE_DATE_EPOCH} "${kanvo_epoch}")
endif()
