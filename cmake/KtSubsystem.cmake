# kt_subsystem(<name> <folder> [uses...])
#
# Builds every .cpp directly in <folder> and its sub-folders (except tests/) into the static
# library kt_<name>, and every .cpp under <folder>/tests/ into the test program kt_<name>_tests,
# registered with ctest. Adding a source file needs no edit here: re-run cmake (the globs are
# re-checked at build time).
function(kt_subsystem name folder)
  set(uses ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  list(FILTER srcs EXCLUDE REGEX "/tests/")
  list(FILTER srcs EXCLUDE REGEX "/fuzz/")
  list(FILTER srcs EXCLUDE REGEX "/tools/")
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

  file(GLOB_RECURSE tests CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/tests/*.cpp")
  if(tests)
    add_executable(${lib}_tests ${tests})
    target_link_libraries(${lib}_tests PRIVATE ${lib} GTest::gtest GTest::gtest_main GTest::gmock)
    target_compile_definitions(${lib}_tests PRIVATE KT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    gtest_discover_tests(${lib}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "KT_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  endif()
endfunction()
