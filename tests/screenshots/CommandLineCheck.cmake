cmake_minimum_required(VERSION 3.25)
# The screenshot tool's command line, in a folder of its own: the help is printed and nothing is rendered, and a
# folder that looks like an option, an unknown option or a wrong renderer is refused with a message and a
# non-zero exit, before any picture is written. TOOL is the tool, WORK an empty folder to run it in.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# Each case: name | arguments (;-separated, "," standing for ";") | expected exit ("0" or "fail") | regex of the
# output (stdout and stderr together).
set(cases
  "help|--help|0|Usage: .*ostrel_screenshots.*folder.*--renderer"
  "help after a folder|shots,--help|0|Usage: "
  "folder named like an option|--,--help|fail|refusing the output folder \"--help\""
  "lone dash|-|fail|refusing the output folder \"-\""
  "unknown option|--hepl|fail|Unknown option 'hepl'"
  "no folder||fail|name one output folder"
  "renderer not known|--renderer,vulkan,shots|fail|--renderer takes software or opengl"
)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 arguments)
  list(GET fields 2 expected)
  list(GET fields 3 pattern)
  string(REPLACE "," ";" arguments "${arguments}")
  execute_process(COMMAND "${TOOL}" ${arguments} WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE result
    OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 60)
  if(expected STREQUAL "0" AND NOT result STREQUAL "0")
    message(SEND_ERROR "${name}: exit ${result}, expected 0\n${out}")
  elseif(expected STREQUAL "fail" AND (result STREQUAL "0" OR NOT result MATCHES "^[0-9]+$"))
    message(SEND_ERROR "${name}: exit ${result}, expected a refusal\n${out}")
  endif()
  if(NOT out MATCHES "${pattern}")
    message(SEND_ERROR "${name}: the output does not match \"${pattern}\"\n${out}")
  endif()
  file(GLOB made LIST_DIRECTORIES true "${WORK}/*" "${WORK}/.*")
  if(made)
    message(SEND_ERROR "${name}: the tool made ${made}")
    file(REMOVE_RECURSE ${made})
  endif()
endforeach()
