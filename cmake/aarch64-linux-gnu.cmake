# Cross-build for 64-bit ARM Linux with Debian's cross compiler, and run
# what is built under qemu's user-mode emulator, so ctest works on the ARM
# programs as on native ones. No binfmt_misc registration is assumed: every
# ARM program is started through the emulator by name.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(LANTERNA_ARM64_TRIPLET aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${LANTERNA_ARM64_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${LANTERNA_ARM64_TRIPLET}-g++)

# An absolute path: the command-line suite starts its program through the
# emulator with execve, which searches no PATH. The programs run on Debian's
# arm64 C library (libc6:arm64, with its loader in /lib), not on the cross
# compiler's own copy in /usr/aarch64-linux-gnu: given that tree with -L,
# qemu takes the loader from it but the C library from /lib/aarch64-linux-gnu
# once libc6:arm64 is there, and with the two from different glibc builds a
# forked child hangs before it runs a line of its own.
find_program(LANTERNA_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${LANTERNA_QEMU_AARCH64})

# The libraries (SQLite, libjpeg, GoogleTest) are Debian's arm64 packages,
# installed side by side with the host's (multiarch): their files lie in
# /usr/lib/aarch64-linux-gnu, which find_library and find_package search
# for this architecture, and never in the host's x86_64 folder.
set(CMAKE_LIBRARY_ARCHITECTURE ${LANTERNA_ARM64_TRIPLET})
