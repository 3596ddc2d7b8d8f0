# Host build: the portable library's tests, natively, with sanitizers.
find_package(GTest REQUIRED)
include(GoogleTest)

set(SANITIZE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
foreach(layer IN LISTS LAYERS)
  target_compile_options(${layer} PRIVATE ${SANITIZE})
endforeach()
target_compile_options(simulator PRIVATE ${SANITIZE})

file(GLOB HOST_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/host/*_test.cpp)
add_executable(host_tests ${HOST_TESTS})
target_include_directories(host_tests PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(host_tests PRIVATE ${SANITIZE} -Wall -Wextra)
target_link_options(host_tests PRIVATE ${SANITIZE})
target_link_libraries(host_tests PRIVATE portable GTest::gtest_main)
target_link_libraries(host_tests PRIVATE simulator)
gtest_discover_tests(host_tests TEST_PREFIX "host.")

# The expert carries the program's version in its `#property version` (the
# package checks it as well).
add_test(NAME ExpertVersionIsTheProgramVersion COMMAND ${CMAKE_COMMAND} -DVERSION=${PROJECT_VERSION}
  -DEXPERT=${CMAKE_SOURCE_DIR}/expert/orderpanel_expert.mq4 -P ${CMAKE_SOURCE_DIR}/cmake/check_expert_version.cmake)
