# Every bench/*.cpp is one Google Benchmark program; the target "bench" builds them all. They may
# call SDL themselves, to compare the engine with plain SDL.
find_package(benchmark REQUIRED)
file(GLOB ZAN_BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
add_custom_target(bench)
foreach(src IN LISTS ZAN_BENCH_SOURCES)
  get_filename_component(name ${src} NAME_WE)
  add_executable(bench_${name} ${src})
  target_link_libraries(bench_${name} PRIVATE ${ZAN_ALL_LAYER_TARGETS} ${ZAN_TOOL_LIBS} PkgConfig::SDL2 benchmark::benchmark_main)
  target_include_directories(bench_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  add_dependencies(bench bench_${name})
endforeach()

# The shell benchmark packs the checked-in content, found from the source tree wherever the
# program runs.
target_compile_definitions(bench_shell PRIVATE ZAN_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

# The online benchmark posts to the tests' loopback server and compares with libcurl itself.
if(TARGET bench_online)
  find_package(OpenSSL REQUIRED)
  target_sources(bench_online PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/LoopbackHttpServer.cpp)
  target_link_libraries(bench_online PRIVATE OpenSSL::SSL PkgConfig::CURL)
endif()

# The sound benchmark encodes its items with the content writers' Ogg and ANI writers (tool
# libraries, linked above), runs a root in a headless window and sets libvorbisfile beside the
# engine's decoder.
pkg_check_modules(VORBISBENCH REQUIRED IMPORTED_TARGET vorbisenc vorbisfile)
target_sources(bench_kel_sound PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/HeadlessWindow.cpp)
target_link_libraries(bench_kel_sound PRIVATE PkgConfig::VORBISBENCH)

# The play benchmark runs a minute of play through the tests' play harness and its doubles.
if(TARGET bench_play)
  find_package(GTest REQUIRED)
  target_sources(bench_play PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/PlaySim.cpp
                 ${CMAKE_SOURCE_DIR}/tests/support/SimPlayer.cpp
                 ${CMAKE_SOURCE_DIR}/tests/support/CueSounds.cpp
                 ${CMAKE_SOURCE_DIR}/tests/support/GameplayLinkDoubles.cpp
                 ${CMAKE_SOURCE_DIR}/tests/support/LevelState.cpp
                 ${CMAKE_SOURCE_DIR}/tests/support/KelFrame.cpp
                 ${CMAKE_SOURCE_DIR}/tests/support/RezFixtures.cpp
                 ${CMAKE_SOURCE_DIR}/tests/support/ShipArchive.cpp
                 ${CMAKE_SOURCE_DIR}/tests/support/WavWriter.cpp)
  target_link_libraries(bench_play PRIVATE GTest::gtest)
endif()

# The save benchmark saves a game mid-level built by the tests' fixture writers.
find_package(GTest REQUIRED)
target_sources(bench_playsave PRIVATE
               ${CMAKE_SOURCE_DIR}/tests/support/PlaySaveGame.cpp
               ${CMAKE_SOURCE_DIR}/tests/support/SaveSectionDoubles.cpp
               ${CMAKE_SOURCE_DIR}/tests/support/GameplayFuzzWorld.cpp
               ${CMAKE_SOURCE_DIR}/tests/support/ShipArchive.cpp
               ${CMAKE_SOURCE_DIR}/tests/support/RezFixtures.cpp)
target_link_libraries(bench_playsave PRIVATE GTest::gtest)

# The scores-screen benchmark runs the screen in the tests' headless shell.
target_sources(bench_scoresscreen PRIVATE
               ${CMAKE_SOURCE_DIR}/tests/support/ShellSim.cpp
               ${CMAKE_SOURCE_DIR}/tests/support/CueSounds.cpp
               ${CMAKE_SOURCE_DIR}/tests/support/ScoresArt.cpp
               ${CMAKE_SOURCE_DIR}/tests/support/FontFixtures.cpp
               ${CMAKE_SOURCE_DIR}/tests/support/GameplayLinkDoubles.cpp
               ${CMAKE_SOURCE_DIR}/tests/support/LevelState.cpp
               ${CMAKE_SOURCE_DIR}/tests/support/WavWriter.cpp
               ${CMAKE_SOURCE_DIR}/tests/support/RezFixtures.cpp)
target_link_libraries(bench_scoresscreen PRIVATE GTest::gtest)

# The play-state benchmark runs the play state on the tests' headless shell.
target_sources(bench_playstate PRIVATE
               ${CMAKE_SOURCE_DIR}/tests/support/PlayStateWorld.cpp
               ${CMAKE_SOURCE_DIR}/tests/support/PlaySaveGame.cpp
               ${CMAKE_SOURCE_DIR}/tests/support/GameplayFuzzWorld.cpp
               ${CMAKE_SOURCE_DIR}/tests/support/ShellSim.cpp
               ${CMAKE_SOURCE_DIR}/tests/support/CueSounds.cpp
               ${CMAKE_SOURCE_DIR}/tests/support/ShipArchive.cpp
               ${CMAKE_SOURCE_DIR}/tests/support/SaveSectionDoubles.cpp
               ${CMAKE_SOURCE_DIR}/tests/support/FontFixtures.cpp
               ${CMAKE_SOURCE_DIR}/tests/support/GameplayLinkDoubles.cpp
               ${CMAKE_SOURCE_DIR}/tests/support/LevelState.cpp
               ${CMAKE_SOURCE_DIR}/tests/support/WavWriter.cpp
               ${CMAKE_SOURCE_DIR}/tests/support/RezFixtures.cpp)
target_link_libraries(bench_playstate PRIVATE GTest::gtest)
