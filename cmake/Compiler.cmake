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

# Under clang the test build also carries the coverage instrumentation that libFuzzer needs,
# so the fuzz targets are built from the same objects as the tests.
if(ZAN_BUILD_TESTS AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(ZAN_FUZZ ON)
  add_compile_options(-fsanitize=fuzzer-no-link)
else()
  set(ZAN_FUZZ OFF)
endif()
