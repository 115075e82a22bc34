# The 64-bit Windows program. ctest runs its test programs under Wine (64-bit only: Debian's wine
# wrapper would nag about the missing 32-bit loader).
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(QELVANO_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
