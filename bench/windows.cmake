# The Windows benchmarks: one in-process executable for the day editor, the memory and the
# start-up launcher, and the programs whose start-up it compares: the program's own start-up,
# a minimal window, and the main window's tree of windows built from the same resources.
add_executable(gui_bench gui_bench.cpp $<TARGET_OBJECTS:sthenolog_resources>)
target_link_libraries(gui_bench PRIVATE sthenolog_app sthenolog_bench_data psapi)
target_link_options(gui_bench PRIVATE ${STHENOLOG_STATIC_LINK} -mwindows -mconsole)

add_executable(startup_probe WIN32 startup_probe.cpp $<TARGET_OBJECTS:sthenolog_resources>)
target_link_libraries(startup_probe PRIVATE sthenolog_app)
target_link_options(startup_probe PRIVATE ${STHENOLOG_STATIC_LINK})

add_executable(minimal_window WIN32 minimal_window.cpp)
target_link_options(minimal_window PRIVATE ${STHENOLOG_STATIC_LINK})

add_executable(window_tree WIN32 window_tree.cpp $<TARGET_OBJECTS:sthenolog_resources>)
target_include_directories(window_tree PRIVATE ${CMAKE_SOURCE_DIR}/resources)
target_link_libraries(window_tree PRIVATE comctl32 gdi32 user32)
target_link_options(window_tree PRIVATE ${STHENOLOG_STATIC_LINK})

set_target_properties(gui_bench startup_probe minimal_window window_tree PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench/bin)
