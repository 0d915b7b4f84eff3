# What `cmake --install` puts where, and the Debian package cpack builds from it:
#   bin/rollway (games/rollway in the package)    the game
#   share/rollway/content/                        its data (found relative to the executable)
#   share/applications/rollway.desktop            the desktop menu entry
#   share/metainfo/org.rollway.rollway.metainfo.xml  its entry in software centres
#   share/icons/hicolor/<size>/apps/rollway.png   the icon at every size, and the scalable SVG
#   share/man/man6/rollway.6.gz                   the manual page, made from --help
#   share/doc/rollway/                            copyright and changelog
# The PNG icons are rendered from the SVG and the manual page from the program's own --help at
# build time, so neither can drift from its source.
set(rollway_pkg ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${rollway_pkg})

# Icons at the sizes desktops look for; the 64-pixel one also becomes the window's own icon.
find_program(ROLLWAY_RSVG rsvg-convert REQUIRED)
set(rollway_icon_sizes 16 22 24 32 48 64 128 256 512)
set(rollway_icons)
foreach(size IN LISTS rollway_icon_sizes)
  set(png ${rollway_pkg}/icons/${size}x${size}/rollway.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${rollway_pkg}/icons/${size}x${size}
    COMMAND ${ROLLWAY_RSVG} -w ${size} -h ${size} -o ${png} ${CMAKE_CURRENT_LIST_DIR}/rollway.svg
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/rollway.svg
    COMMENT "Rendering the ${size}x${size} icon" VERBATIM)
  list(APPEND rollway_icons ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
set(rollway_window_icon ${rollway_pkg}/WindowIcon.cpp)
add_custom_command(OUTPUT ${rollway_window_icon}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${rollway_pkg}/icons/64x64/rollway.png
          -DOUTPUT=${rollway_window_icon} -P ${CMAKE_CURRENT_LIST_DIR}/EmbedIcon.cmake
  DEPENDS ${rollway_pkg}/icons/64x64/rollway.png ${CMAKE_CURRENT_LIST_DIR}/EmbedIcon.cmake
  COMMENT "Embedding the window icon" VERBATIM)
target_sources(rollway_gl PRIVATE ${rollway_window_icon})
add_custom_target(rollway_icons ALL DEPENDS ${rollway_icons})

# The manual page, from the program's --help and --version (help2man) and the sections in
# rollway.h2m; compressed without a time stamp so two builds give the same file.
find_program(ROLLWAY_HELP2MAN help2man REQUIRED)
set(rollway_man ${rollway_pkg}/rollway.6)
add_custom_command(OUTPUT ${rollway_man}.gz
  COMMAND ${ROLLWAY_HELP2MAN} --section=6 --no-info --no-discard-stderr
          --include=${CMAKE_CURRENT_LIST_DIR}/rollway.h2m --output=${rollway_man} $<TARGET_FILE:rollway>
  COMMAND gzip -9nf ${rollway_man}
  DEPENDS rollway ${CMAKE_CURRENT_LIST_DIR}/rollway.h2m
  COMMENT "Writing the manual page" VERBATIM)
set(rollway_changelog ${rollway_pkg}/changelog.gz)
add_custom_command(OUTPUT ${rollway_changelog}
  COMMAND gzip -9nc ${CMAKE_CURRENT_LIST_DIR}/changelog > ${rollway_changelog}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog VERBATIM)
add_custom_target(rollway_docs ALL DEPENDS ${rollway_man}.gz ${rollway_changelog})

install(TARGETS rollway RUNTIME DESTINATION ${ROLLWAY_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${ROLLWAY_INSTALL_CONTENT_DIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/rollway.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/rollway.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo RENAME org.rollway.rollway.metainfo.xml)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/rollway.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${rollway_man}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${rollway_changelog}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/rollway)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rollway)
set(CPACK_PACKAGE_VENDOR "The Rollway developers")
set(CPACK_PACKAGE_CONTACT "The Rollway developers <maintainers@rollway.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "racing game: steer a rolling ball down an endless track")
# The extended description: cpack indents every line by one space, as the control file wants;
# cpack puts the summary above it as the synopsis.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Race a rolling ball down an endless, generated, bending track against a
field of computer balls. Steer around the obstacles, take coins and boosts,
and fly over everything while you have a fly in stock.
.
Crash and you may revive where you fell; spend the coins you win in the
store on shields, flies and twenty ball skins. The game plays with the mouse,
a touch screen, the keyboard or a gamepad, in ten languages.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY rollway)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://rollway.org/)
# The shared libraries come from dpkg-shlibdeps; the fonts and the software renderer are read at
# run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-lato, fonts-wqy-microhei, fonts-font-awesome")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, libegl-mesa0")
include(CPack)
