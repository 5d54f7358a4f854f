# kanvo_add_application(NAME SOURCES...)
#
# Makes the client application NAME a loadable module, NAME.so, from SOURCES. The module holds
# the application's own static Appl and Sub objects and nothing else: the administrator, the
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
    # The program finds the module's static objects by running its constructors, not by name;
    # keeping every symbol visible lets the module's copies of the kit's inline functions and
    # templates resolve to the program's, as one program would.
    CXX_VISIBILITY_PRESET default
    VISIBILITY_INLINES_HIDDEN OFF)
endfunction()
