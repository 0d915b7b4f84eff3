# What `cmake --install` puts where, and the Debian package cpack builds from it:
#   bin/rollway                                   the game
#   share/rollway/content/                        its data (found relative to the executable)
#   share/applications/rollway.desktop            the desktop menu entry
#   share/icons/hicolor/scalable/apps/rollway.svg the icon
install(TARGETS rollway RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${ROLLWAY_INSTALL_CONTENT_DIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/rollway.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/rollway.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rollway)
set(CPACK_PACKAGE_VENDOR "Rollway developers")
set(CPACK_PACKAGE_CONTACT "Rollway developers <rollway@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Steer a rolling ball down an endless bending track")
set(CPACK_PACKAGE_INSTALL_DIRECTORY rollway)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries come from dpkg-shlibdeps; the fonts and the software renderer are read at
# run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-lato, fonts-wqy-microhei, fonts-font-awesome")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, libegl-mesa0")
include(CPack)
