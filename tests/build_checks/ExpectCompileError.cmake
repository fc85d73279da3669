# Builds one target that must not compile, and passes only when the build fails naming the header
# that could not be found; whatever the compiler's wording, it names that header.
#   cmake -DBUILD_DIR=<build tree> -DTARGET=<target> -DHEADER=<wx/string.h> -P ExpectCompileError.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(out "${out}${err}")
if(result EQUAL 0)
  message(FATAL_ERROR "${TARGET} compiled, but it includes ${HEADER}, which must not be found:\n${out}")
endif()
string(FIND "${out}" "${HEADER}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${TARGET} failed to build, but not for want of ${HEADER}:\n${out}")
endif()
message("${TARGET} does not compile: ${HEADER} is not found.")
