# The game's main archive: the tree under content/main/ packed by rezpack into
# VIREZADUVUVUZIV.rez beside the program, rebuilt whenever a file of the tree changes.
file(GLOB_RECURSE ZAN_CONTENT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/main/*)
set(ZAN_MAIN_ARCHIVE ${CMAKE_BINARY_DIR}/VIREZADUVUVUZIV.rez)
add_custom_command(
  OUTPUT ${ZAN_MAIN_ARCHIVE}
  COMMAND rezpack ${CMAKE_SOURCE_DIR}/content/main ${ZAN_MAIN_ARCHIVE}
  DEPENDS rezpack ${ZAN_CONTENT_FILES}
  COMMENT "Packing content/main into VIREZADUVUVUZIV.rez"
  VERBATIM)
add_custom_target(zan_content DEPENDS ${ZAN_MAIN_ARCHIVE})
add_dependencies(quorvane zan_content)
