# The Windows build: the program, its resources and the GUI tests that run under Wine.
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -c 65001 -I${CMAKE_SOURCE_DIR}/resources -I${CMAKE_SOURCE_DIR}/model")

add_compile_definitions(WINVER=0x0601 _WIN32_WINNT=0x0601 _WIN32_IE=0x0600 NOMINMAX)

# Everything but the entry point, so that the GUI tests start the same windows in-process.
file(GLOB STHENOLOG_APP_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/shell/*.cpp
  ${CMAKE_SOURCE_DIR}/calendar/*.cpp
  ${CMAKE_SOURCE_DIR}/editor/*.cpp)
list(REMOVE_ITEM STHENOLOG_APP_SOURCES ${CMAKE_SOURCE_DIR}/shell/winmain.cpp)
add_library(sthenolog_app STATIC ${STHENOLOG_APP_SOURCES})
target_include_directories(sthenolog_app PUBLIC
  ${CMAKE_SOURCE_DIR}/shell ${CMAKE_SOURCE_DIR}/calendar ${CMAKE_SOURCE_DIR}/editor
  ${CMAKE_SOURCE_DIR}/resources)
# The history of earlier months is read by the report's own reader.
target_link_libraries(sthenolog_app PUBLIC sthenolog_core sthenolog_report
  comctl32 comdlg32 shell32 shlwapi ole32 gdi32 user32 kernel32)

add_library(sthenolog_resources OBJECT ${CMAKE_SOURCE_DIR}/resources/sthenolog.rc)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/resources/sthenolog.rc APPEND PROPERTY OBJECT_DEPENDS
  ${CMAKE_SOURCE_DIR}/resources/resource.h ${CMAKE_SOURCE_DIR}/model/choice_texts.h
  ${CMAKE_SOURCE_DIR}/resources/sthenolog.ico ${CMAKE_SOURCE_DIR}/resources/sthenolog.manifest)

# One static executable that needs no DLL beside it.
set(STHENOLOG_STATIC_LINK -static -static-libgcc -static-libstdc++)

add_executable(sthenolog WIN32 ${CMAKE_SOURCE_DIR}/shell/winmain.cpp
  $<TARGET_OBJECTS:sthenolog_resources>)
target_link_libraries(sthenolog PRIVATE sthenolog_app)
target_link_options(sthenolog PRIVATE ${STHENOLOG_STATIC_LINK})
set_target_properties(sthenolog PROPERTIES OUTPUT_NAME sthenolog
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

if(STHENOLOG_TESTS)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  add_subdirectory(tests/harness)
  add_subdirectory(tests/gui)
  add_subdirectory(tests/report)
endif()

# Drives an unpacked release archive from outside the program's process.
add_executable(release_check ${CMAKE_SOURCE_DIR}/tests/release/release_check.cpp)
target_link_libraries(release_check PRIVATE comctl32 user32)
target_link_options(release_check PRIVATE ${STHENOLOG_STATIC_LINK})
set_target_properties(release_check PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# Shows the program's windows for the README's screenshots.
add_executable(screenshot_driver ${CMAKE_SOURCE_DIR}/tests/release/screenshot_driver.cpp)
target_link_libraries(screenshot_driver PRIVATE sthenolog_core comctl32 user32)
target_link_options(screenshot_driver PRIVATE ${STHENOLOG_STATIC_LINK})
set_target_properties(screenshot_driver PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
