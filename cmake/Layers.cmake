# One static library per folder under Src/, made of every source file in it. A folder without
# sources yet is an interface library, so the layers above can already link it.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
# The window's true geometry on an X server, which SDL does not always know.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
# The dialog boxes' widgets; only the platform layer sees them.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)

set(ZAN_LAYERS "")

function(zan_add_layer name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Src/${name}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/Src/shell/main/")
  set(target zan_${name})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/Src)
    # The source names the code logs (__FILE__) are the repository's own, never the folder it
    # was built in, so no build leaves its paths in the program.
    target_compile_options(${target} PRIVATE -fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=)
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR}/Src)
    set(scope INTERFACE)
  endif()
  foreach(dep IN LISTS ARGN)
    target_link_libraries(${target} ${scope} zan_${dep})
  endforeach()
  if(name STREQUAL "platform" AND sources)
    target_link_libraries(${target} PRIVATE PkgConfig::SDL2 PkgConfig::CURL PkgConfig::IMGUI
                          PkgConfig::X11)
    target_link_libraries(${target} PUBLIC Threads::Threads)
  endif()
  if(name STREQUAL "foundation" AND sources)
    target_link_libraries(${target} PUBLIC tinyxml)
  endif()
  if(name STREQUAL "graphics" AND sources)
    pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
    pkg_check_modules(OPENJP2 REQUIRED IMPORTED_TARGET libopenjp2)
    pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
    pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
    pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
    target_link_libraries(${target} PUBLIC PkgConfig::PNG PkgConfig::JPEG PkgConfig::OPENJP2
                          PkgConfig::ZLIB PkgConfig::FREETYPE)
  endif()
  if(name STREQUAL "app" AND sources)
    pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET ogg vorbis)
    target_link_libraries(${target} PRIVATE PkgConfig::VORBIS)
  endif()
  set(ZAN_LAYERS ${ZAN_LAYERS} ${name} PARENT_SCOPE)
endfunction()

find_package(Threads REQUIRED)
