# Writes a game's sample data set for the tests of one CTest run (the fixture tests
# "sampledata_gameN"): the `sampledata` program writes into FOLDER.partial, which is
# renamed to FOLDER once complete, so no test ever reads a half-written or old set.
#   cmake -DPROGRAM=sampledata -DFOLDER=dir -DGAME=1 -P writesampleset.cmake
file(REMOVE_RECURSE "${FOLDER}" "${FOLDER}.partial")
execute_process(COMMAND "${PROGRAM}" "${FOLDER}.partial" --game ${GAME} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "sampledata --game ${GAME} failed: ${result}")
endif()
file(RENAME "${FOLDER}.partial" "${FOLDER}")
