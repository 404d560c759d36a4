# Cross-build for 64-bit Windows with Debian's mingw-w64, posix threads
# variant (std::thread and std::mutex need it), and run what is built under
# Wine, so ctest works on the .exe files as on native ones.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(LANTERNA_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${LANTERNA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LANTERNA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${LANTERNA_MINGW_TRIPLET}-windres)

set(CMAKE_CROSSCOMPILING_EMULATOR wine)

# Headers, libraries and packages come from the mingw tree only: a host
# library found by accident links (or fails to) in confusing ways.
set(CMAKE_FIND_ROOT_PATH /usr/${LANTERNA_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
