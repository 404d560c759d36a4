# The Debian package, lanterna_<version>_<arch>.deb, made from the release
# build with `cpack -G DEB` (scripts/deb-check.sh makes and checks it):
# both programs, their manual pages, the desktop entry, the icons, the MIME
# type, the AppStream description, and the copyright and changelog Debian
# asks for. The engine's library and header ("development" component) stay
# out: they are for building other programs, which a -dev package would serve.
include(GNUInstallDirs)
include(${PROJECT_SOURCE_DIR}/cmake/installgzipped.cmake)

set(lanterna_changelog ${PROJECT_SOURCE_DIR}/packaging/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${lanterna_changelog})
file(READ ${lanterna_changelog} changelog)
# The newest entry comes first and must be the one of the version built.
if(NOT changelog MATCHES "^lanterna \\(([^)]+)\\)")
  message(FATAL_ERROR "${lanterna_changelog} does not start with an entry of lanterna")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "${lanterna_changelog} starts with ${CMAKE_MATCH_1}, the project is "
                      "${PROJECT_VERSION}: write the new version's entry first")
endif()
# That entry's date, "Sun, 03 Jan 2027 ...", as AppStream writes it: 2027-01-03.
if(NOT changelog MATCHES "\n -- [^\n]*  [A-Z][a-z][a-z], ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9]+) ")
  message(FATAL_ERROR "${lanterna_changelog}: the first entry has no dated trailer line")
endif()
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 1" OUTPUT_FORMAT DECIMAL)
string(LENGTH "${month}" digits)
if(digits EQUAL 1)
  set(month 0${month})
endif()
set(LANTERNA_RELEASE_DATE ${CMAKE_MATCH_3}-${month}-${CMAKE_MATCH_1})

configure_file(${PROJECT_SOURCE_DIR}/app/com.vestrand.Lanterna.metainfo.xml
               com.vestrand.Lanterna.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/com.vestrand.Lanterna.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lanterna)
lanterna_install_gzipped(${lanterna_changelog} ${CMAKE_INSTALL_DATADIR}/doc/lanterna)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME lanterna)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lanterna)
set(CPACK_PACKAGE_VENDOR Vestrand)
set(CPACK_PACKAGE_CONTACT "Vestrand <lanterna@vestrand.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Pascal to HTML converter with syntax colouring")
set(CPACK_PACKAGE_DESCRIPTION
    "Lanterna turns Pascal source files into HTML pages with syntax colouring:
comments, reserved words, symbols, strings, numbers and assembler blocks each
get the colour and font style of the chosen style. It is a desktop window,
which file managers offer to open Pascal sources with, and a command-line
converter, lanterna-convert, sharing one per-user style store.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# One package of everything but the engine's library.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Unspecified)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries' packages, found by dpkg-shlibdeps (dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds the platform plugins at run time, so no library names them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
