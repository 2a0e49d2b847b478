# Files under res/<TYPE>/<NAME> become named, typed byte blocks compiled into the program in place
# of Windows resources. Each file gives one generated source that registers its block before main
# runs; they form an object library, whose objects are always linked whole, so no registration
# can be dropped by the linker.
file(GLOB ZAN_RESOURCE_FILES LIST_DIRECTORIES false CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/res/*/*)
set(ZAN_RESOURCE_SOURCES "")
foreach(file IN LISTS ZAN_RESOURCE_FILES)
  get_filename_component(name ${file} NAME)
  get_filename_component(typeFolder ${file} DIRECTORY)
  get_filename_component(type ${typeFolder} NAME)
  string(MAKE_C_IDENTIFIER "${type}_${name}" id)
  set(out ${CMAKE_BINARY_DIR}/generated/res/${id}.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DIN=${file} -DOUT=${out} -DTYPE=${type} -DNAME=${name}
            -P ${CMAKE_SOURCE_DIR}/cmake/EmbedResources.cmake
    DEPENDS ${file} ${CMAKE_SOURCE_DIR}/cmake/EmbedResources.cmake
    COMMENT "Embedding resource ${type}/${name}"
    VERBATIM)
  list(APPEND ZAN_RESOURCE_SOURCES ${out})
endforeach()

if(ZAN_RESOURCE_SOURCES)
  add_library(zan_resources OBJECT ${ZAN_RESOURCE_SOURCES})
  target_link_libraries(zan_resources PRIVATE zan_platform)
else()
  add_library(zan_resources INTERFACE)
endif()
