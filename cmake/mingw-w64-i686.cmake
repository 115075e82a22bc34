# The 32-bit Windows program, for every Windows from 7 on. Nothing here can run it (Wine's 32-bit
# loader fails on these machines), so its build is checked statically instead.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(QELVANO_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
