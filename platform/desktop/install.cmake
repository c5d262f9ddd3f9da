# What `cmake --install` puts under the prefix, and the Debian package CPack builds from the
# same rules: the program in bin/, its pack in share/velmira (the program finds it there,
# relative to itself), a menu entry with its icon and a manual page.
include(GNUInstallDirs)

install(TARGETS velmira RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${VELMIRA_PACK_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/velmira
        PATTERN "contact-sheets" EXCLUDE)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/platform/desktop/velmira.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/platform/desktop/velmira.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Manual pages are installed compressed, as Debian keeps them.
set(VELMIRA_MAN_PAGE ${CMAKE_CURRENT_BINARY_DIR}/velmira.6.gz)
add_custom_command(
  OUTPUT ${VELMIRA_MAN_PAGE}
  COMMAND gzip -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/platform/desktop/velmira.6 > ${VELMIRA_MAN_PAGE}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/platform/desktop/velmira.6
  COMMENT "Compressing the manual page")
add_custom_target(man_page ALL DEPENDS ${VELMIRA_MAN_PAGE})
install(FILES ${VELMIRA_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmira)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velmira")
set(CPACK_PACKAGE_CONTACT "Velmira makers <makers@velmira.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cooking game for children")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Customers walk into a small restaurant and order one of eight dishes;\nthe child cooks each one through short mouse-driven steps, decorates it,\nphotographs it and serves it. Every dish photo is kept in the pictures\nfolder. There are no adverts and the game opens no network connection.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # dependencies read from the libraries the program links
set(CPACK_STRIP_FILES ON)
include(CPack)
