# kt_subsystem(<name> <folder> [uses...] [EXCLUDE <sub-folder>...])
#
# Builds every .cpp directly in <folder> and its sub-folders (except tests/) into the static
# library kt_<name>, and every .cpp under <folder>/tests/ into the test program kt_<name>_tests,
# registered with ctest. Adding a source file needs no edit here: re-run cmake (the globs are
# re-checked at build time). Sub-folders named after EXCLUDE are libraries of their own.
# QT marks a Qt library: its sources and tests run moc, its tests link Qt Test and run on the
# offscreen platform.
#
# With KT_PCH every library and test program precompiles the heavy headers most of its files
# include (the JSON library; Qt Quick in a Qt library; GoogleTest and GoogleMock in a test
# program), which saves parsing them again in every file. Off by default: in an optimised gcc
# build most of a file's time goes to the optimiser, not to parsing, and the extra step per target
# cost more than it saved; it also hides a missing include of those headers.
option(KT_PCH "Precompile the JSON library, Qt and the test framework per target" OFF)
# Compile options of the test programs only, after the build type's (the libraries keep those).
# The sanitizer build passes -O0: the code under test stays optimised as the build type says,
# while the test files themselves, a third of the compile and rarely where a test spends its
# time, skip the optimiser that takes most of their compile time under the sanitizers.
set(KT_TEST_COMPILE_OPTIONS "" CACHE STRING "Extra compile options of the test programs")
# With KT_UNITY each library compiles its files in batches, eight to one compiler run, which
# parses the headers they share once per batch: the sanitizer build's libraries took about 40 %
# less processor time so. Off by default: a batch hides a file's missing include and lets one
# file's private names clash with another's, so the optimised build keeps one run per file and
# catches the first; two files' helpers of one name in an anonymous namespace fail the batched
# build, and get one home (or distinct names) instead.
option(KT_UNITY "Compile each library's files in batches" OFF)
# With KT_UNITY_TESTS each test program compiles its files in batches of eight too. A test file
# spends most of its compile parsing the headers of what it tests, which its neighbours share:
# four of the delegate's test files took 86 s of processor time one by one and 32 s as one batch
# (gcc), 37 s and 17 s under the sanitizers. On by default, in every build, so that two test
# files' helpers or fixtures of one name fail the build where they are written, not only in CI:
# give them distinct names (or keep them inside the test's own fixture). A test file's missing
# include is then hidden by a neighbour's; the libraries' files, built one by one in the
# optimised build, are still checked.
option(KT_UNITY_TESTS "Compile each test program's files in batches" ON)
set(KT_PCH_LIB <nlohmann/json.hpp>)
set(KT_PCH_QT <QtCore/QObject> <QtCore/QString> <QtQml/QQmlEngine> <QtQml/QQmlComponent>
              <QtQuick/QQuickItem> <QtQuick/QQuickWindow>)
set(KT_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)

function(kt_subsystem name folder)
  cmake_parse_arguments(KT "QT" "" "EXCLUDE" ${ARGN})
  set(uses ${KT_UNPARSED_ARGUMENTS})
  # The paths are filtered relative to the folder, so that a checkout whose own path holds a
  # folder named tests, fuzz or tools still builds its sources.
  set(root "${CMAKE_SOURCE_DIR}/${folder}")
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS RELATIVE "${root}" "${root}/*.cpp")
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS "${root}/tests/*.cpp")
  foreach(sub ${KT_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${sub}/")
  endforeach()
  list(FILTER srcs EXCLUDE REGEX "(^|/)tests/")
  list(FILTER srcs EXCLUDE REGEX "(^|/)fuzz/")
  list(FILTER srcs EXCLUDE REGEX "(^|/)tools/")
  list(TRANSFORM srcs PREPEND "${root}/")
  set(lib kt_${name})
  if(srcs)
    add_library(${lib} STATIC ${srcs})
    target_include_directories(${lib} PUBLIC ${CMAKE_SOURCE_DIR})
    set(scope PUBLIC)
  else()
    add_library(${lib} INTERFACE)
    target_include_directories(${lib} INTERFACE ${CMAKE_SOURCE_DIR})
    set(scope INTERFACE)
  endif()
  foreach(u ${uses})
    target_link_libraries(${lib} ${scope} kt_${u})
  endforeach()
  target_link_libraries(${lib} ${scope} nlohmann_json::nlohmann_json Threads::Threads)
  set(test_env "KT_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  if(KT_QT)
    set_target_properties(${lib} PROPERTIES AUTOMOC ON)
    # One variable only: a list in the value would be split apart on its way to ctest. The tests
    # know the source folder from their compile definition.
    set(test_env "QT_QPA_PLATFORM=offscreen")
  endif()
  set(pch ${KT_PCH_LIB})
  if(KT_QT)
    list(APPEND pch ${KT_PCH_QT})
  endif()
  if(KT_PCH AND srcs)
    target_precompile_headers(${lib} PRIVATE ${pch})
  endif()
  if(KT_UNITY AND srcs)
    set_target_properties(${lib} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    # In a batch each file is an included one, and gcc then takes a coroutine frame holding a
    # file's own (anonymous-namespace) types for a header's type without linkage.
    target_compile_options(${lib} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()

  if(tests)
    add_executable(${lib}_tests ${tests})
    target_link_libraries(${lib}_tests PRIVATE ${lib} GTest::gtest GTest::gtest_main GTest::gmock)
    target_compile_definitions(${lib}_tests PRIVATE KT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    target_compile_options(${lib}_tests PRIVATE ${KT_TEST_COMPILE_OPTIONS})
    if(KT_QT)
      set_target_properties(${lib}_tests PROPERTIES AUTOMOC ON)
      target_link_libraries(${lib}_tests PRIVATE Qt6::Test)
    endif()
    if(KT_PCH)
      target_precompile_headers(${lib}_tests PRIVATE ${pch} ${KT_PCH_TEST})
    endif()
    if(KT_UNITY_TESTS)
      set_target_properties(${lib}_tests PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
      target_compile_options(${lib}_tests PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    endif()
    gtest_discover_tests(${lib}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT ${test_env})
  endif()
endfunction()
