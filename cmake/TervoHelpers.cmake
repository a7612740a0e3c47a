# A core library made of every .cpp at the root of a subsystem folder.
# Folders without sources yet become interface libraries, so the tree
# configures while a subsystem is empty.
function(tervo_core_library name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# A GoogleTest program made of every .cpp of a test folder.
function(tervo_test name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    TERVO_TEST_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/${dir}/fixtures"
    TERVO_BIN_DIR="${TERVO_BIN_DIR}")
  # The tests' windows announce themselves in a socket folder of this build
  # tree, so a program the user runs (or another tree's tests) never answers them.
  set(runtime ${CMAKE_BINARY_DIR}/tests/run)
  file(MAKE_DIRECTORY ${runtime})
  file(CHMOD ${runtime} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  # (One variable per property: the discovery splits a list value into
  # properties of their own. A test that hangs fails after 10 minutes.)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               ENVIRONMENT_MODIFICATION "XDG_RUNTIME_DIR=set:${runtime}"
               TIMEOUT 600)
endfunction()
