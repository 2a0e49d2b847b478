# Every bench/*.cpp is one Google Benchmark program; the target "bench" builds them all.
find_package(benchmark REQUIRED)
file(GLOB ZAN_BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
add_custom_target(bench)
foreach(src IN LISTS ZAN_BENCH_SOURCES)
  get_filename_component(name ${src} NAME_WE)
  add_executable(bench_${name} ${src})
  target_link_libraries(bench_${name} PRIVATE ${ZAN_ALL_LAYER_TARGETS} ${ZAN_TOOL_LIBS} benchmark::benchmark_main)
  target_include_directories(bench_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  add_dependencies(bench bench_${name})
endforeach()
# The image benchmarks measure against SDL's own software stretch.
target_link_libraries(bench_imageops PRIVATE PkgConfig::SDL2)
