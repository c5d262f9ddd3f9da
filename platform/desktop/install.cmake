# What `cmake --install` puts under the prefix, and the Debian package CPack builds from the
# same rules. Under any prefix: the program in bin/, its pack in share/velmira (the program finds
# it there, relative to itself), a menu entry with its icons, the AppStream metainfo, the
# licence and a manual page. The package takes the same files but puts the program in
# /usr/games, as Debian keeps games, and links the label font to the fonts-lobster file it
# depends on instead of carrying a copy.
include(GNUInstallDirs)

# The icons beside the SVG, drawn from it at the sizes menus and software centres ask for, in
# the build folder as under a prefix: share/icons beside share/velmira (the window finds its
# icon there, relative to the pack).
find_program(RSVG_CONVERT rsvg-convert REQUIRED)  # librsvg2-bin
set(VELMIRA_ICON_SVG ${CMAKE_CURRENT_SOURCE_DIR}/platform/desktop/velmira.svg)
set(VELMIRA_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(_icons)
foreach(size 48 64 128 256)
  set(_png ${VELMIRA_ICON_DIR}/hicolor/${size}x${size}/apps/velmira.png)
  add_custom_command(
    OUTPUT ${_png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VELMIRA_ICON_DIR}/hicolor/${size}x${size}/apps
    COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --format png --output ${_png} ${VELMIRA_ICON_SVG}
    DEPENDS ${VELMIRA_ICON_SVG}
    COMMENT "Drawing the ${size} px icon"
    VERBATIM)
  list(APPEND _icons ${_png})
endforeach()
add_custom_target(icons ALL DEPENDS ${_icons})
add_dependencies(velmira icons)

# Under any prefix (`cmake --install`): the program in bin/ and the pack's own copy of the font.
set(VELMIRA_LABEL_FONT fonts/snaphand-v1-free.ttf)
install(TARGETS velmira RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
install(FILES ${VELMIRA_PACK_DIR}/${VELMIRA_LABEL_FONT} DESTINATION ${CMAKE_INSTALL_DATADIR}/velmira/fonts
        COMPONENT program)

# The Debian package only (CPack installs this component by name): the program in games/ and the
# font as a relative link to fonts-lobster's file.
set(VELMIRA_LOBSTER /usr/share/fonts/opentype/lobster/lobster.otf)
install(TARGETS velmira RUNTIME DESTINATION games COMPONENT debian EXCLUDE_FROM_ALL)
# Stripped as Debian strips programs: without the compilers' notes either.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/games/velmira\" COMMAND_ERROR_IS_FATAL ANY)
  endif()
  " COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/platform/desktop/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME velmira COMPONENT debian EXCLUDE_FROM_ALL)
install(CODE "
  set(_link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/velmira/${VELMIRA_LABEL_FONT}\")
  get_filename_component(_dir \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/velmira/${VELMIRA_LABEL_FONT}\" DIRECTORY)
  file(RELATIVE_PATH _target \"\${_dir}\" \"${VELMIRA_LOBSTER}\")
  file(CREATE_LINK \"\${_target}\" \"\${_link}\" SYMBOLIC)
  " COMPONENT debian EXCLUDE_FROM_ALL)

install(DIRECTORY ${VELMIRA_PACK_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/velmira
        PATTERN "contact-sheets" EXCLUDE
        PATTERN "snaphand-v1-free.ttf" EXCLUDE)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/platform/desktop/velmira.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/platform/desktop/org.example.velmira.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${VELMIRA_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(DIRECTORY ${VELMIRA_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/platform/desktop/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Manual page and changelog are installed compressed, as Debian keeps them.
function(velmira_gzip source output)
  add_custom_command(
    OUTPUT ${output}
    COMMAND gzip -9n -c ${source} > ${output}
    DEPENDS ${source}
    COMMENT "Compressing ${source}")
endfunction()
set(VELMIRA_MAN_PAGE ${CMAKE_CURRENT_BINARY_DIR}/velmira.6.gz)
set(VELMIRA_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz)
velmira_gzip(${CMAKE_CURRENT_SOURCE_DIR}/platform/desktop/velmira.6 ${VELMIRA_MAN_PAGE})
velmira_gzip(${CMAKE_CURRENT_SOURCE_DIR}/platform/desktop/debian/changelog ${VELMIRA_CHANGELOG})
add_custom_target(man_page ALL DEPENDS ${VELMIRA_MAN_PAGE} ${VELMIRA_CHANGELOG})
install(FILES ${VELMIRA_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${VELMIRA_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmira)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)  # the Debian revision, as in the changelog
set(CPACK_PACKAGE_VENDOR "Velmira")
set(CPACK_PACKAGE_CONTACT "Velmira makers <makers@velmira.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cooking game for children")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Customers walk into a small restaurant and order one of eight dishes;\nthe child cooks each one through short mouse-driven steps, decorates it,\nphotographs it and serves it. Every dish photo is kept in the pictures\nfolder. There are no adverts and the game opens no network connection.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://velmira.example.org/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # dependencies read from the libraries the program links
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-lobster)  # the label font's file, linked
set(CPACK_STRIP_FILES ON)
# Every rule but the program under bin/ and the font's copy: the default component and the
# package's own.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};velmira;Unspecified;/;${CMAKE_BINARY_DIR};velmira;debian;/")
include(CPack)
