# The Debian package of the program, the data, the guides and the kit: cpack -G DEB in the
# build folder writes kanvo_<version>_<arch>.deb. Its dependencies on the system's libraries
# (Qt's runtime among them, and Python's for the Python plugin) are worked out by dpkg-shlibdeps
# from what runkanvo and the plugin link; the
# toolkit's platform plugins are loaded at run time, so they are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kanvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kanvo")
# Debian's policy: a synopsis of at most 80 characters that does not repeat the package's name,
# and an extended description in lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "client manager for the Kanvo picture engine")
set(CPACK_PACKAGE_DESCRIPTION
  "The program runkanvo hosts client applications of the Kanvo picture engine:
five demonstration applications are built in, and any number more are loaded
as modules, built in C++ or written in Python. The package holds the program,
its desktop entry and manual page, the demonstration data and help files, the
guides, and the kit for writing applications: the headers and a CMake package
with kanvo_add_application.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The program of a build with debugging information is shipped without it.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KANVO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://kanvo-project.org/")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The toolkit's own catalogues, which the program loads beside its own for the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, qt6-translations-l10n")
# What building an application of one's own takes.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cmake, g++")
# Reproducible: cpack stamps every archive member with SOURCE_DATE_EPOCH, which PackageTime.cmake
# sets to the last commit's time when the caller has not, and writes the members in name order.
set(CPACK_KANVO_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackageTime.cmake)
include(CPack)
