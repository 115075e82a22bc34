# Cross-builds the Windows program with Debian's MinGW-w64 (the posix thread model, which
# std::thread needs). The result links statically: one exe that imports only system DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QELVANO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QELVANO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QELVANO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QELVANO_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${QELVANO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# What users run carries no symbols: a third of the size.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")

# ctest runs the test programs under Wine (64-bit only: Debian's wine wrapper would nag about
# the missing 32-bit loader).
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
