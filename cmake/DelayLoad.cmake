# qelvano_delay_load(<target> <dll>...): links <target> to each system DLL so that the DLL is loaded
# at the first call into it rather than when the program starts. MinGW's linker has no delay-load
# switch; dlltool makes a delay-import library from the system import library's list of functions.
function(qelvano_delay_load target)
  find_program(QELVANO_NM NAMES ${QELVANO_MINGW_TRIPLE}-nm REQUIRED)
  find_program(QELVANO_DLLTOOL NAMES ${QELVANO_MINGW_TRIPLE}-dlltool REQUIRED)
  set(folder "${CMAKE_BINARY_DIR}/delay-load")
  file(MAKE_DIRECTORY "${folder}")
  foreach(dll IN LISTS ARGN)
    set(library "${folder}/lib${dll}_delay.a")
    if(NOT EXISTS "${library}")
      find_library(system_${dll} NAMES lib${dll}.a REQUIRED NO_CACHE)
      execute_process(COMMAND ${QELVANO_NM} ${system_${dll}} OUTPUT_VARIABLE symbols
                      COMMAND_ERROR_IS_FATAL ANY)
      # 32-bit names carry a leading underscore and their arguments' size (_Name@8).
      string(REGEX MATCHALL "I __imp__?[A-Za-z0-9_@]+" imports "${symbols}")
      list(TRANSFORM imports REPLACE "^I __imp_" "")
      if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        list(TRANSFORM imports REPLACE "^_" "")
      endif()
      list(REMOVE_DUPLICATES imports)
      list(JOIN imports "\n" exports)
      file(WRITE "${folder}/${dll}.def" "LIBRARY ${dll}.dll\nEXPORTS\n${exports}\n")
      execute_process(COMMAND ${QELVANO_DLLTOOL} --kill-at --input-def "${folder}/${dll}.def"
                              --dllname ${dll}.dll --output-delaylib "${library}"
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()
    target_link_libraries(${target} PUBLIC "${library}")
  endforeach()
endfunction()
