# Conventions shared by every library, test, fuzz and benchmark target.
#
#   tqn_add_library(<name> [DEPS <targets>...] [DISPLAY_TESTS] [TEST_SHARDS <n>])
#     Builds every .cpp below the calling folder (tests/, fuzz/ and bench/ excluded)
#     into the static library <name>. Its public include directory is the folder's
#     parent, so users write #include "base/streams/Stream.h".
#     tests/*.cpp   -> one GoogleTest executable <name>_tests, run by CTest in a few
#                      shards (one process each); DISPLAY_TESTS runs them under Xvfb
#     fuzz/<x>.cpp  -> a fuzz target fuzz_<name>_<x> (TQN_FUZZ); in the ordinary build
#                      all targets of a library share one replay executable
#                      fuzz_replay_<name>, which CTest runs over each fuzz/corpus/<x>/
#     bench/*.cpp   -> one Google Benchmark executable bench_<name> (TQN_BENCH)
#
# Build speed (see the README's build notes): sources are compiled in unity batches, the
# linker is mold where installed, and the sanitizer build keeps its debug information to line
# tables, which is all a sanitizer report needs.

set(TQN_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

option(TQN_UNITY "Compile each target's sources in unity batches" ON)
set(TQN_UNITY_BATCH 16 CACHE STRING "Source files per unity batch")
# A test batch costs mostly the code it generates for the gtest, Qt and library inline code its
# sources use, which a batch emits once however many of them use it: twice the files a batch
# took a fifth off the field commands' tests (4 x 16 files: 161 CPU-seconds, 2 x 26: 128).
set(TQN_TEST_UNITY_BATCH 32 CACHE STRING "Test source files per unity batch")
# The sanitizer build: the code under test optimised lightly (a sanitized -O0 runs the tests
# markedly slower), the tests themselves not at all (they run once and cost most to compile),
# and debug information cut to line tables, which is all a sanitizer report needs.
set(TQN_SANITIZE_OPT "-Og" CACHE STRING "Optimisation of the libraries in the sanitizer build")
set(TQN_TEST_OPT "-O0" CACHE STRING "Optimisation of the test executables in the sanitizer build")
set(TQN_SANITIZE_DEBUG "-g1" CACHE STRING "Debug information of the sanitizer build")
# The undefined-behaviour checks make up two fifths of what a test batch costs to compile: gtest's
# and Qt's inline code is full of the calls, pointers and accesses they check. The code of the test
# executables and of the fuzz replays (their own sources and the precompiled header they share)
# goes without them, and keeps the address sanitizer. The libraries under test keep every check,
# in their own copies of the inline code they hold too, which they are bound to (see
# tqn_add_library).
set(TQN_TEST_SANITIZE_TRIM "-fno-sanitize=undefined" CACHE STRING
    "Undefined-behaviour checks the tests' own code goes without in the sanitizer build")
set(TQN_SHARD_FILES 6 CACHE STRING "Test source files per CTest shard of a test executable")
# Each shard runs its tests in an order shuffled with this fixed seed, so that a test that needs
# an earlier one's leftovers fails now, in every run, and not as the hang of some later shard.
set(TQN_TEST_SHUFFLE_SEED 7 CACHE STRING "Seed of the fixed shuffled order of the tests in each shard (0: file order)")
option(TQN_SHARED_PCH "One precompiled header for all libraries and one for all test executables" ON)
# In the sanitizer tree every library is shared: linked statically, each of the hundred-odd
# test, replay and tool executables carried its own copy of the instrumented libraries (over
# 20 GB in all on the disk CI shares). The programs users run stay static.
option(TQN_SHARED_SANITIZE_LIBS "Build the libraries of the sanitizer tree as shared libraries" ON)
if(TQN_SANITIZE AND TQN_SHARED_SANITIZE_LIBS)
  set(TQN_LIBRARY_KIND SHARED)
else()
  set(TQN_LIBRARY_KIND STATIC)
endif()
option(TQN_COMPACT_SANITIZE_TREE "Compress the debug sections of the sanitizer build" ON)
option(TQN_HEADER_CHECK "In the test build, compile every header of a library on its own" ON)

# Qt's Test module gives every target that links it the absolute source and build folders as
# QT_TESTCASE_SOURCEDIR and QT_TESTCASE_BUILDDIR, for QFINDTESTDATA and QTEST_MAIN, which
# nothing here uses. A path in the command line makes each of those compiles a cache miss in
# any other checkout; found here, at the top, the one imported target every folder reuses goes
# without them.
find_package(Qt6 QUIET COMPONENTS Test)
if(TARGET Qt6::Test)
  get_target_property(tqn_qttest_defines Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
  list(FILTER tqn_qttest_defines EXCLUDE REGEX "^QT_TESTCASE_")
  set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${tqn_qttest_defines}")
endif()

option(TQN_WERROR "Warnings of our code are errors" ON)
add_library(tqn_warnings INTERFACE)
# Exact floating comparisons that are meant go through Ulv::exactlyEqual, so that every other
# one shows; shadowed names hide which value a formula uses.
set(TQN_WARNING_FLAGS -Wall -Wextra -Wfloat-equal -Wshadow -Wpedantic)
target_compile_options(tqn_warnings INTERFACE ${TQN_WARNING_FLAGS})
if(TQN_WERROR)
  target_compile_options(tqn_warnings INTERFACE -Werror -Wno-error=deprecated-declarations)
endif()
# GCC 12's flow-based diagnostics give false alarms on std::string and std::optional once the
# optimiser inlines deeply; they stay errors in the test build, where every change is checked, and
# stay visible as warnings in the optimised builds.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(tqn_warnings INTERFACE
    $<$<CONFIG:Release,RelWithDebInfo>:-Wno-error=stringop-overflow -Wno-error=maybe-uninitialized -Wno-error=array-bounds -Wno-error=restrict>)
  # In a unity batch every source is an included file, and GCC then takes a test fixture in an
  # anonymous namespace for a header's type of internal linkage.
  if(TQN_UNITY)
    target_compile_options(tqn_warnings INTERFACE -Wno-subobject-linkage)
  endif()
endif()

# mold links the many sanitizer executables several times faster than ld.bfd.
find_program(TQN_MOLD mold)
if(TQN_MOLD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_link_options(-fuse-ld=mold)
endif()

add_library(tqn_sanitize INTERFACE)
if(TQN_SANITIZE)
  target_compile_options(tqn_sanitize INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=undefined
                                                -fno-omit-frame-pointer ${TQN_SANITIZE_DEBUG})
  # The tests' trim must follow -fsanitize=undefined on the command line, which would turn the
  # checks it names on again: a target's own options come before those of what it links.
  string(REPLACE "," "$<COMMA>" tqn_trim "${TQN_TEST_SANITIZE_TRIM}")
  target_compile_options(tqn_sanitize INTERFACE "$<$<BOOL:$<TARGET_PROPERTY:TQN_TEST_CODE>>:${tqn_trim}>")
  target_link_options(tqn_sanitize INTERFACE -fsanitize=address,undefined)
  # The sanitizers' defaults (SanitizerDefaults.cpp), in each executable: the runtime reads them
  # from the executable only.
  add_library(tqn_sanitizer_defaults OBJECT ${CMAKE_CURRENT_LIST_DIR}/SanitizerDefaults.cpp)
  target_link_libraries(tqn_sanitize INTERFACE
    "$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:tqn_sanitizer_defaults>>")
  # zlib-compressed debug sections, which the sanitizers' symboliser and gdb read, take a third
  # of the room of plain ones in what is linked.
  if(TQN_COMPACT_SANITIZE_TREE)
    target_link_options(tqn_sanitize INTERFACE -Wl,--compress-debug-sections=zlib)
  endif()
endif()
if(TQN_FUZZ)
  target_compile_options(tqn_sanitize INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  target_link_options(tqn_sanitize INTERFACE -fsanitize=address,undefined)
endif()

set(TQN_PCH_HEADERS
  <algorithm> <cmath> <cstdint> <cstring> <functional> <memory> <optional> <string> <string_view> <vector>
  <QtCore/QByteArray> <QtCore/QString> <QtCore/QList>)

function(tqn_glob_sources out dir)
  # Matched below the folder only, so that a checkout inside a folder named tests still builds.
  file(GLOB_RECURSE srcs RELATIVE ${dir} CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  list(FILTER srcs EXCLUDE REGEX "(^|/)(tests|fuzz|bench)/")
  list(TRANSFORM srcs PREPEND ${dir}/)
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# Unity batches, and the optimisation level and checks of the sanitizer build (kind: LIB, TEST,
# or REPLAY for a fuzz replay, which is compiled as a test).
function(tqn_speed_settings target kind)
  if(kind STREQUAL "TEST" OR kind STREQUAL "REPLAY")
    set_target_properties(${target} PROPERTIES UNITY_BUILD ${TQN_UNITY} UNITY_BUILD_BATCH_SIZE ${TQN_TEST_UNITY_BATCH})
    if(TQN_SANITIZE)
      target_compile_options(${target} PRIVATE ${TQN_TEST_OPT})
    endif()
    set_target_properties(${target} PROPERTIES TQN_TEST_CODE ON)
  else()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ${TQN_UNITY} UNITY_BUILD_BATCH_SIZE ${TQN_UNITY_BATCH})
    if(TQN_SANITIZE)
      target_compile_options(${target} PRIVATE ${TQN_SANITIZE_OPT})
    endif()
  endif()
endfunction()

# The first library compiles the precompiled header that the others reuse (same flags).
function(tqn_library_pch target)
  get_property(owner GLOBAL PROPERTY TQN_PCH_OWNER)
  if(TQN_SHARED_PCH AND owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${TQN_PCH_HEADERS})
    set_property(GLOBAL PROPERTY TQN_PCH_OWNER ${target})
  endif()
endfunction()

function(tqn_add_library name)
  cmake_parse_arguments(ARG "NO_PCH;DISPLAY_TESTS" "TEST_SHARDS" "DEPS" ${ARGN})
  tqn_glob_sources(srcs ${CMAKE_CURRENT_SOURCE_DIR})
  add_library(${name} ${TQN_LIBRARY_KIND} ${srcs})
  # A shared library calls its own copy of the inline and template code it holds: without this
  # the loader binds those calls to the first copy it finds, often a test executable's, which
  # goes without some of the sanitizer's checks.
  if(TQN_LIBRARY_KIND STREQUAL "SHARED")
    target_link_options(${name} PRIVATE -Wl,-Bsymbolic-functions)
  endif()
  get_filename_component(parent ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
  target_include_directories(${name} PUBLIC ${parent})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} tqn_sanitize PRIVATE tqn_warnings)
  # No <name>_EXPORTS define: nothing uses it, and with it the libraries could not share one
  # precompiled header.
  set_target_properties(${name} PROPERTIES AUTOMOC ON DEFINE_SYMBOL "")
  tqn_speed_settings(${name} LIB)
  if(NOT ARG_NO_PCH)
    tqn_library_pch(${name})
  endif()
  if(TQN_TESTS AND TQN_HEADER_CHECK)
    tqn_check_headers(${name})
  endif()
  if(TQN_TESTS)
    set(labels "")
    if(ARG_DISPLAY_TESTS)
      set(labels display)
    endif()
    tqn_add_tests(${name} "${labels}" "${ARG_TEST_SHARDS}")
  endif()
  # The fuzz tree builds the libraries and their fuzz targets only; the test build replays them.
  if(TQN_TESTS OR TQN_FUZZ)
    tqn_add_fuzzers(${name})
  endif()
  if(TQN_BENCH)
    tqn_add_benchmarks(${name})
  endif()
endfunction()

# The system headers whose parse a header-alone check may take from a precompiled header, most
# preferred first: each check takes the first one its header reaches anyway (tools/header_leads.py).
set(TQN_HEADER_CHECK_LEADS QtWidgets/QDialog QtWidgets/QWidget QtGui/QCursor QtCore/QObject QtGui/QImage
  QtCore/QString memory)

# The precompiled leads, made once for every library's checks, with the checks' own language
# and warning options (-Wpedantic alone changes what the compiler predefines, and a header the
# checks would warn on must fail here, where its warnings are given). They name no library's
# definitions: the Qt headers they hold test none, and a mismatch only makes the compiler parse
# the lead's one-line stub instead, which is what the check would have done.
function(tqn_header_check_leads)
  get_property(done GLOBAL PROPERTY TQN_HEADER_LEADS_DIR)
  if(done)
    return()
  endif()
  set(dir ${CMAKE_BINARY_DIR}/header-leads)
  find_program(TQN_PYTHON3 python3 REQUIRED)
  find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets)
  set(qt_dirs "")
  foreach(module Core Gui Widgets)
    get_target_property(module_dirs Qt6::${module} INTERFACE_INCLUDE_DIRECTORIES)
    list(APPEND qt_dirs ${module_dirs})
  endforeach()
  list(REMOVE_DUPLICATES qt_dirs)
  list(TRANSFORM qt_dirs PREPEND -I)
  set(outputs "")
  set(entries "")
  foreach(lead IN LISTS TQN_HEADER_CHECK_LEADS)
    string(MAKE_C_IDENTIFIER ${lead} id)
    set(stub ${dir}/lead_${id}.h)
    file(CONFIGURE OUTPUT ${stub} CONTENT "#include <${lead}>\n" @ONLY)
    add_custom_command(OUTPUT ${stub}.gch
      COMMAND ${CMAKE_CXX_COMPILER_LAUNCHER} ${CMAKE_CXX_COMPILER} -std=c++20 -fPIC ${TQN_WARNING_FLAGS} -Werror
              ${qt_dirs} -x c++-header -MD -MF ${stub}.d -MT ${stub}.gch ${stub} -o ${stub}.gch
      DEPENDS ${stub}
      DEPFILE ${stub}.d
      COMMENT "Precompiled lead of the header checks: <${lead}>"
      VERBATIM)
    list(APPEND outputs ${stub}.gch)
    string(APPEND entries "lead ${lead} ${stub} ${stub}.d\n")
  endforeach()
  add_custom_target(tqn_header_check_leads DEPENDS ${outputs})
  set_property(GLOBAL PROPERTY TQN_HEADER_LEADS_DIR ${dir})
  set_property(GLOBAL PROPERTY TQN_HEADER_LEADS_OUTPUTS ${outputs})
  set_property(GLOBAL PROPERTY TQN_HEADER_LEADS_ENTRIES "${entries}")
endfunction()

# Every header of the library compiled alone (syntax only), so that a header that leans on an
# include it does not make fails the build. One stamp per header.
# Each check compiles a one-line source that includes the header by its path from the source
# root, headed by the precompiled lead the header reaches anyway (tools/header_leads.py writes
# the sources at build time, so that they follow every change of the includes). The check runs
# through the compiler launcher: the compiler cache keeps a passed syntax-only check (failures are
# never kept), and the source and the command line read the same in every checkout, so a fresh
# clone's checks are cache hits where the headers and what they include are unchanged.
function(tqn_check_headers lib)
  file(GLOB_RECURSE headers RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER headers EXCLUDE REGEX "(^|/)(tests|fuzz|bench)/")
  if(NOT headers)
    return()
  endif()
  list(TRANSFORM headers PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  tqn_header_check_leads()
  get_property(leads_dir GLOBAL PROPERTY TQN_HEADER_LEADS_DIR)
  get_property(leads GLOBAL PROPERTY TQN_HEADER_LEADS_OUTPUTS)
  get_property(lead_entries GLOBAL PROPERTY TQN_HEADER_LEADS_ENTRIES)
  set(stamps "")
  set(sources "")
  set(includes "$<TARGET_PROPERTY:${lib},INCLUDE_DIRECTORIES>")
  set(defines "$<TARGET_PROPERTY:${lib},COMPILE_DEFINITIONS>")
  get_filename_component(root ${TQN_SOURCE_ROOT} ABSOLUTE)
  set(manifest "${lead_entries}project ${root}\nproject ${CMAKE_BINARY_DIR}\nquote ${root}\n")
  string(APPEND manifest "$<$<BOOL:${includes}>:include $<JOIN:${includes},\ninclude >\n>")
  foreach(header IN LISTS headers)
    file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${header})
    file(RELATIVE_PATH from_root ${root} ${header})
    string(MAKE_C_IDENTIFIER ${rel} id)
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/headers/${id}.stamp)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/headers/${id}.cpp)
    string(APPEND manifest "check ${header} ${source} ${from_root}\n")
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${CMAKE_CXX_COMPILER_LAUNCHER} ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -fPIC ${TQN_WARNING_FLAGS} -Werror
              -iquote ${leads_dir} -iquote ${root}
              "$<$<BOOL:${includes}>:-I$<JOIN:${includes},;-I>>" "$<$<BOOL:${defines}>:-D$<JOIN:${defines},;-D>>"
              -MD -MF ${stamp}.d -MT ${stamp} ${source}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${header} ${source} ${leads}
      DEPFILE ${stamp}.d
      COMMENT "Header alone: ${lib}/${rel}"
      COMMAND_EXPAND_LISTS VERBATIM)
    list(APPEND stamps ${stamp})
    list(APPEND sources ${source})
  endforeach()
  set(manifest_file ${CMAKE_CURRENT_BINARY_DIR}/headers/leads.manifest)
  file(GENERATE OUTPUT ${manifest_file} CONTENT "${manifest}")
  set(sources_stamp ${CMAKE_CURRENT_BINARY_DIR}/headers/sources.stamp)
  add_custom_command(OUTPUT ${sources_stamp}
    BYPRODUCTS ${sources}
    COMMAND ${TQN_PYTHON3} ${root}/tools/header_leads.py ${manifest_file} ${sources_stamp} ${sources_stamp}.d
    DEPENDS ${root}/tools/header_leads.py ${manifest_file} ${headers} ${leads}
    DEPFILE ${sources_stamp}.d
    COMMENT "Header checks of ${lib}: sources"
    VERBATIM)
  add_custom_target(${lib}_headers ALL DEPENDS ${sources_stamp} ${stamps})
endfunction()

# Registers a GoogleTest executable with CTest as <exe>.<i> for i in 1..shards: each shard is
# one process that runs its share of the tests (GoogleTest's own sharding) in the fixed shuffled
# order, prints only what failed, and names each failed test in its summary.
# A shard labelled display runs on the X server of its run (xcb; dev.sh starts a virtual one for
# them), and TQN_DISPLAY_RUN tells its tests that a missing X server is a failure there, not a
# reason to skip (testsupport/DisplayTests.h); every other shard runs offscreen.
# Each shard writes GoogleTest's report to gtest-results/<shard>.xml, from which dev.sh names the
# cases that skipped: CTest counts a shard as passed whatever its cases skipped (its
# SKIP_REGULAR_EXPRESSION would count a shard with one skipped case skipped, even one that failed).
function(tqn_add_gtest_shards exe shards labels)
  set(platform "QT_QPA_PLATFORM=offscreen")
  if("display" IN_LIST labels)
    set(platform "QT_QPA_PLATFORM=xcb;TQN_DISPLAY_RUN=1")
  endif()
  foreach(i RANGE 1 ${shards})
    math(EXPR index "${i} - 1")
    set(test ${exe}.${i})
    set(order "")
    if(NOT TQN_TEST_SHUFFLE_SEED STREQUAL "0")
      set(order --gtest_shuffle --gtest_random_seed=${TQN_TEST_SHUFFLE_SEED})
    endif()
    add_test(NAME ${test} COMMAND ${exe} --gtest_brief=1 ${order} WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    set(environment "${platform};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
    list(APPEND environment "GTEST_OUTPUT=xml:${CMAKE_BINARY_DIR}/gtest-results/${test}.xml")
    set_tests_properties(${test} PROPERTIES
      ENVIRONMENT "${environment}"
      LABELS "gtest;${labels}"
      TIMEOUT 900)
  endforeach()
endfunction()

function(tqn_add_tests lib labels shards)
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
  set_target_properties(${exe} PROPERTIES AUTOMOC ON)
  tqn_speed_settings(${exe} TEST)
  if(TQN_SHARED_PCH)
    target_precompile_headers(${exe} REUSE_FROM tqn_testsupport)
  else()
    target_precompile_headers(${exe} PRIVATE ${TQN_PCH_HEADERS} <gtest/gtest.h>)
  endif()
  # Paths reach the tests compiled in: a list-valued ENVIRONMENT would be split on its semicolons.
  target_compile_definitions(${exe} PRIVATE TQN_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  if(NOT shards)
    list(FILTER test_srcs INCLUDE REGEX "\\.cpp$")
    list(LENGTH test_srcs files)
    math(EXPR shards "(${files} + ${TQN_SHARD_FILES} - 1) / ${TQN_SHARD_FILES}")
  endif()
  tqn_add_gtest_shards(${exe} ${shards} "${labels}")
endfunction()

function(tqn_add_fuzzers lib)
  file(GLOB fuzz_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/*.cpp)
  if(NOT fuzz_srcs)
    return()
  endif()
  if(TQN_FUZZ)
    foreach(src IN LISTS fuzz_srcs)
      get_filename_component(stem ${src} NAME_WE)
      set(exe fuzz_${lib}_${stem})
      add_executable(${exe} ${src})
      target_link_options(${exe} PRIVATE -fsanitize=fuzzer)
      target_link_libraries(${exe} PRIVATE ${lib} tqn_warnings)
      file(APPEND ${CMAKE_BINARY_DIR}/fuzz-targets.txt "${exe} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${stem}\n")
    endforeach()
    return()
  endif()
  # The replay build: each target's entry point is renamed after its file, and one executable
  # holds them all and runs the one its first argument names.
  set(exe fuzz_replay_${lib})
  set(declarations "")
  set(entries "")
  foreach(src IN LISTS fuzz_srcs)
    get_filename_component(stem ${src} NAME_WE)
    set_source_files_properties(${src} PROPERTIES
      COMPILE_DEFINITIONS LLVMFuzzerTestOneInput=tqnFuzz_${stem}
      SKIP_UNITY_BUILD_INCLUSION ON)
    string(APPEND declarations "extern \"C\" int tqnFuzz_${stem}(const uint8_t* data, size_t size);\n")
    string(APPEND entries "    {\"${stem}\", &tqnFuzz_${stem}},\n")
    add_test(NAME fuzz_${lib}_${stem} COMMAND ${exe} ${stem} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${stem})
    set_tests_properties(fuzz_${lib}_${stem} PROPERTIES LABELS fuzz ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endforeach()
  set(registry ${CMAKE_CURRENT_BINARY_DIR}/${exe}_targets.cpp)
  file(CONFIGURE OUTPUT ${registry} CONTENT
"// Generated by tqn_add_fuzzers: the fuzz targets of one library.
#include \"testsupport/replay/ReplayTargets.h\"

@declarations@
const TqnReplay::Target TqnReplay::kTargets[] = {
@entries@    {nullptr, nullptr},
};
" @ONLY)
  add_executable(${exe} ${fuzz_srcs} ${registry} ${TQN_SOURCE_ROOT}/common/testsupport/replay/ReplayMain.cpp)
  target_include_directories(${exe} PRIVATE ${TQN_SOURCE_ROOT}/common)
  target_link_libraries(${exe} PRIVATE ${lib} tqn_warnings)
  tqn_speed_settings(${exe} REPLAY)
  if(TQN_SHARED_PCH)
    # The shared header holds GoogleTest, whose configuration macros must match.
    target_link_libraries(${exe} PRIVATE GTest::gtest)
    target_precompile_headers(${exe} REUSE_FROM tqn_testsupport)
  endif()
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
  tqn_speed_settings(${name} LIB)
endfunction()
