# ostrel_memory_figure: resident memory of the whole application with 10,000 history entries, the history on
# screen and scrolled, and each camera running. Prints its figures when run by hand; with --idle-limit it is the
# tests' check of a user's start in a real window. Included by the benchmarks and by the tests, defined once, and
# always built into bench/ of the build tree.
if(TARGET ostrel_memory_figure)
  return()
endif()
set(ostrel_bench_dir ${PROJECT_SOURCE_DIR}/bench)
add_executable(ostrel_memory_figure ${ostrel_bench_dir}/MemoryFigure.cpp ${ostrel_bench_dir}/BenchHistory.h
  ${ostrel_bench_dir}/BenchHistory.cpp ${PROJECT_SOURCE_DIR}/tests/scan/BarcodePictures.cpp)
target_include_directories(ostrel_memory_figure PRIVATE ${PROJECT_SOURCE_DIR}/tests/scan)
target_link_libraries(ostrel_memory_figure PRIVATE ostrel_app ostrel_appplugin ostrel_scanplugin
  ostrel_productplugin ostrel_infoplugin ostrel_mapplugin ostrel_reportplugin ostrel_dataplugin ostrel_platformplugin)
target_compile_definitions(ostrel_memory_figure PRIVATE OSTREL_FIXTURES_DIR="${OSTREL_FIXTURES_DIR}"
  OSTREL_VERSION="${PROJECT_VERSION}")
set_target_properties(ostrel_memory_figure PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
ostrel_set_warnings(ostrel_memory_figure)
