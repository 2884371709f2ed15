# Cross-builds TALVEN for 64-bit Windows with the mingw-w64 compilers of the
# posix thread model (std::thread and std::mutex come with them).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TALVEN_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TALVEN_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TALVEN_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TALVEN_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TALVEN_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests run through wine; the build folder's own prefix keeps them away from
# the user's home and lets one slow first start serve the whole run.
find_program(TALVEN_WINE NAMES wine64 wine)
if(TALVEN_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env WINEDEBUG=-all
                                    WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix ${TALVEN_WINE})
endif()
