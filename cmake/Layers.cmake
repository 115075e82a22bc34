# The layers of src/, enforced by the build. Each folder of src/ gets an include root in the build
# tree that holds its own headers and those of the folders it may include, and nothing else; each
# target of that folder compiles with that root alone. A wrong-way include is then a compile error
# ("file not found"), not only a failed check.
#
# Which folder may include which is the table of tests/architecture/include_edges.py, the check of
# every include in src/. The build reads it from there (--table), so the two cannot drift apart.
#
# A root holds one link per header, never a link to a folder: src/platform holds both the ports and
# the backends' folders, and src/ui the layouts, so a folder link would reach too far (and
# "ui/../app/x.hpp" would walk out of it).

find_program(QELVANO_PYTHON3 python3 REQUIRED)
set(QELVANO_LAYER_TABLE ${PROJECT_SOURCE_DIR}/tests/architecture/include_edges.py)
execute_process(COMMAND ${QELVANO_PYTHON3} ${QELVANO_LAYER_TABLE} --table
                OUTPUT_VARIABLE layer_table RESULT_VARIABLE layer_table_failed)
if(layer_table_failed)
  message(FATAL_ERROR "${QELVANO_LAYER_TABLE} --table failed; the layers cannot be set up")
endif()
# An edited table configures again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QELVANO_LAYER_TABLE})

# QELVANO_LAYER_FOLDERS: every folder of the table. For each, by its C identifier (platform/qt ->
# platform_qt): QELVANO_LAYER_ALLOWED_<id>, the folders it may include, and
# QELVANO_LAYER_HEADERS_<id>, its headers. The glob is checked at every build, so a new or removed
# header remakes the roots.
set(QELVANO_LAYER_FOLDERS "")
string(REPLACE "\n" ";" layer_lines "${layer_table}")
foreach(line IN LISTS layer_lines)
  if(line STREQUAL "")
    continue()
  endif()
  string(REPLACE " " ";" allowed "${line}")
  list(POP_FRONT allowed folder)
  list(APPEND QELVANO_LAYER_FOLDERS ${folder})
  string(MAKE_C_IDENTIFIER ${folder} id)
  set(QELVANO_LAYER_ALLOWED_${id} ${allowed})
  file(GLOB QELVANO_LAYER_HEADERS_${id} CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/src/${folder}/*.hpp ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
endforeach()

# Made afresh at every configure, so a header or an edge taken away leaves no link behind.
set(QELVANO_INCLUDE_ROOTS ${PROJECT_BINARY_DIR}/include-roots)
file(REMOVE_RECURSE ${QELVANO_INCLUDE_ROOTS})

# <root>/<folder>/<header> -> src/<folder>/<header>, for every header of every folder named.
function(qelvano_make_include_root root)
  foreach(folder IN LISTS ARGN)
    string(MAKE_C_IDENTIFIER ${folder} id)
    file(MAKE_DIRECTORY ${root}/${folder})
    foreach(header IN LISTS QELVANO_LAYER_HEADERS_${id})
      get_filename_component(name ${header} NAME)
      file(CREATE_LINK ${header} ${root}/${folder}/${name} SYMBOLIC)
    endforeach()
  endforeach()
endfunction()

foreach(folder IN LISTS QELVANO_LAYER_FOLDERS)
  string(MAKE_C_IDENTIFIER ${folder} id)
  qelvano_make_include_root(${QELVANO_INCLUDE_ROOTS}/${id} ${folder} ${QELVANO_LAYER_ALLOWED_${id}})
endforeach()

# Tests, benchmarks and fuzz targets are no layer: they link qelvano_all_layers and see every
# folder.
qelvano_make_include_root(${QELVANO_INCLUDE_ROOTS}/all ${QELVANO_LAYER_FOLDERS})
add_library(qelvano_all_layers INTERFACE)
target_include_directories(qelvano_all_layers INTERFACE ${QELVANO_INCLUDE_ROOTS}/all)

# qelvano_layer(<target>...): the targets belong to the layer of the folder of src/ whose
# CMakeLists.txt defines them. Each compiles with that layer's root, privately: what a target
# above needs comes through its own root, never through a library it links.
function(qelvano_layer)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT folder IN_LIST QELVANO_LAYER_FOLDERS)
    message(FATAL_ERROR "src/${folder} is not in the layer table of ${QELVANO_LAYER_TABLE}")
  endif()
  string(MAKE_C_IDENTIFIER ${folder} id)
  foreach(target IN LISTS ARGN)
    target_include_directories(${target} PRIVATE ${QELVANO_INCLUDE_ROOTS}/${id})
    set_property(TARGET ${target} PROPERTY QELVANO_LAYER ${folder})
    set_property(GLOBAL APPEND PROPERTY QELVANO_LAYER_TARGETS ${target})
  endforeach()
endfunction()

# The link graph follows the same table: a layer's target that links a target of a folder it may
# not include fails the configure, naming both. Called once every target is defined.
function(qelvano_check_layer_links)
  get_property(layer_targets GLOBAL PROPERTY QELVANO_LAYER_TARGETS)
  foreach(target IN LISTS layer_targets)
    get_target_property(folder ${target} QELVANO_LAYER)
    string(MAKE_C_IDENTIFIER ${folder} id)
    get_target_property(links ${target} LINK_LIBRARIES)
    foreach(link IN LISTS links)
      if(NOT link IN_LIST layer_targets)
        continue()  # not a layer: the toolkit, a system library, qelvano_warnings
      endif()
      get_target_property(link_folder ${link} QELVANO_LAYER)
      if(NOT link_folder STREQUAL folder AND NOT link_folder IN_LIST QELVANO_LAYER_ALLOWED_${id})
        message(FATAL_ERROR "${target} (src/${folder}) links ${link} (src/${link_folder}), a layer "
                            "it may not include (${QELVANO_LAYER_TABLE})")
      endif()
    endforeach()
  endforeach()
endfunction()
