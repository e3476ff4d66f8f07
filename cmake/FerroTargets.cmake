# Helpers that make one target from the sources of some folders. A target whose folders hold no source yet is
# not made, so the tree builds at every step while subsystems land one by one.

# CI builds with every warning an error (.ci/run: make test WERROR=ON); a developer's own build keeps them warnings
# unless asked.
option(FERRO_WERROR "Treat the compiler's warnings on our own code as errors" OFF)

function(ferro_warnings target)
  # A discarded result that must be kept (a Subscription) is a fault, not a warning.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter -Werror=unused-result
                                           $<$<BOOL:${FERRO_WERROR}>:-Werror>)
endfunction()

# The standard headers that most units include, compiled once per target rather than read again by each unit:
# they are nine tenths of what a unit reads. Only headers from outside the tree go in, so that each library still
# sees only its own headers and those of the layers below it (build/layers). A target of fewer than ten units wins
# back little more than the header's own compile, and each header takes 100 MB of disk.
option(FERRO_PCH "Precompile the standard headers once per target" ON)
set(FERRO_PRECOMPILED <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <functional> <map> <memory> <mutex>
    <optional> <set> <stdexcept> <string> <string_view> <unordered_map> <utility> <variant> <vector>)

# Whether `target` links fmt, itself or through one of our libraries.
function(ferro_links_fmt target out)
  set(found OFF)
  get_target_property(libs ${target} LINK_LIBRARIES)
  foreach(lib ${libs})
    if(lib STREQUAL "fmt::fmt")
      set(found ON)
    elseif(TARGET ${lib} AND NOT lib MATCHES "::")
      ferro_links_fmt(${lib} found)
    endif()
    if(found)
      break()
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Gives `target` its precompiled headers: the standard ones, fmt's when it links fmt, and those after EXTRA; or
# those of the target after FROM, compiled with the same flags.
function(ferro_precompile target)
  cmake_parse_arguments(A "" "FROM" "EXTRA" ${ARGN})
  if(NOT FERRO_PCH)
    return()
  endif()
  if(A_FROM)
    get_target_property(theirs ${A_FROM} PRECOMPILE_HEADERS)
    if(theirs)
      target_precompile_headers(${target} REUSE_FROM ${A_FROM})
    endif()
    return()
  endif()
  get_target_property(srcs ${target} SOURCES)
  list(LENGTH srcs count)
  if(count LESS 10)
    return()
  endif()
  set(headers ${FERRO_PRECOMPILED} ${A_EXTRA})
  ferro_links_fmt(${target} fmt)
  if(fmt)
    list(APPEND headers <fmt/format.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# Tests and developer tools are compiled for the debugger (-Og) rather than for speed: their own code is glue around
# the libraries, which stay optimised, and -O2 costs them a third more time to compile.
function(ferro_debug_optimised target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-Og>)
endfunction()

# Collects the .cpp files under DIRS, leaving out those under EXCLUDE, into the variable named by OUT.
function(ferro_collect OUT)
  cmake_parse_arguments(A "" "" "DIRS;EXCLUDE" ${ARGN})
  set(files)
  foreach(dir ${A_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  foreach(ex ${A_EXCLUDE})
    list(FILTER files EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${ex}/")
  endforeach()
  set(${OUT} ${files} PARENT_SCOPE)
endfunction()

function(ferro_link_existing target)
  foreach(lib ${ARGN})
    if(TARGET ${lib} OR lib MATCHES "::")
      target_link_libraries(${target} PRIVATE ${lib})
    endif()
  endforeach()
endfunction()

# Each library sees its own headers and those of the libraries it links, nothing else: its folders are exposed
# through a directory of links of its own (build/layers/<name>/session -> src/session), and that directory is its
# public include path. An include of a higher layer's header therefore fails to compile.
function(ferro_expose name)
  set(expose ${CMAKE_BINARY_DIR}/layers/${name})
  foreach(dir ${ARGN})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/${dir})
    if(rel MATCHES "^\\.\\.")
      continue()  # outside src/ (test support): included by its own path
    endif()
    get_filename_component(parent ${expose}/${rel} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT IS_SYMLINK ${expose}/${rel})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir} ${expose}/${rel} SYMBOLIC)
    endif()
  endforeach()
  set(FERRO_EXPOSED ${expose} PARENT_SCOPE)
endfunction()

# LIBS, INCLUDES and DEFS are public: whoever links the library gets them too. LIBS that are our own targets
# not made yet are skipped. PCH_FROM names a library below, built with the same flags, whose precompiled headers
# this one uses too.
function(ferro_library name)
  cmake_parse_arguments(A "" "PCH_FROM" "DIRS;EXCLUDE;LIBS;INCLUDES;DEFS" ${ARGN})
  ferro_collect(srcs DIRS ${A_DIRS} EXCLUDE ${A_EXCLUDE})
  if(NOT srcs)
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  ferro_expose(${name} ${A_DIRS})
  target_include_directories(${name} PUBLIC ${FERRO_EXPOSED} ${A_INCLUDES})
  ferro_warnings(${name})
  foreach(lib ${A_LIBS})
    if(TARGET ${lib} OR lib MATCHES "::")
      target_link_libraries(${name} PUBLIC ${lib})
    endif()
  endforeach()
  if(A_DEFS)
    target_compile_definitions(${name} PUBLIC ${A_DEFS})
  endif()
  ferro_precompile(${name} FROM ${A_PCH_FROM})
endfunction()

function(ferro_tool name)
  cmake_parse_arguments(A "" "" "DIRS;LIBS" ${ARGN})
  ferro_collect(srcs DIRS ${A_DIRS})
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${FERRO_TOOLS_DIR})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR})
  ferro_warnings(${name})
  ferro_link_existing(${name} ${A_LIBS})
  ferro_debug_optimised(${name})
  ferro_precompile(${name})
endfunction()

# Where the tests keep their temporary files (scripts/test-tmpdir says why); empty: the system's own.
execute_process(COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/test-tmpdir OUTPUT_VARIABLE FERRO_TEST_TMPDIR
                OUTPUT_STRIP_TRAILING_WHITESPACE)
set(FERRO_TEST_PROPERTIES TIMEOUT 300)
if(FERRO_TEST_TMPDIR)
  list(APPEND FERRO_TEST_PROPERTIES ENVIRONMENT TMPDIR=${FERRO_TEST_TMPDIR})
endif()

function(ferro_test name)
  cmake_parse_arguments(A "" "" "DIRS;EXCLUDE;LIBS" ${ARGN})
  ferro_collect(srcs DIRS ${A_DIRS} EXCLUDE ${A_EXCLUDE})
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  ferro_warnings(${name})
  ferro_link_existing(${name} ${A_LIBS} test_support)
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  ferro_debug_optimised(${name})
  ferro_precompile(${name} EXTRA <gtest/gtest.h>)
  # Tests that start devserver or a tool need them built first.
  foreach(tool devserver wire-dump)
    if(TARGET ${tool})
      add_dependencies(${name} ${tool})
    endif()
  endforeach()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${FERRO_TEST_PROPERTIES})
endfunction()

function(ferro_bench name)
  cmake_parse_arguments(A "" "" "DIRS;LIBS" ${ARGN})
  ferro_collect(srcs DIRS ${A_DIRS})
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR})
  ferro_warnings(${name})
  ferro_link_existing(${name} ${A_LIBS})
  target_link_libraries(${name} PRIVATE benchmark::benchmark benchmark::benchmark_main)
  ferro_precompile(${name} EXTRA <benchmark/benchmark.h>)
  set_property(GLOBAL APPEND PROPERTY FERRO_BENCHES ${name})
endfunction()

# A libFuzzer target: one source under tests/fuzz, built into <build>/fuzz/ and gathered by the target fuzz_targets.
function(ferro_fuzz name source)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  add_executable(${name} ${CMAKE_SOURCE_DIR}/${source})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests/fuzz)
  ferro_warnings(${name})
  ferro_link_existing(${name} ${A_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  if(NOT TARGET fuzz_targets)
    add_custom_target(fuzz_targets)
  endif()
  add_dependencies(fuzz_targets ${name})
endfunction()
