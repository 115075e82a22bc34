# Installing on Linux desktops: the program, its icon in the hicolor theme, its desktop entry,
# its AppStream metainfo and its licences, in the usual places under the prefix; and the Debian
# package that `cpack -G DEB` makes of them.
include(GNUInstallDirs)

set(QELVANO_APP_ID io.github.qelvano.Qelvano)
if(QELVANO_QT)
  install(TARGETS qelvano RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(TARGETS qelvano_services LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/qelvano)
endif()
# The launcher entry finds the icon beside the program, as <bindir>/../share/icons/…; desktops
# take the size they draw from the smaller ones.
install(FILES ${PROJECT_SOURCE_DIR}/data/icon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME qelvano.png)
foreach(size 16 22 24 32 48 64 128)
  install(FILES ${PROJECT_SOURCE_DIR}/data/icons/qelvano-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME qelvano.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/data/${QELVANO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The metainfo's release is this version, of this date.
set(QELVANO_RELEASE_DATE 2026-12-12)
set(QELVANO_SCREENSHOTS_URL "" CACHE STRING
    "https address of a published copy of docs/screenshots/ (empty: the metainfo lists no screenshots)")
set(QELVANO_METAINFO_IN ${PROJECT_SOURCE_DIR}/data/${QELVANO_APP_ID}.metainfo.xml.in)
set(QELVANO_METAINFO_OUT ${PROJECT_BINARY_DIR}/${QELVANO_APP_ID}.metainfo.xml)
set(QELVANO_VERSION ${PROJECT_VERSION})
include(${PROJECT_SOURCE_DIR}/cmake/Metainfo.cmake)
install(FILES ${QELVANO_METAINFO_OUT} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The machine-readable licences of the package's files, where Debian keeps them (ARPHICPL.TXT,
# which it names, is installed beside it with the font).
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME qelvano)
set(CPACK_PACKAGE_VENDOR "The Qelvano developers")
# The package's Maintainer: the address only when the build sets one (cmake/BuildInfo.cmake).
set(CPACK_PACKAGE_CONTACT "The Qelvano developers")
if(QELVANO_CONTACT_EMAIL)
  string(APPEND CPACK_PACKAGE_CONTACT " <${QELVANO_CONTACT_EMAIL}>")
endif()
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Draw random numbers to call on students")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Qelvano draws random whole numbers from a range, for a teacher who calls on students by "
    "number, and can read them aloud in Mandarin or English. Its interface is in Simplified "
    "Chinese.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY qelvano)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# The shared libraries the program links, found by dpkg-shlibdeps; the speech data and a Chinese
# font are loaded at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "espeak-ng-data")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-arphic-uming | fonts-wqy-zenhei")
include(CPack)
