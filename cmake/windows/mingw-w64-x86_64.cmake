# CMake toolchain for 64-bit Windows with Debian's MinGW-w64 cross compilers (posix threads).
#
# NURUBERO_WINDOWS_PREFIX names the folder with the cross-built libraries (include/, lib/, bin/),
# as scripts/build-windows makes it; only that folder is searched for headers and libraries.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(NURUBERO_WINDOWS_HOST x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${NURUBERO_WINDOWS_HOST}-gcc-posix)
set(CMAKE_CXX_COMPILER ${NURUBERO_WINDOWS_HOST}-g++-posix)
set(CMAKE_RC_COMPILER ${NURUBERO_WINDOWS_HOST}-windres)

# try_compile projects see the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES NURUBERO_WINDOWS_PREFIX)
if(NURUBERO_WINDOWS_PREFIX)
  set(CMAKE_FIND_ROOT_PATH ${NURUBERO_WINDOWS_PREFIX} /usr/${NURUBERO_WINDOWS_HOST})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
