# One GoogleTest program per folder under tests/ that mirrors a layer, shared fixture builders in
# tests/support, and one libFuzzer target per tests/fuzz/<name>_fuzz.cpp run briefly on its seeds.
find_package(GTest REQUIRED)
include(GoogleTest)

# Sanitizer settings and headless SDL drivers live in the programs themselves (see
# tests/environment), so they hold however a test is started.
set(ZAN_TEST_ENVIRONMENT ${CMAKE_SOURCE_DIR}/tests/environment/TestEnvironment.cpp)

file(GLOB_RECURSE ZAN_SUPPORT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
if(ZAN_SUPPORT_SOURCES)
  add_library(zan_testsupport STATIC ${ZAN_SUPPORT_SOURCES})
  target_link_libraries(zan_testsupport PUBLIC ${ZAN_ALL_LAYER_TARGETS} ${ZAN_TOOL_LIBS} GTest::gtest)
else()
  add_library(zan_testsupport INTERFACE)
  target_link_libraries(zan_testsupport INTERFACE ${ZAN_ALL_LAYER_TARGETS} ${ZAN_TOOL_LIBS})
endif()
target_include_directories(zan_testsupport INTERFACE ${CMAKE_SOURCE_DIR}/tests)
# The real-window tests play the window manager's part on their own X server.
target_link_libraries(zan_testsupport INTERFACE PkgConfig::X11)
# The loopback HTTP server of the online tests speaks TLS with certificates it makes itself.
find_package(OpenSSL REQUIRED)
target_link_libraries(zan_testsupport PUBLIC OpenSSL::SSL OpenSSL::Crypto)

# A build may name the only layers whose test programs it makes (the ThreadSanitizer build).
set(ZAN_TEST_LAYERS "" CACHE STRING "Layers whose test programs are built; empty for all")
foreach(layer IN LISTS ZAN_LAYERS)
  if(ZAN_TEST_LAYERS AND NOT layer IN_LIST ZAN_TEST_LAYERS)
    continue()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${layer}/*.cpp)
  if(NOT sources)
    continue()
  endif()
  add_executable(test_${layer} ${sources} ${ZAN_TEST_ENVIRONMENT})
  target_link_libraries(test_${layer} PRIVATE zan_testsupport GTest::gmock GTest::gtest_main)
  # The shell's tests see the program's own built-in resources; the others register their own.
  if(layer STREQUAL "shell")
    target_link_libraries(test_${layer} PRIVATE zan_resources)
    # The end-to-end tests start the built program on its packed archive.
    add_dependencies(test_${layer} quorvane zan_content)
    target_compile_definitions(test_${layer} PRIVATE
      ZAN_PROGRAM_PATH="$<TARGET_FILE:quorvane>" ZAN_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  endif()
  # Parameterised cases are named by their generators; the printed values stay out of CTest's
  # names, which then match GoogleTest's own.
  gtest_discover_tests(test_${layer}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
endforeach()

# Programs that write fuzz seed files from the fixture builders; run by hand, not tests.
file(GLOB ZAN_SEED_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/seeds/*.cpp)
foreach(src IN LISTS ZAN_SEED_SOURCES)
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src} ${ZAN_TEST_ENVIRONMENT})
  target_link_libraries(${name} PRIVATE zan_testsupport)
endforeach()

if(ZAN_FUZZ)
  file(GLOB ZAN_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*_fuzz.cpp)
  set(ZAN_FUZZ_RUNS 200000 CACHE STRING "Inputs each fuzz target runs in the test command")
  set(ZAN_FUZZ_SECONDS 30 CACHE STRING "Time limit of each fuzz target in the test command")
  # The slower targets run fewer inputs, so each ends on its count well inside the time limit
  # on a busy machine and every run explores the same inputs; the limit only stops a hang.
  set(ZAN_FUZZ_RUNS_controlfile_fuzz 20000)
  set(ZAN_FUZZ_RUNS_znftext_fuzz 6000)
  set(ZAN_FUZZ_RUNS_znfxml_fuzz 6000)
  set(ZAN_FUZZ_RUNS_rez_fuzz 50000)
  set(ZAN_FUZZ_RUNS_image_fuzz 30000)
  set(ZAN_FUZZ_RUNS_formatter_fuzz 100000)
  set(ZAN_FUZZ_RUNS_utf_fuzz 100000)
  set(ZAN_FUZZ_RUNS_znm_fuzz 6000)
  set(ZAN_FUZZ_RUNS_grid_fuzz 10000)
  set(ZAN_FUZZ_RUNS_imageops_fuzz 5000)
  set(ZAN_FUZZ_RUNS_shipsection_fuzz 300)
  set(ZAN_FUZZ_RUNS_shipinst_fuzz 20000)
  set(ZAN_FUZZ_RUNS_piecesection_fuzz 20000)
  set(ZAN_FUZZ_RUNS_playsave_fuzz 300)
  set(ZAN_FUZZ_RUNS_specials_fuzz 5000)
  set(ZAN_FUZZ_RUNS_layout_fuzz 2000)
  set(ZAN_FUZZ_RUNS_beltsection_fuzz 20000)
  set(ZAN_FUZZ_RUNS_grabbersection_fuzz 50000)
  set(ZAN_FUZZ_RUNS_editfield_fuzz 200)
  set(ZAN_FUZZ_RUNS_screens_fuzz 20000)
  set(ZAN_FUZZ_RUNS_highscore_fuzz 2000)
  set(ZAN_FUZZ_RUNS_actionsection_fuzz 1000)
  set(ZAN_FUZZ_RUNS_monitorsection_fuzz 5000)
  set(ZAN_FUZZ_RUNS_deder_fuzz 200)
  set(ZAN_FUZZ_RUNS_tabletpages_fuzz 3000)
  set(ZAN_FUZZ_RUNS_playstate_load_fuzz 20)
  set(ZAN_FUZZ_RUNS_tipsection_fuzz 20000)
  set(ZAN_FUZZ_RUNS_talkersection_fuzz 20000)
  set(ZAN_FUZZ_RUNS_profiles_fuzz 1000)
  set(ZAN_FUZZ_RUNS_options_fuzz 2000)
  set(ZAN_FUZZ_RUNS_shiptype_fuzz 3000)
  set(ZAN_FUZZ_RUNS_font_fuzz 20000)
  set(ZAN_FUZZ_RUNS_singleinstance_fuzz 50000)
  set(ZAN_FUZZ_RUNS_music_fuzz 2000)
  # The longest input each target is given: at least the largest its reader accepts or cuts,
  # past any line limit, where that is more than libFuzzer's own choice (4096 bytes, or the
  # largest seed when longer). Readers with no limit of their own are given 64 KB.
  set(ZAN_FUZZ_MAX_LEN_znftext_fuzz 65536)
  set(ZAN_FUZZ_MAX_LEN_znfxml_fuzz 65536)
  set(ZAN_FUZZ_MAX_LEN_layout_fuzz 20480)
  set(ZAN_FUZZ_MAX_LEN_settings_fuzz 65536)
  set(ZAN_FUZZ_MAX_LEN_highscore_fuzz 65536)
  set(ZAN_FUZZ_MAX_LEN_profiles_fuzz 65536)
  set(ZAN_FUZZ_MAX_LEN_options_fuzz 65536)
  set(ZAN_FUZZ_MAX_LEN_shiptype_fuzz 24576)
  set(ZAN_FUZZ_MAX_LEN_font_fuzz 65536)
  set(ZAN_FUZZ_MAX_LEN_music_fuzz 65536)
  set(ZAN_FUZZ_MAX_LEN_savegame_fuzz 65536)
  set(ZAN_FUZZ_MAX_LEN_online_reply_fuzz 8192)
  set(ZAN_FUZZ_MAX_LEN_image_fuzz 65536)
  set(ZAN_FUZZ_MAX_LEN_ogg_decode_fuzz 65536)
  set(ZAN_FUZZ_MAX_LEN_parsewav_fuzz 65536)
  set(ZAN_FUZZ_MAX_LEN_rez_fuzz 65536)
  set(ZAN_FUZZ_MAX_LEN_znm_fuzz 65536)
  set(ZAN_FUZZ_MAX_LEN_controlfile_fuzz 65536)
  set(ZAN_FUZZ_MAX_LEN_playsave_fuzz 512512)
  set(ZAN_FUZZ_MAX_LEN_editfield_fuzz 24576)
  # One line per target (name, program, seed folder, longest input) for long runs by hand.
  set(ZAN_FUZZ_LIST ${CMAKE_BINARY_DIR}/fuzz-targets.txt)
  file(WRITE ${ZAN_FUZZ_LIST} "")
  foreach(src IN LISTS ZAN_FUZZ_SOURCES)
    get_filename_component(name ${src} NAME_WE)
    if(DEFINED ZAN_FUZZ_RUNS_${name})
      set(runs ${ZAN_FUZZ_RUNS_${name}})
    else()
      set(runs ${ZAN_FUZZ_RUNS})
    endif()
    if(DEFINED ZAN_FUZZ_MAX_LEN_${name})
      set(max_len ${ZAN_FUZZ_MAX_LEN_${name}})
    else()
      set(max_len 0)
    endif()
    set(seeds ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name})
    file(APPEND ${ZAN_FUZZ_LIST} "${name} ${CMAKE_BINARY_DIR}/${name} ${seeds} ${max_len}\n")
    add_executable(${name} ${src} ${ZAN_TEST_ENVIRONMENT})
    target_link_libraries(${name} PRIVATE zan_testsupport)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    # New inputs go to a scratch folder; the committed seeds are only read.
    set(scratch ${CMAKE_BINARY_DIR}/fuzz-corpus/${name})
    add_test(NAME ${name}
      COMMAND ${CMAKE_SOURCE_DIR}/scripts/run-fuzz.sh $<TARGET_FILE:${name}> ${scratch}
              ${seeds} ${runs} ${ZAN_FUZZ_SECONDS} ${max_len})
  endforeach()
endif()

# The Markdown pages' relative links and anchors resolve.
add_test(NAME doc_links COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/check-doc-links.sh)

# The include rules checked on the tree itself: each layer includes only from the layers the
# build links it to, directly or through others, named here from the layer targets. A build of
# some layers' tests only leaves them to the full one.
if(NOT ZAN_TEST_LAYERS)
  set(ZAN_LAYER_USES "")
  foreach(layer IN LISTS ZAN_LAYERS)
    get_target_property(links zan_${layer} INTERFACE_LINK_LIBRARIES)
    list(FILTER links INCLUDE REGEX "^zan_")
    list(TRANSFORM links REPLACE "^zan_" "")
    list(JOIN links "," uses)
    if(ZAN_LAYER_USES)
      string(APPEND ZAN_LAYER_USES "|")
    endif()
    string(APPEND ZAN_LAYER_USES "${layer}=${uses}")
  endforeach()
  file(GLOB ZAN_LAYER_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/layers/*.cpp)
  add_executable(test_layers ${ZAN_LAYER_TEST_SOURCES} ${ZAN_TEST_ENVIRONMENT})
  target_link_libraries(test_layers PRIVATE zan_testsupport GTest::gtest_main)
  target_compile_definitions(test_layers PRIVATE ZAN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                             ZAN_LAYER_USES="${ZAN_LAYER_USES}")
  gtest_discover_tests(test_layers DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
                       WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
endif()
