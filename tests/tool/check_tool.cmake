# Runs the kloc tool once and checks what it did:
#   cmake -DTOOL=path [-DEXIT=n] [-DSTDOUT=regex] [-DSTDERR=regex] [-DINPUT=file]
#         [-DEXPECTED=file] -P check_tool.cmake -- ARG...
# EXIT is the exit code (default 0). A non-zero exit must come with exactly one line on
# standard error, starting "kloc: "; a zero exit with nothing there. EXPECTED is a file
# that standard output must equal byte for byte; INPUT is fed to standard input.
set(args)
set(collect FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(collect)
    list(APPEND args "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(collect TRUE)
  endif()
endforeach()
if(NOT DEFINED EXIT OR EXIT STREQUAL "")
  set(EXIT 0)
endif()

set(input_option)
if(INPUT)
  set(input_option INPUT_FILE ${INPUT})
endif()
execute_process(COMMAND ${TOOL} ${args} ${input_option}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REPLACE ";" " " shown "${args}")
set(report "kloc ${shown}\nexit: ${code}\nstdout:\n${out}\nstderr:\n${err}")

if(NOT code STREQUAL "${EXIT}")
  message(FATAL_ERROR "expected exit code ${EXIT}\n${report}")
endif()
if(EXIT EQUAL 0)
  if(NOT err STREQUAL "")
    message(FATAL_ERROR "expected nothing on standard error\n${report}")
  endif()
elseif(NOT err MATCHES "^kloc: [^\n]+\n$")
  message(FATAL_ERROR "expected one line on standard error, starting 'kloc: '\n${report}")
endif()
if(DEFINED STDOUT AND NOT STDOUT STREQUAL "" AND NOT out MATCHES "${STDOUT}")
  message(FATAL_ERROR "standard output does not match: ${STDOUT}\n${report}")
endif()
if(DEFINED STDERR AND NOT STDERR STREQUAL "" AND NOT err MATCHES "${STDERR}")
  message(FATAL_ERROR "standard error does not match: ${STDERR}\n${report}")
endif()
if(EXPECTED)
  file(READ ${EXPECTED} expected_text)
  if(NOT out STREQUAL expected_text)
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/actual_output.txt "${out}")
    message(FATAL_ERROR "standard output differs from ${EXPECTED} "
      "(written to ${CMAKE_CURRENT_BINARY_DIR}/actual_output.txt)\n${report}")
  endif()
endif()
