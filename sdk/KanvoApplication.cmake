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
endfunction()
