# Cross-builds for 64-bit Windows with Debian's mingw-w64 (the -posix flavour: std::thread,
# std::mutex and friends work). Used for Qt itself (scripts/windows/qt) and for Horalog:
#   cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
# The Windows Qt is looked for in HORALOG_QT_MINGW_PREFIX (default: what scripts/windows/qt
# builds, ~/.cache/horalog/qt-<version>-mingw64); moc, rcc and uic are the machine's own Qt
# tools of the same version.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(HORALOG_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${HORALOG_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HORALOG_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${HORALOG_MINGW_TRIPLE}-windres)
# Named outright: the machine's own strip and objcopy do not all read PE files.
set(CMAKE_STRIP ${HORALOG_MINGW_TRIPLE}-strip CACHE FILEPATH "")
set(CMAKE_OBJCOPY ${HORALOG_MINGW_TRIPLE}-objcopy CACHE FILEPATH "")

if(NOT HORALOG_QT_MINGW_PREFIX AND DEFINED ENV{HORALOG_QT_MINGW_PREFIX})
  set(HORALOG_QT_MINGW_PREFIX "$ENV{HORALOG_QT_MINGW_PREFIX}")
endif()
if(NOT HORALOG_QT_MINGW_PREFIX)
  # The version of the machine's own Qt tools, which must match the Windows Qt.
  set(_horalog_host_qt_version "")
  if(EXISTS /usr/lib/x86_64-linux-gnu/cmake/Qt6/Qt6ConfigVersionImpl.cmake)
    file(STRINGS /usr/lib/x86_64-linux-gnu/cmake/Qt6/Qt6ConfigVersionImpl.cmake _horalog_line
         REGEX "set\\(PACKAGE_VERSION \"[0-9.]+\"\\)")
    string(REGEX MATCH "[0-9]+\\.[0-9]+\\.[0-9]+" _horalog_host_qt_version "${_horalog_line}")
  endif()
  set(HORALOG_QT_MINGW_PREFIX "$ENV{HOME}/.cache/horalog/qt-${_horalog_host_qt_version}-mingw64")
endif()
# try_compile projects read this file again without the cache: pass the prefix on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES HORALOG_QT_MINGW_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${HORALOG_MINGW_TRIPLE} "${HORALOG_QT_MINGW_PREFIX}")
# Programs run here; libraries, headers and CMake packages are Windows ones only.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# A cross-built Qt takes its build tools from a Qt for this machine of the same version.
if(NOT QT_HOST_PATH)
  set(QT_HOST_PATH /usr CACHE PATH "")
endif()
if(NOT QT_HOST_PATH_CMAKE_DIR)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")
endif()
