# Build rules shared by every folder of the problem set.

add_library(problem_set_options INTERFACE)
target_compile_options(problem_set_options INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align -Wnull-dereference)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # The endgame tests combine their rules with & and | on purpose: no branches.
  target_compile_options(problem_set_options INTERFACE -Wno-bitwise-instead-of-logical)
endif()
if(PROBLEM_SET_FUZZ)
  # Everything is instrumented for coverage; only the fuzz targets link the driver.
  set(problem_set_sanitizers -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
      -fno-omit-frame-pointer)
  target_compile_options(problem_set_options INTERFACE ${problem_set_sanitizers})
  target_link_options(problem_set_options INTERFACE ${problem_set_sanitizers})
elseif(PROBLEM_SET_SANITIZE)
  set(problem_set_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(problem_set_options INTERFACE ${problem_set_sanitizers})
  target_link_options(problem_set_options INTERFACE ${problem_set_sanitizers})
endif()

# problem_set_library(name SOURCES ... [LIBS ...]): a static library of code shared
# by programs, tests and benchmarks.
function(problem_set_library name)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${arg_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC problem_set_options ${arg_LIBS})
endfunction()

# problem_set_program(name SOURCES ... [LIBS ...]): one deliverable, an executable
# named exactly as the program; `cmake --install` puts it into <prefix>/bin.
function(problem_set_program name)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE problem_set_options ${arg_LIBS})
  add_dependencies(programs ${name})
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# Builds each named program before `target` and hands its path to the target's
# sources as the macro PROGRAM_PATH_<NAME> (the name in upper case).
function(problem_set_pass_program_paths target)
  foreach(program IN LISTS ARGN)
    string(TOUPPER "${program}" upper)
    target_compile_definitions(${target} PRIVATE
        "PROGRAM_PATH_${upper}=\"$<TARGET_FILE:${program}>\"")
    add_dependencies(${target} ${program})
  endforeach()
endfunction()

# problem_set_test(name SOURCES ... [LIBS ...] [PROGRAMS ...] [ONE_PROCESS]): a GoogleTest
# suite. Each program named under PROGRAMS is built first, and its path reaches the test
# as the macro PROGRAM_PATH_<NAME> (the name in upper case).
# Each case is a CTest test of its own, run in a process of its own. With ONE_PROCESS the
# whole suite is one CTest test, one process: for suites whose cases share a fixture that
# is costly to build (GoogleTest builds it once per process).
function(problem_set_test name)
  cmake_parse_arguments(arg "ONE_PROCESS" "" "SOURCES;LIBS;PROGRAMS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE problem_set_options e2e_harness ${arg_LIBS}
                        GTest::gtest GTest::gtest_main)
  problem_set_pass_program_paths(${name} ${arg_PROGRAMS})
  if(arg_ONE_PROCESS)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT 300)
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 300)
  endif()
endfunction()

# problem_set_benchmark(name SOURCES ... [LIBS ...] [PROGRAMS ...]): a Google Benchmark.
function(problem_set_benchmark name)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBS;PROGRAMS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE problem_set_options ${arg_LIBS} benchmark::benchmark)
  problem_set_pass_program_paths(${name} ${arg_PROGRAMS})
  set_property(GLOBAL APPEND PROPERTY PROBLEM_SET_BENCHMARK_TARGETS ${name})
endfunction()

# problem_set_fuzz_target(name SOURCES ... [LIBS ...]): a libFuzzer target, run as the
# CTest test <name> for PROBLEM_SET_FUZZ_SECONDS seconds on a copy of its seed corpus
# fuzz/corpus/<name>/. The copy, the inputs the run adds to it and the artifacts of a
# failure (crash-*, leak-*, oom-*, timeout-*, slow-unit-*) are under
# <build>/fuzz/runs/<name>/; an input that runs longer than
# PROBLEM_SET_FUZZ_INPUT_SECONDS fails the test.
function(problem_set_fuzz_target name)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE problem_set_options ${arg_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)

  set(seeds ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
  if(NOT IS_DIRECTORY ${seeds})
    message(FATAL_ERROR "fuzz target ${name} has no seed corpus ${seeds}")
  endif()
  set(run ${PROJECT_BINARY_DIR}/fuzz/runs/${name})
  # Brings the seeds into the run's corpus before each run; what earlier runs added stays.
  add_test(NAME ${name}.seeds COMMAND ${CMAKE_COMMAND} -E copy_directory ${seeds} ${run}/corpus)
  set_tests_properties(${name}.seeds PROPERTIES FIXTURES_SETUP ${name}.corpus)
  add_test(NAME ${name}
           COMMAND ${name} -max_total_time=${PROBLEM_SET_FUZZ_SECONDS}
                   -timeout=${PROBLEM_SET_FUZZ_INPUT_SECONDS} -rss_limit_mb=4096 -print_final_stats=1
                   -artifact_prefix=${run}/ ${run}/corpus)
  math(EXPR limit "${PROBLEM_SET_FUZZ_SECONDS} + ${PROBLEM_SET_FUZZ_INPUT_SECONDS} + 120")
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED ${name}.corpus TIMEOUT ${limit})
endfunction()
