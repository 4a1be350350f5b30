# Helpers for Google Benchmark programs (native build only).
#
# orvo_add_benchmark(name SOURCES ... LIBS ...)
#   Builds one benchmark program against Debian's libbenchmark-dev and
#   registers a CTest test that runs every benchmark in it once, briefly, so
#   the benchmarks keep building and running. Run the program by hand for real
#   figures, for example:
#     build/native/resource_store/benchmarks/resource_store_benchmarks
# Nothing is built on the Windows build or in the sanitizer presets, where
# timings mean nothing.
if(NOT WIN32 AND NOT ORVO_SANITIZE AND NOT ORVO_SANITIZE_THREAD AND NOT ORVO_FUZZ)
  find_package(benchmark REQUIRED)
  set(ORVO_BENCHMARKS ON)
else()
  set(ORVO_BENCHMARKS OFF)
endif()

function(orvo_add_benchmark name)
  if(NOT ORVO_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  orvo_target_conventions(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  add_test(NAME ${name} COMMAND ${name} --benchmark_min_time=0.001)
  set_tests_properties(${name} PROPERTIES TIMEOUT 600 LABELS benchmark)
endfunction()
