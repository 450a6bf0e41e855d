# Run by CTest before the tests (from the include file dm_test writes for each test
# program): lists the program's test suites and adds one CTest test per suite, which
# runs the suite's cases in one process. The list is made again whenever the program
# is newer than it. Set by the include file: _dm_name (the program's target),
# _dm_exe (its path), _dm_dir (the working folder), _dm_list (the list file written
# here), _dm_props (the CTest properties of every suite, in CMake syntax).
if(NOT EXISTS "${_dm_exe}")
  add_test("${_dm_name}_NOT_BUILT" "${_dm_name}_NOT_BUILT")
  return()
endif()
if(NOT EXISTS "${_dm_list}" OR "${_dm_exe}" IS_NEWER_THAN "${_dm_list}")
  execute_process(COMMAND "${_dm_exe}" --gtest_list_tests
    WORKING_DIRECTORY "${_dm_dir}"
    OUTPUT_VARIABLE _dm_out ERROR_VARIABLE _dm_err RESULT_VARIABLE _dm_rc TIMEOUT 120)
  if(NOT _dm_rc EQUAL 0)
    message(FATAL_ERROR "${_dm_exe} --gtest_list_tests failed (${_dm_rc}):\n${_dm_out}${_dm_err}")
  endif()
  string(REPLACE "\n" ";" _dm_lines "${_dm_out}")
  # A suite's line is its name and a dot (a typed suite's adds "  # TypeParam = ...");
  # its cases follow, indented. A suite's cost, by which a first run without a record
  # of test times starts the larger suites first, is half its number of cases.
  set(_dm_suites "")
  foreach(_dm_line IN LISTS _dm_lines)
    if(_dm_line MATCHES "^([A-Za-z_][^ ]*)\\.( .*)?$")
      set(_dm_suite "${CMAKE_MATCH_1}")
      list(APPEND _dm_suites "${_dm_suite}")
      set(_dm_cases_${_dm_suite} 0)
    elseif(_dm_line MATCHES "^  [A-Za-z_]" AND _dm_suites)
      math(EXPR _dm_cases_${_dm_suite} "${_dm_cases_${_dm_suite}} + 1")
    endif()
  endforeach()
  set(_dm_content "")
  foreach(_dm_suite IN LISTS _dm_suites)
    set(_dm_test "${_dm_name}:${_dm_suite}")
    math(EXPR _dm_cost "(${_dm_cases_${_dm_suite}} + 1) / 2")
    string(APPEND _dm_content
      "add_test([==[${_dm_test}]==] [==[${_dm_exe}]==] [==[--gtest_filter=${_dm_suite}.*]==])\n"
      "set_tests_properties([==[${_dm_test}]==] PROPERTIES WORKING_DIRECTORY [==[${_dm_dir}]==] "
      "COST ${_dm_cost} ${_dm_props})\n")
  endforeach()
  file(WRITE "${_dm_list}" "${_dm_content}")
endif()
include("${_dm_list}")
