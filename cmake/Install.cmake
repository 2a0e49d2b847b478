# The game installed as a Linux player expects it: the program and its main archive together in
# one folder (the program finds the archive beside itself), a launcher on the games path that
# starts it there, the menu entry, icons, AppStream data, the manual page and the package's own
# documents. scripts/package.sh makes the Debian package of it with CPack.
include(GNUInstallDirs)

set(ZAN_INSTALL_GAMEDIR "lib/games/quorvane" CACHE STRING
    "Folder of the program and its archive, below the install prefix")
set(ZAN_INSTALL_GAMESBINDIR "games" CACHE STRING "Folder of the launcher, below the install prefix")
# The identifier of the AppStream data, the name of its file.
set(ZAN_APP_ID "net.quorvane.dastrel")
# The day of this version, for the manual page, the release list and the package's changelog.
set(ZAN_RELEASE_DATE "2026-12-24")

# The version is the program's own (the one it shows on the title and writes to the registry).
file(STRINGS ${CMAKE_SOURCE_DIR}/Src/shell/common/GameGlobals.cpp ZAN_VERSION_LINE
     REGEX "^std::string g_sVersion = \"v[0-9]+\\.[0-9]+\";$" LIMIT_COUNT 1)
string(REGEX REPLACE ".*\"v([0-9.]+)\".*" "\\1" ZAN_VERSION "${ZAN_VERSION_LINE}")
if(NOT ZAN_VERSION MATCHES "^[0-9]+\\.[0-9]+$")
  message(FATAL_ERROR "The program's version was not found in Src/shell/common/GameGlobals.cpp")
endif()
execute_process(COMMAND date -u -R -d "${ZAN_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE ZAN_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

# The launcher reaches the game's folder from its own, so the installed tree can move as a whole.
file(RELATIVE_PATH ZAN_LAUNCHER_TO_GAMEDIR /${ZAN_INSTALL_GAMESBINDIR} /${ZAN_INSTALL_GAMEDIR})
set(ZAN_GAMEDIR_ABSOLUTE ${CMAKE_INSTALL_PREFIX}/${ZAN_INSTALL_GAMEDIR})
set(ZAN_DIST_OUT ${CMAKE_BINARY_DIR}/dist)
configure_file(${CMAKE_SOURCE_DIR}/dist/quorvane.in ${ZAN_DIST_OUT}/quorvane @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/quorvane.metainfo.xml.in
               ${ZAN_DIST_OUT}/${ZAN_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/quorvane.6.in ${ZAN_DIST_OUT}/quorvane.6 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/changelog.in ${ZAN_DIST_OUT}/changelog @ONLY)

# The icons, drawn by the content generator; the manual page and the changelog compressed as
# Debian keeps them (no name or time stamp in the gzip header, so the bytes do not vary).
set(ZAN_ICON_FOLDER ${ZAN_DIST_OUT}/icons)
add_custom_command(
  OUTPUT ${ZAN_ICON_FOLDER}.stamp
  COMMAND contentgen --icons ${ZAN_ICON_FOLDER} --name quorvane
  COMMAND ${CMAKE_COMMAND} -E touch ${ZAN_ICON_FOLDER}.stamp
  DEPENDS contentgen
  COMMENT "Drawing the desktop icons"
  VERBATIM)
add_custom_command(
  OUTPUT ${ZAN_DIST_OUT}/quorvane.6.gz ${ZAN_DIST_OUT}/changelog.gz
  COMMAND gzip -9nkf ${ZAN_DIST_OUT}/quorvane.6 ${ZAN_DIST_OUT}/changelog
  DEPENDS ${ZAN_DIST_OUT}/quorvane.6 ${ZAN_DIST_OUT}/changelog
  VERBATIM)
add_custom_target(zan_dist
  DEPENDS ${ZAN_ICON_FOLDER}.stamp ${ZAN_DIST_OUT}/quorvane.6.gz ${ZAN_DIST_OUT}/changelog.gz)
# Whatever build made the program can install it.
add_dependencies(quorvane zan_dist)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS quorvane RUNTIME DESTINATION ${ZAN_INSTALL_GAMEDIR})
install(FILES ${ZAN_MAIN_ARCHIVE} DESTINATION ${ZAN_INSTALL_GAMEDIR})
install(PROGRAMS ${ZAN_DIST_OUT}/quorvane DESTINATION ${ZAN_INSTALL_GAMESBINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/dist/quorvane.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(DIRECTORY ${ZAN_ICON_FOLDER}/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons)
install(FILES ${ZAN_DIST_OUT}/${ZAN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES ${ZAN_DIST_OUT}/quorvane.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/dist/README ${CMAKE_SOURCE_DIR}/dist/copyright
              ${ZAN_DIST_OUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/quorvane)

# The Debian package: the tree above under /usr, its library dependencies found by
# dpkg-shlibdeps, and the fonts the game's info file names.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VERSION ${ZAN_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "The Quorvane Dastrel developers <developers@quorvane.invalid>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cargo-packing puzzle game")
# CPack writes the summary as the synopsis line and indents each line of this below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Quorvane Dastrel is a casual puzzle game: cargo pieces arrive on a conveyor
belt, and the player turns them and packs them into the cargo grids of the
ships waiting at the dock. Delivery has levels against a deadline, with goals,
special orders and bonuses; Relax has no deadline.")
include(CPack)
