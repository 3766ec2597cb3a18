# Installs the build into WORK_DIR/prefix and builds and runs the consumer project
# against it. Any failing step fails the test with that step's output.
function(run_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
  message(STATUS "${what}: ok")
endfunction()

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})

run_step("cmake --install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

# What a host author needs is in place, and nothing of the build tree is.
foreach(expected include/kloc/kloc.h include/kloc/records.h include/kloc/slots.h include/kloc/kloc.hpp bin/kloc)
  if(NOT EXISTS ${prefix}/${expected})
    message(FATAL_ERROR "not installed: ${expected}")
  endif()
endforeach()
file(GLOB_RECURSE modules ${prefix}/*/zubxkloc.so)
file(GLOB_RECURSE configs ${prefix}/*/klocConfig.cmake)
if(NOT modules OR NOT configs)
  message(FATAL_ERROR "module or package configuration not installed: '${modules}' '${configs}'")
endif()

set(flags "")
if(SANITIZE)
  # A sanitized module takes its runtime from the program that loads it.
  set(flags "-fsanitize=address,undefined")
elseif(TSAN)
  set(flags "-fsanitize=thread")
endif()
run_step("configure the consumer" ${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/consumer -G ${GENERATOR}
  -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_FLAGS=${flags}
  -DEXPECTED_VERSION=${VERSION} -DEXPECTED_PREFIX=${prefix})
run_step("build the consumer" ${CMAKE_COMMAND} --build ${WORK_DIR}/consumer)
run_step("run the consumer" ${WORK_DIR}/consumer/kloc_consumer)
# The front door finds the installed module by itself; a module named in the environment
# would take its place.
run_step("run the front-door consumer" ${CMAKE_COMMAND} -E env --unset=KLOC_MODULE
  ${WORK_DIR}/consumer/kloc_api_consumer)
# The installed tool runs on the module installed beside libkloc.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=KLOC_MODULE ${prefix}/bin/kloc format date 2016-06-27 "%A %Y"
  --locale de-DE RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "Montag 2016\n")
  message(FATAL_ERROR "the installed kloc tool failed (${rc}): ${out}${err}")
endif()
message(STATUS "run the installed tool: ok")
