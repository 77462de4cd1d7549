# Conventions shared by every library, test, fuzz and benchmark target.
#
#   tqn_add_library(<name> [DEPS <targets>...])
#     Builds every .cpp below the calling folder (tests/, fuzz/ and bench/ excluded)
#     into the static library <name>. Its public include directory is the folder's
#     parent, so users write #include "base/Stream.h".
#     tests/*.cpp   -> one GoogleTest executable <name>_tests, discovered by CTest
#     fuzz/<x>.cpp  -> a fuzz target fuzz_<name>_<x>; in the ordinary build it is
#                      linked with our replay main and run over fuzz/corpus/<x>/
#     bench/*.cpp   -> one Google Benchmark executable bench_<name> (TQN_BENCH)

set(TQN_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

add_library(tqn_warnings INTERFACE)
target_compile_options(tqn_warnings INTERFACE -Wall -Wextra -Werror -Wno-error=deprecated-declarations)
# GCC 12's flow-based diagnostics give false alarms on std::string and std::optional once the
# optimiser inlines deeply; they stay errors in the test build, where every change is checked, and
# stay visible as warnings in the optimised builds.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(tqn_warnings INTERFACE
    $<$<CONFIG:Release,RelWithDebInfo>:-Wno-error=stringop-overflow -Wno-error=maybe-uninitialized -Wno-error=array-bounds -Wno-error=restrict>)
endif()

add_library(tqn_sanitize INTERFACE)
if(TQN_SANITIZE)
  target_compile_options(tqn_sanitize INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=undefined
                                                -fno-omit-frame-pointer -O1)
  target_link_options(tqn_sanitize INTERFACE -fsanitize=address,undefined)
endif()
if(TQN_FUZZ)
  target_compile_options(tqn_sanitize INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  target_link_options(tqn_sanitize INTERFACE -fsanitize=address,undefined)
endif()

set(TQN_PCH_HEADERS
  <algorithm> <cmath> <cstdint> <cstring> <functional> <memory> <optional> <string> <string_view> <vector>
  <QtCore/QByteArray> <QtCore/QString> <QtCore/QList>)

function(tqn_glob_sources out dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  list(FILTER srcs EXCLUDE REGEX "/(tests|fuzz|bench)/")
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

function(tqn_add_library name)
  cmake_parse_arguments(ARG "NO_PCH" "" "DEPS" ${ARGN})
  tqn_glob_sources(srcs ${CMAKE_CURRENT_SOURCE_DIR})
  add_library(${name} STATIC ${srcs})
  get_filename_component(parent ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
  target_include_directories(${name} PUBLIC ${parent})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} tqn_sanitize PRIVATE tqn_warnings)
  if(NOT ARG_NO_PCH)
    target_precompile_headers(${name} PRIVATE ${TQN_PCH_HEADERS})
  endif()
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  if(TQN_TESTS)
    tqn_add_tests(${name})
    tqn_add_fuzzers(${name})
  endif()
  if(TQN_BENCH)
    tqn_add_benchmarks(${name})
  endif()
endfunction()

function(tqn_add_tests lib)
  file(GLOB test_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
  if(NOT test_srcs)
    return()
  endif()
  set(exe ${lib}_tests)
  add_executable(${exe} ${test_srcs})
  target_link_libraries(${exe} PRIVATE ${lib} tqn_testsupport GTest::gtest GTest::gmock tqn_warnings)
  # A library whose tests need an application object brings its own tests/main.cpp.
  if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests/main.cpp)
    target_link_libraries(${exe} PRIVATE GTest::gtest_main)
  endif()
  target_precompile_headers(${exe} PRIVATE ${TQN_PCH_HEADERS} <gtest/gtest.h>)
  set_target_properties(${exe} PROPERTIES AUTOMOC ON)
  gtest_discover_tests(${exe}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/tests
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
  # Paths reach the tests compiled in: a list-valued ENVIRONMENT would be split on its semicolons.
  target_compile_definitions(${exe} PRIVATE TQN_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
endfunction()

function(tqn_add_fuzzers lib)
  file(GLOB fuzz_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/*.cpp)
  foreach(src IN LISTS fuzz_srcs)
    get_filename_component(stem ${src} NAME_WE)
    set(exe fuzz_${lib}_${stem})
    set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${stem})
    if(TQN_FUZZ)
      add_executable(${exe} ${src})
      target_link_options(${exe} PRIVATE -fsanitize=fuzzer)
      file(APPEND ${CMAKE_BINARY_DIR}/fuzz-targets.txt "${exe} ${corpus}\n")
    else()
      add_executable(${exe} ${src} ${TQN_SOURCE_ROOT}/common/testsupport/replay/ReplayMain.cpp)
      add_test(NAME ${exe} COMMAND ${exe} ${corpus})
      set_tests_properties(${exe} PROPERTIES LABELS fuzz ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
    target_link_libraries(${exe} PRIVATE ${lib} tqn_warnings)
  endforeach()
endfunction()

function(tqn_add_benchmarks lib)
  file(GLOB bench_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/bench/*.cpp)
  if(NOT bench_srcs)
    return()
  endif()
  add_executable(bench_${lib} ${bench_srcs})
  target_link_libraries(bench_${lib} PRIVATE ${lib} benchmark::benchmark benchmark::benchmark_main tqn_warnings)
endfunction()

# A program: every .cpp of the folder, linked with the given libraries.
function(tqn_add_program name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  tqn_glob_sources(srcs ${CMAKE_CURRENT_SOURCE_DIR})
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} tqn_warnings tqn_sanitize)
  set_target_properties(${name} PROPERTIES AUTOMOC ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endfunction()
