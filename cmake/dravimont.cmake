# Build helpers shared by every folder of the project.

set(DM_WARNINGS -Wall -Wextra)
# GCC 12 reports overlapping copies inside std::string's own operator+ when it inlines
# it at -O2/-O3 (a known false positive of that release, fixed in GCC 13).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND DM_WARNINGS -Wno-restrict)
endif()
if(DM_WERROR)
  list(APPEND DM_WARNINGS -Werror)
endif()

# Source paths in reports (__FILE__) are relative to the project root, never the
# build machine's folders. Debug information keeps its full paths for debuggers.
add_compile_options(-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)

if(DM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(DM_COVERAGE)
  # Source coverage (clang): every program writes its counters to LLVM_PROFILE_FILE.
  add_compile_options(-fprofile-instr-generate -fcoverage-mapping)
  add_link_options(-fprofile-instr-generate)
endif()

if(DM_FUZZ)
  # Instrument every library for coverage so the fuzzers see into the loaders.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# dm_options(target): warnings and the include root for a project target.
function(dm_options target)
  target_compile_options(${target} PRIVATE ${DM_WARNINGS})
endfunction()

# dm_library(name SOURCES ... [DEPS ...]): a static library of one source folder.
# Headers are included from the repository root ("base/libc/listof.h").
function(dm_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(A_DEPS)
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  endif()
  dm_options(${name})
endfunction()

# dm_x86v3_table(target TABLE files... CHOOSER file DEFINE name): adds to the target a
# second table of pixel loops compiled for x86-64-v3 (TABLE), and tells the file that
# chooses between the tables at run time (CHOOSER) that it exists by defining DEFINE.
# Nothing is added off x86-64 or when the compiler lacks the flag.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-march=x86-64-v3 DM_HAS_MARCH_X86V3)
function(dm_x86v3_table target)
  cmake_parse_arguments(A "" "CHOOSER;DEFINE" "TABLE" ${ARGN})
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$" AND DM_HAS_MARCH_X86V3)
    target_sources(${target} PRIVATE ${A_TABLE})
    set_source_files_properties(${A_TABLE} PROPERTIES COMPILE_OPTIONS -march=x86-64-v3)
    set_source_files_properties(${A_CHOOSER} PROPERTIES COMPILE_DEFINITIONS ${A_DEFINE}=1)
  endif()
endfunction()

# Where a CTest run writes the sample data sets the tests share (tests/support/sampleset.h).
set(DM_SAMPLE_DATA_DIR ${CMAKE_BINARY_DIR}/testdata)

# dm_test(name SOURCES ... [LIBS ...] [SAMPLE_DATA]): one GoogleTest program per tested
# folder, each of its test suites registered with CTest. Tests run in their own temporary
# folder (see tests/support), never in the source tree. With SAMPLE_DATA the program links
# tests/support/sampleset.h and its tests take the sample data sets that the CTest run
# writes once (the fixture DmSampleData) instead of making them in every test process.
function(dm_test name)
  if(NOT DM_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "SAMPLE_DATA" "" "SOURCES;LIBS" ${ARGN})
  add_executable(test_${name} ${A_SOURCES})
  target_link_libraries(test_${name} PRIVATE ${A_LIBS} dm_testsupport dm_testfatal GTest::gtest_main GTest::gmock)
  if(TARGET dm_testpch)
    target_precompile_headers(test_${name} REUSE_FROM dm_testpch)
  endif()
  dm_options(test_${name})
  set(properties "ENVIRONMENT [=[DRAVIMONT_HEADLESS=1]=]")
  if(A_SAMPLE_DATA)
    target_link_libraries(test_${name} PRIVATE dm_testsampleset)
    string(APPEND properties " FIXTURES_REQUIRED DmSampleData"
           " ENVIRONMENT_MODIFICATION [=[DM_SAMPLE_DATA=set:${DM_SAMPLE_DATA_DIR}]=]")
  endif()
  # One CTest test per test suite (named program:suite), listed when CTest starts: a
  # suite's cases share one process, which spares the start and the shared set-up of
  # a process per case.
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/test_${name}_include.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(_dm_name [==[test_${name}]==])
set(_dm_exe [==[$<TARGET_FILE:test_${name}>]==])
set(_dm_dir [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(_dm_list [==[${CMAKE_CURRENT_BINARY_DIR}/test_${name}_suites.cmake]==])
set(_dm_props [===[${properties}]===])
include([==[${PROJECT_SOURCE_DIR}/cmake/dm_gtest_suites.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# dm_fuzz(name SOURCE file [LIBS ...]): a libFuzzer target. The source defines
# LLVMFuzzerTestOneInput and DmFuzzSeeds(). With DM_FUZZ (clang) a real fuzzer
# "fuzz_<name>" is built; always a replay program runs the seeds (and every file
# of fuzz/seeds/<name>/ when that folder exists) as an ordinary test.
function(dm_fuzz name)
  if(NOT DM_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "SOURCE" "LIBS" ${ARGN})
  # The replay program's main, compiled once for all targets.
  if(NOT TARGET dm_fuzzreplay)
    add_library(dm_fuzzreplay STATIC ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
    dm_options(dm_fuzzreplay)
  endif()
  add_executable(fuzz_replay_${name} ${A_SOURCE})
  target_link_libraries(fuzz_replay_${name} PRIVATE dm_fuzzreplay ${A_LIBS} dm_testsupport)
  dm_options(fuzz_replay_${name})
  add_test(NAME fuzz_replay_${name}
    COMMAND fuzz_replay_${name} ${PROJECT_SOURCE_DIR}/fuzz/seeds/${name})
  set_tests_properties(fuzz_replay_${name} PROPERTIES ENVIRONMENT "DRAVIMONT_HEADLESS=1")
  if(DM_FUZZ)
    add_executable(fuzz_${name} ${A_SOURCE})
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(fuzz_${name} PRIVATE ${A_LIBS} dm_testsupport)
  endif()
endfunction()

# dm_bench(name SOURCES ... [LIBS ...]): a Google Benchmark program (never a test).
function(dm_bench name)
  if(NOT DM_BENCH)
    return()
  endif()
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(bench_${name} ${A_SOURCES})
  target_link_libraries(bench_${name} PRIVATE ${A_LIBS} benchmark::benchmark)
  dm_options(bench_${name})
endfunction()
