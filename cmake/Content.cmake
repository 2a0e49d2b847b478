# The game's main archive: the tree under content/main/ packed as it is, together with the items
# the content generator makes from content/manifest.znf and content/src/, into VIREZADUVUVUZIV.rez
# beside the program. Each family of the manifest is one build step of its own (Ninja runs them
# side by side), redone only when the tool or a source changes; a name both generated and checked
# in stops the pack.
file(GLOB_RECURSE ZAN_CONTENT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/main/*)
file(GLOB_RECURSE ZAN_CONTENT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/src/*)
set(ZAN_CONTENT_MANIFEST ${CMAKE_SOURCE_DIR}/content/manifest.znf)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZAN_CONTENT_MANIFEST})
file(STRINGS ${ZAN_CONTENT_MANIFEST} ZAN_CONTENT_FAMILIES REGEX "^family=")
list(TRANSFORM ZAN_CONTENT_FAMILIES REPLACE "^family=" "")
list(REMOVE_DUPLICATES ZAN_CONTENT_FAMILIES)
# The checked-in family is content/main itself; "absent" items are ones the game expects to miss.
list(REMOVE_ITEM ZAN_CONTENT_FAMILIES main absent)

set(ZAN_CONTENT_STAMPS "")
set(ZAN_CONTENT_FOLDERS "")
set(ZAN_CONTENT_SHEET_COMMANDS "")
foreach(family IN LISTS ZAN_CONTENT_FAMILIES)
  set(folder ${CMAKE_BINARY_DIR}/content/${family})
  set(stamp ${CMAKE_BINARY_DIR}/content/${family}.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND contentgen --manifest ${ZAN_CONTENT_MANIFEST} --main ${CMAKE_SOURCE_DIR}/content/main
            --src ${CMAKE_SOURCE_DIR}/content/src --family ${family} --out ${folder} --stamp ${stamp}
    DEPENDS contentgen ${ZAN_CONTENT_MANIFEST} ${ZAN_CONTENT_SOURCES} ${ZAN_CONTENT_FILES}
    COMMENT "Generating the ${family} content"
    VERBATIM)
  list(APPEND ZAN_CONTENT_SHEET_COMMANDS
       COMMAND contentgen --manifest ${ZAN_CONTENT_MANIFEST} --main ${CMAKE_SOURCE_DIR}/content/main
               --src ${CMAKE_SOURCE_DIR}/content/src --family ${family}
               --out ${CMAKE_BINARY_DIR}/content/sheets/${family}
               --sheet ${CMAKE_BINARY_DIR}/content/sheets/${family}.png)
  list(APPEND ZAN_CONTENT_STAMPS ${stamp})
  list(APPEND ZAN_CONTENT_FOLDERS ${folder})
endforeach()

set(ZAN_MAIN_ARCHIVE ${CMAKE_BINARY_DIR}/VIREZADUVUVUZIV.rez)
add_custom_command(
  OUTPUT ${ZAN_MAIN_ARCHIVE}
  COMMAND rezpack ${CMAKE_SOURCE_DIR}/content/main ${ZAN_CONTENT_FOLDERS} ${ZAN_MAIN_ARCHIVE}
  COMMAND ${CMAKE_COMMAND} -E sha256sum ${ZAN_MAIN_ARCHIVE}
  DEPENDS rezpack ${ZAN_CONTENT_FILES} ${ZAN_CONTENT_STAMPS}
  COMMENT "Packing content/main and the generated content into VIREZADUVUVUZIV.rez"
  VERBATIM)
add_custom_target(zan_content DEPENDS ${ZAN_MAIN_ARCHIVE})
# Contact sheets of every family for review (build/content/sheets/<family>.png), on request only.
add_custom_target(content_sheets ${ZAN_CONTENT_SHEET_COMMANDS} DEPENDS contentgen VERBATIM)
add_dependencies(quorvane zan_content)
