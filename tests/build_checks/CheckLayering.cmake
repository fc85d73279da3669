# Fails when a source file includes a folder its layer may not reach. Run by ctest:
#   cmake -DSOURCE_DIR=<tree> -P CheckLayering.cmake
# Every include of a project folder in the subsystem folders and ui/ ("folder/...", a relative
# "../folder/..." and <folder/...> alike, since all three compile) is read and held against this
# table, lowest layer first:
#   platform < designs < colours, planner, links < workorders < browser < app
# - A core folder (the top level of a subsystem) includes itself and the core folders of lower
#   layers. colours, planner and links share a layer and do not include one another.
# - A gui/ folder includes its own core and gui/, the core and gui/ folders of lower layers, and
#   ui/. It never includes the gui/ of its own layer's other folders or of a higher one.
# - ui/ (the shared controls) includes itself, platform and designs.
# Tests, benchmarks and tools may include anything.
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayering.cmake needs -DSOURCE_DIR=<source tree>")
endif()

set(rank_platform 0)
set(rank_designs 1)
set(rank_colours 2)
set(rank_planner 2)
set(rank_links 2)
set(rank_workorders 3)
set(rank_browser 4)
set(rank_app 5)
set(subsystems platform designs colours planner links workorders browser app)

# The folders `folder` may include, into `out`.
function(allowed_includes folder out)
  set(allowed "")
  if(folder STREQUAL "ui")
    set(allowed ui platform designs)
  else()
    string(REGEX MATCH "^[a-z]+" own "${folder}")
    set(own_rank ${rank_${own}})
    set(is_gui FALSE)
    if(folder MATCHES "/gui$")
      set(is_gui TRUE)
    endif()
    foreach(other IN LISTS subsystems)
      if(other STREQUAL own OR rank_${other} LESS own_rank)
        list(APPEND allowed ${other})
        if(is_gui)
          list(APPEND allowed ${other}/gui)
        endif()
      endif()
    endforeach()
    if(is_gui)
      list(APPEND allowed ui)
    endif()
  endif()
  set(${out} ${allowed} PARENT_SCOPE)
endfunction()

set(folders ui)
foreach(s IN LISTS subsystems)
  list(APPEND folders ${s} ${s}/gui)
endforeach()

# The project folder an include names, into `out` (empty when it names none): "folder/..." as
# the sources write it, "../folder/..." resolved from the including file's folder, and
# <folder/...> when `folder` is one of the project's own (system headers such as <wx/...> and
# <sys/...> are not).
function(included_folder source line out)
  set(folder "")
  if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\"")
    set(included "${CMAKE_MATCH_1}")
    set(written "\"${included}\"")
    if(included MATCHES "^\\.\\.?/")
      get_filename_component(source_dir "${SOURCE_DIR}/${source}" DIRECTORY)
      get_filename_component(resolved "${included}" ABSOLUTE BASE_DIR "${source_dir}")
      file(RELATIVE_PATH included "${SOURCE_DIR}" "${resolved}")
    endif()
    if(included MATCHES "/")
      get_filename_component(folder "${included}" DIRECTORY)
    endif()
  elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>")
    set(included "${CMAKE_MATCH_1}")
    set(written "<${included}>")
    string(REGEX MATCH "^[A-Za-z0-9_]+" top "${included}")
    if(top IN_LIST project_folders AND included MATCHES "/")
      get_filename_component(folder "${included}" DIRECTORY)
    endif()
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
  set(${out}_written "${written}" PARENT_SCOPE)
endfunction()

set(project_folders ui ${subsystems})
set(faults 0)
foreach(folder IN LISTS folders)
  allowed_includes(${folder} allowed)
  file(GLOB sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  list(SORT sources)
  foreach(source IN LISTS sources)
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*/")
    foreach(line IN LISTS includes)
      included_folder("${source}" "${line}" target_folder)
      if(target_folder STREQUAL "")
        continue()
      endif()
      if(NOT target_folder IN_LIST allowed)
        string(REPLACE ";" ", " allowed_text "${allowed}")
        message("${source}: includes ${target_folder_written}; ${folder}/ may include only ${allowed_text}")
        math(EXPR faults "${faults} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) break the layering (the table is in tests/build_checks/CheckLayering.cmake)")
endif()
message("Every include keeps to the layering.")
