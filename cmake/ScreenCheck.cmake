# The screen check (tests/screens): the program in a real window on a private X server, each
# screen judged from the program's draw report. scripts/capture-screens.sh runs it on the
# release build to write the pictures in docs/images/; the test command runs it on every shape.
add_executable(screen_check
  ${CMAKE_SOURCE_DIR}/tests/screens/DrawReport.cpp
  ${CMAKE_SOURCE_DIR}/tests/screens/PanelLabels.cpp
  ${CMAKE_SOURCE_DIR}/tests/screens/ScreenCheck.cpp
  ${CMAKE_SOURCE_DIR}/tests/screens/ScreenDriver.cpp
  ${CMAKE_SOURCE_DIR}/tests/screens/ScreenJudge.cpp
  ${CMAKE_SOURCE_DIR}/tests/screens/ScreenVisits.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/XvfbServer.cpp)
target_include_directories(screen_check PRIVATE ${CMAKE_SOURCE_DIR}/tests)
# The X server helper asks the server itself for window sizes; the texts baked into the panel
# pictures are read from the content manifest (ZAN_CONTENT_MANIFEST names another).
target_link_libraries(screen_check PRIVATE PkgConfig::X11 zan_contentgen)
target_compile_definitions(screen_check PRIVATE ZAN_SCREEN_MANIFEST="${ZAN_CONTENT_MANIFEST}")
# A build of only some layers' tests (the ThreadSanitizer build) leaves them out.
if(ZAN_BUILD_TESTS AND NOT ZAN_TEST_LAYERS)
  # 4:3, 16:10 and 16:9, each shape walked twice side by side: the first minutes, and a game
  # played on through passed and failed levels.
  foreach(shape 1024x768 1280x800 1280x720)
    add_test(NAME screen_check_${shape} COMMAND screen_check $<TARGET_FILE:quorvane> ${shape})
    add_test(NAME screen_check_progress_${shape}
             COMMAND screen_check $<TARGET_FILE:quorvane> ${shape} --walk progress)
    # A walk takes minutes of the game's own time; beside the rest of the tests on a busy
    # machine it may take more than the test command's default limit.
    # They start first, so the rest of the tests run beside them rather than after them.
    set_tests_properties(screen_check_${shape} screen_check_progress_${shape}
                         PROPERTIES TIMEOUT 900 COST 10000)
  endforeach()
  # The judge on small reports of each fault it finds.
  add_executable(test_screens ${CMAKE_SOURCE_DIR}/tests/screens/ScreenJudgeTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/screens/ScreenJudge.cpp ${CMAKE_SOURCE_DIR}/tests/screens/DrawReport.cpp
    ${CMAKE_SOURCE_DIR}/tests/screens/PanelLabels.cpp ${ZAN_TEST_ENVIRONMENT})
  target_include_directories(test_screens PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(test_screens PRIVATE GTest::gtest_main zan_contentgen)
  gtest_discover_tests(test_screens DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES)
endif()
