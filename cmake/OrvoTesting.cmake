# Helpers for registering test programs with CTest.
#
# orvo_add_gtest(name SOURCES ... LIBS ... [LABELS ...] [DISPLAY])
#   Builds one GoogleTest program and registers it as one CTest test. On the
#   Windows build CTest runs it through CMAKE_CROSSCOMPILING_EMULATOR (wine).
#   DISPLAY marks tests that open real windows: they share the X display and the
#   foreground window, so they never run at the same time as each other.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(orvo_add_gtest name)
  cmake_parse_arguments(ARG "DISPLAY" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  orvo_target_conventions(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS "${ARG_LABELS}")
  if(ARG_DISPLAY)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK x_display)
  endif()
endfunction()
