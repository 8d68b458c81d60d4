cmake_minimum_required(VERSION 3.25)
# Writes OUTPUT, a header defining OSTREL_BUILD_ID: OVERRIDE when it is set, else the commit of the checkout at
# SOURCE_DIR, else FALLBACK (the project version). Run at every build, it rewrites the header only when the
# identifier changed, so a new commit reaches the next build and an unchanged one recompiles nothing.
set(build_id "${OVERRIDE}")
if(build_id STREQUAL "")
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --short=12 HEAD
      WORKING_DIRECTORY "${SOURCE_DIR}"
      OUTPUT_VARIABLE build_id OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
      RESULT_VARIABLE git_result)
    if(NOT git_result EQUAL 0)
      set(build_id "")
    endif()
  endif()
endif()
if(build_id STREQUAL "")
  set(build_id "${FALLBACK}")
endif()
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "#pragma once\n#define OSTREL_BUILD_ID \"@build_id@\"\n" @ONLY)
