# Shows that the layering check catches what it should and nothing more: run on the small tree in
# layering/, it must fail and name exactly the includes listed in layering/expected.txt.
#   cmake -DCHECK=<CheckLayering.cmake> -DCASES=<layering folder> -P CheckLayeringCases.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CASES} -P ${CHECK}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(out "${out}${err}")
if(result EQUAL 0)
  message(FATAL_ERROR "The layering check passed a tree that breaks the layering:\n${out}")
endif()
file(STRINGS ${CASES}/expected.txt expected)
list(LENGTH expected count)
foreach(fault IN LISTS expected)
  string(FIND "${out}" "${fault};" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The layering check missed ${fault}:\n${out}")
  endif()
endforeach()
if(NOT out MATCHES "[ \n]${count} include\\(s\\) break the layering")
  message(FATAL_ERROR "The layering check should name exactly ${count} includes:\n${out}")
endif()
