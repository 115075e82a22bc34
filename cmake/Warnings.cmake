# Every target of the project links this for one warning policy.
add_library(qelvano_warnings INTERFACE)
if(MSVC)
  target_compile_options(qelvano_warnings INTERFACE /W4)
else()
  target_compile_options(qelvano_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wimplicit-fallthrough -Wcast-qual -Wformat=2
    # GCC 12 reports impossible overlaps inside std::string at -O3 (a known false positive).
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
endif()
if(QELVANO_WERROR)
  target_compile_options(qelvano_warnings INTERFACE $<IF:$<CXX_COMPILER_ID:MSVC>,/WX,-Werror>)
endif()
