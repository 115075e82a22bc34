# QELVANO_REPRODUCIBLE: the same sources give the same bytes, wherever they and the build folder
# lie and whenever they are built (tools/release.sh turns it on). The compilers write no folder
# into the objects (file names in messages, debug records, `.file` symbols), and MinGW's linker
# stamps no time into the exe. Dates that generated files carry come from SOURCE_DATE_EPOCH,
# which the release script takes from the commit.
option(QELVANO_REPRODUCIBLE "Keep the source and build folders and the build time out of the binaries" OFF)
if(QELVANO_REPRODUCIBLE)
  # C and C++ only: the resource compiler takes none of these options.
  add_compile_options(
    "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.>"
    "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_BINARY_DIR}=build>")
  if(MINGW)
    add_link_options(-Wl,--no-insert-timestamp)
  endif()
endif()
