# Every subsystem folder owns its CMakeLists.txt; a parent adds each child folder that has one,
# so a new subsystem needs no edit of its parent.
function(vintaro_add_child_directories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# A GoogleTest program of a test folder, its tests registered with ctest one by one:
#   vintaro_add_test(NAME SOURCES file... LIBRARIES target... [DEFINITIONS NAME=value...]
#                    [DEPENDS target...] [PROPERTIES property value...] [NO_DISCOVERY])
# It links GoogleTest's main and includes from the tree's root ("tests/support/...");
# DEPENDS: what must be built before it runs (the tools and assets it reads); PROPERTIES: of
# every test it registers; NO_DISCOVERY: the folder registers the program's tests itself.
function(vintaro_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 test "NO_DISCOVERY" "" "SOURCES;LIBRARIES;DEFINITIONS;DEPENDS;PROPERTIES")
  add_executable(${name} ${test_SOURCES})
  target_link_libraries(${name} PRIVATE ${test_LIBRARIES} GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  if(test_DEFINITIONS)
    target_compile_definitions(${name} PRIVATE ${test_DEFINITIONS})
  endif()
  if(test_DEPENDS)
    add_dependencies(${name} ${test_DEPENDS})
  endif()
  if(test_NO_DISCOVERY)
    return()
  elseif(test_PROPERTIES)
    gtest_discover_tests(${name} PROPERTIES ${test_PROPERTIES})
  else()
    gtest_discover_tests(${name})
  endif()
endfunction()
