# The Windows benchmarks: one in-process executable for the day editor, the memory and the
# start-up launcher, and the two programs whose start-up it compares.
add_executable(gui_bench gui_bench.cpp $<TARGET_OBJECTS:sthenolog_resources>)
target_link_libraries(gui_bench PRIVATE sthenolog_app sthenolog_bench_data psapi)
target_link_options(gui_bench PRIVATE ${STHENOLOG_STATIC_LINK} -mwindows -mconsole)

add_executable(startup_probe WIN32 startup_probe.cpp $<TARGET_OBJECTS:sthenolog_resources>)
target_link_libraries(startup_probe PRIVATE sthenolog_app)
target_link_options(startup_probe PRIVATE ${STHENOLOG_STATIC_LINK})

add_executable(minimal_window WIN32 minimal_window.cpp)
target_link_options(minimal_window PRIVATE ${STHENOLOG_STATIC_LINK})

set_target_properties(gui_bench startup_probe minimal_window PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench/bin)
