# Runs the built quembly-gen as a script would: in a fresh folder, with a negative K.
# Called by CTest with -DGEN=<program> -DWORK=<scratch folder>.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${GEN}" 2 3 -1 WORKING_DIRECTORY "${WORK}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out STREQUAL "0\n" OR NOT err STREQUAL "")
  message(FATAL_ERROR "quembly-gen 2 3 -1: status ${status}, out '${out}', err '${err}'")
endif()
file(READ "${WORK}/qb.in" input HEX)
if(NOT input STREQUAL "3220330d0a2d310d0a")
  message(FATAL_ERROR "qb.in holds ${input}")
endif()
execute_process(COMMAND "${GEN}" 2 2 5 WORKING_DIRECTORY "${WORK}"
                RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 2 OR NOT err STREQUAL "quembly-gen: M: 2 is out of range (3 to 100)\n")
  message(FATAL_ERROR "quembly-gen 2 2 5: status ${status}, err '${err}'")
endif()
