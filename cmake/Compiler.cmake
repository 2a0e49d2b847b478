# Warnings and sanitizers shared by every target.
add_compile_options(-Wall -Wextra -Wpedantic -Wno-unused-parameter)
# The test build fails on any warning in our own code (system headers never warn), so none can
# creep in unseen; the release build, made with the other compiler, is kept clean by hand.
if(ZAN_BUILD_TESTS)
  add_compile_options(-Werror)
endif()

if(ZAN_SANITIZE)
  set(ZAN_SAN_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${ZAN_SAN_FLAGS})
  add_link_options(${ZAN_SAN_FLAGS})
endif()

# A second, small test build runs the threaded online tests under ThreadSanitizer.
option(ZAN_TSAN "Build with ThreadSanitizer" OFF)
if(ZAN_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Under clang the test build also carries the coverage instrumentation that libFuzzer needs,
# so the fuzz targets are built from the same objects as the tests.
if(ZAN_BUILD_TESTS AND NOT ZAN_TSAN AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(ZAN_FUZZ ON)
  set(ZAN_FUZZ_IGNORELIST ${CMAKE_SOURCE_DIR}/cmake/fuzz-coverage-ignorelist.txt)
  # Ninja compiles from the top of the build folder, so there the list is named from it: the same
  # flag in every build folder and worktree, which keeps ccache's objects shared between them.
  if(CMAKE_GENERATOR MATCHES "Ninja")
    file(RELATIVE_PATH ZAN_FUZZ_IGNORELIST_ARG ${CMAKE_BINARY_DIR} ${ZAN_FUZZ_IGNORELIST})
  else()
    set(ZAN_FUZZ_IGNORELIST_ARG ${ZAN_FUZZ_IGNORELIST})
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link
                      -fsanitize-coverage-ignorelist=${ZAN_FUZZ_IGNORELIST_ARG})
  # Neither Ninja nor ccache reads the list: its hash among the flags rebuilds what it changes.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZAN_FUZZ_IGNORELIST})
  file(SHA1 ${ZAN_FUZZ_IGNORELIST} ZAN_FUZZ_IGNORELIST_HASH)
  add_compile_definitions(ZAN_FUZZ_IGNORELIST_HASH=${ZAN_FUZZ_IGNORELIST_HASH})
else()
  set(ZAN_FUZZ OFF)
endif()
