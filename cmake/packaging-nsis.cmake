# The Windows installer (CPack's NSIS generator, makensis): one user's
# install, with no administrator, to %LOCALAPPDATA%\Programs\Lanterna, a
# Start menu entry and an uninstall entry under HKEY_CURRENT_USER. The
# template in cmake/nsis/ replaces CPack's own, which asks for an
# administrator and, for one, installs for all users.
list(APPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/cmake/nsis)

set(CPACK_PACKAGE_VENDOR ${LANTERNA_PUBLISHER})
# Without a version in these names an upgrade keeps one folder and one
# uninstall entry.
set(CPACK_PACKAGE_INSTALL_DIRECTORY Lanterna)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Lanterna)
set(CPACK_NSIS_PACKAGE_NAME Lanterna)
set(CPACK_NSIS_DISPLAY_NAME Lanterna)
# Written twice over into CPack's configuration, so four backslashes here.
set(CPACK_NSIS_INSTALL_ROOT "$LOCALAPPDATA\\\\Programs")
# The zip's folder is Lanterna-<version>-win64; the installer's is chosen
# by the user.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/nsis/cpack-per-generator.cmake)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/app/lanterna.ico)
# The program the Start menu entry and the last page start.
set(CPACK_NSIS_MUI_FINISHPAGE_RUN lanterna.exe)
