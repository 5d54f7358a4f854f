# The build holds the rooms: a target of a room does not see the source root, only a folder of
# its own (build/rooms/<room>/) made of links into the tree, to its room and to exactly what
# the room's README allows under "## May include", and to the headers that those headers
# include in turn (a header must compile wherever it may be included). Any other header of the
# project is missing there, so including it is a build error ("No such file or directory"),
# not only a finding of the room check. The includes read as before: "core/String.h",
# "platform/engine/canvas/DriverSeam.h".
#
#   kanvo_room(<target> <room> [<room>...])
#
# gives <target> the folder of the rooms named (paths from the project root, such as
# platform/framework); a target made of two rooms' files (the program) names both. The folders
# are made when CMake configures: a README or an include that changes takes a new configure,
# which the READMEs and the scanned headers ask for (CMAKE_CONFIGURE_DEPENDS).
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/RoomReadme.cmake)

# The project headers \p header includes by a path from the root, as found in the tree.
function(_kanvo_header_includes header out)
  get_property(known GLOBAL PROPERTY "kanvo_includes_of_${header}" SET)
  if(known)
    get_property(found GLOBAL PROPERTY "kanvo_includes_of_${header}")
    set(${out} "${found}" PARENT_SCOPE)
    return()
  endif()
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/${header})
  file(STRINGS ${PROJECT_SOURCE_DIR}/${header} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(found "")
  foreach(line IN LISTS lines)
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"" AND EXISTS ${PROJECT_SOURCE_DIR}/${CMAKE_MATCH_1})
      list(APPEND found ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY "kanvo_includes_of_${header}" "${found}")
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# True in \p out when \p path lies in one of the folders \p folders (each ending in "/").
function(_kanvo_under_folders path folders out)
  foreach(folder IN LISTS folders)
    string(LENGTH "${folder}" length)
    string(SUBSTRING "${path}" 0 ${length} start)
    if(start STREQUAL folder)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

function(kanvo_room target)
  set(rooms ${ARGN})
  list(JOIN rooms "+" name)
  string(REPLACE "/" "_" name "${name}")
  set(root ${PROJECT_BINARY_DIR}/rooms/${name})

  # What the READMEs allow: folders (ending in "/") and single headers.
  set(folders "")
  set(files "")
  foreach(room IN LISTS rooms)
    list(APPEND folders "${room}/")
    set(readme ${PROJECT_SOURCE_DIR}/${room}/README.md)
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${readme})
    kanvo_read_room_readme(${readme} allowed toolkit found)
    if(NOT found)
      message(FATAL_ERROR "${room}/README.md has no \"## May include\" section")
    endif()
    foreach(item IN LISTS allowed)
      if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${item})
        continue() # a system header such as <dlfcn.h>, or a name of the text
      endif()
      if(item MATCHES "/$")
        list(APPEND folders "${item}")
      elseif(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${item})
        list(APPEND files "${item}")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES folders)

  # The headers reachable from what is allowed, each header's own includes taken in too.
  set(pending "")
  foreach(folder IN LISTS folders)
    file(GLOB_RECURSE headers RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${folder}*.h)
    list(APPEND pending ${headers})
  endforeach()
  list(APPEND pending ${files})
  set(seen "")
  while(pending)
    list(POP_FRONT pending header)
    if(header IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${header})
    _kanvo_header_includes(${header} included)
    list(APPEND pending ${included})
  endwhile()

  # The folder: one link per allowed folder, one per header outside them. A folder inside
  # another allowed one is reached through that one's link.
  file(REMOVE_RECURSE ${root})
  list(SORT folders)
  set(linked "")
  foreach(folder IN LISTS folders)
    _kanvo_under_folders("${folder}" "${linked}" covered)
    if(covered)
      continue()
    endif()
    string(REGEX REPLACE "/$" "" path "${folder}")
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
    list(APPEND linked "${folder}")
  endforeach()
  foreach(header IN LISTS seen)
    _kanvo_under_folders("${header}" "${linked}" covered)
    if(covered OR EXISTS ${root}/${header})
      continue()
    endif()
    get_filename_component(parent ${root}/${header} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${header} ${root}/${header} SYMBOLIC)
  endforeach()

  target_include_directories(${target} PRIVATE ${root})
  target_link_libraries(${target} PRIVATE kanvo_flags)
endfunction()
