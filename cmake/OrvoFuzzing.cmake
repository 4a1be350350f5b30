# Helpers for libFuzzer harnesses (the native `fuzz` preset, clang only).
#
# orvo_add_fuzzer(name SOURCES ... LIBS ... CORPUS dir)
#   Builds one harness and registers a CTest test that runs it for
#   ORVO_FUZZ_SECONDS seconds. It reads the committed seed corpus `dir` (next
#   to the harness) and writes the inputs it finds into a corpus of its own in
#   the build tree, so later runs start from both. A single input that runs
#   longer than ten seconds counts as a hang. Run a harness longer by hand,
#   for example for an hour:
#     build/fuzz/runtime/fuzz/runtime_message_fuzzer -max_total_time=3600 -timeout=10 \
#       build/fuzz/runtime/fuzz/runtime_message_fuzzer.corpus runtime/fuzz/corpus/message
# Nothing is built outside the fuzz preset.
set(ORVO_FUZZ_SECONDS 20 CACHE STRING "Seconds each fuzz harness runs under CTest")

function(orvo_add_fuzzer name)
  if(NOT ORVO_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  orvo_target_conventions(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(orvo_fuzzers ${name})
  set(found_corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}.corpus)
  file(MAKE_DIRECTORY ${found_corpus})
  add_test(NAME ${name}
    COMMAND ${name} -max_total_time=${ORVO_FUZZ_SECONDS} -timeout=10 -print_final_stats=1
            ${found_corpus} ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_CORPUS})
  math(EXPR test_timeout "${ORVO_FUZZ_SECONDS} * 3 + 60")
  set_tests_properties(${name} PROPERTIES TIMEOUT ${test_timeout} LABELS fuzz)
endfunction()
