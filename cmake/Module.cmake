# hatchworks_module(NAME DIR DEPS...): a static library of every source directly in DIR (its
# subfolders are modules of their own). Each folder is one module, so adding a file needs no
# build edit.
set(HATCHWORKS_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-unused-parameter)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 at -O2 reports overlapping copies inside std::string's own operator+ (a known
  # false positive of its -Wrestrict); later compilers do not.
  list(APPEND HATCHWORKS_WARNINGS -Wno-restrict)
endif()

if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # GoogleTest declares a private virtual Setup() to catch a misspelt SetUp(); fixtures with a
  # Setup(int) of their own make clang report it as hidden.
  list(APPEND HATCHWORKS_WARNINGS -Wno-overloaded-virtual)
endif()

function(hatchworks_module name dir)
  file(GLOB sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    # A folder that holds no code yet still takes part in the dependency graph.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARGN})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_compile_options(${name} PRIVATE ${HATCHWORKS_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# hatchworks_tests(NAME DIR DEPS...): one GoogleTest executable of every test in DIR.
function(hatchworks_tests name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${HATCHWORKS_WARNINGS})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    HATCHWORKS_SOURCE_ASSETS="${CMAKE_SOURCE_DIR}/assets"
    HATCHWORKS_BINARY="$<TARGET_FILE:hatchworks>"
    HATCHWORKS_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
  include(GoogleTest)
  # The games the tests start keep their painted textures in the build folder, not the user's cache.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${name}
    ENVIRONMENT "XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-cache")
endfunction()
