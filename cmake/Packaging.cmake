# Installation (binary, desktop entry, icon, manual page, AppStream metadata)
# and the Debian package built from it with CPack.
set(numerelle_packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
set(numerelle_app_id io.github.numerelle.Numerelle)

install(FILES ${numerelle_packaging_dir}/numerelle.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The window's own icon, so that menus and the title bar show the same picture.
install(FILES ${PROJECT_SOURCE_DIR}/src/ui/icons/numerelle.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${numerelle_packaging_dir}/${numerelle_app_id}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page carries the version; Debian ships manual pages gzipped,
# without a time stamp so that the package builds reproducibly.
configure_file(${numerelle_packaging_dir}/numerelle.1 ${CMAKE_CURRENT_BINARY_DIR}/numerelle.1 @ONLY)
find_program(NUMERELLE_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/numerelle.1.gz
                   COMMAND ${NUMERELLE_GZIP} -9 -n -c ${CMAKE_CURRENT_BINARY_DIR}/numerelle.1
                           > ${CMAKE_CURRENT_BINARY_DIR}/numerelle.1.gz
                   DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/numerelle.1
                   VERBATIM)
add_custom_target(numerelle_manual ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/numerelle.1.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/numerelle.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Checks of the installed metadata, where the validators are installed.
if(BUILD_TESTING)
    find_program(NUMERELLE_DESKTOP_FILE_VALIDATE desktop-file-validate)
    if(NUMERELLE_DESKTOP_FILE_VALIDATE)
        add_test(NAME packaging_desktop_entry_valid
                 COMMAND ${NUMERELLE_DESKTOP_FILE_VALIDATE} ${numerelle_packaging_dir}/numerelle.desktop)
        set_tests_properties(packaging_desktop_entry_valid PROPERTIES FAIL_REGULAR_EXPRESSION "warning|error")
    endif()
    find_program(NUMERELLE_APPSTREAMCLI appstreamcli)
    if(NUMERELLE_APPSTREAMCLI)
        add_test(NAME packaging_metainfo_valid
                 COMMAND ${NUMERELLE_APPSTREAMCLI} validate --no-net --pedantic
                         ${numerelle_packaging_dir}/${numerelle_app_id}.metainfo.xml)
    endif()
    find_program(NUMERELLE_MAN man)
    if(NUMERELLE_MAN)
        # Any complaint of the formatter about the page fails the test.
        add_test(NAME packaging_manual_page_formats
                 COMMAND ${NUMERELLE_MAN} --warnings -l ${CMAKE_CURRENT_BINARY_DIR}/numerelle.1)
        set_tests_properties(packaging_manual_page_formats PROPERTIES
                             ENVIRONMENT "LC_ALL=C.UTF-8;MANWIDTH=80;MANPAGER=cat;PAGER=cat"
                             FAIL_REGULAR_EXPRESSION "warning|error|@PROJECT_VERSION@")
    endif()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME numerelle)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Numerelle")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "printable mental-arithmetic worksheets for primary-school children")
set(CPACK_PACKAGE_DESCRIPTION
    "Numerelle makes mental-arithmetic worksheets: addition and subtraction within 10\n"
    "and 20, the multiplication table, division up to 891, or random four-operation\n"
    "expressions with parentheses whose answers meet chosen rules. The questions are\n"
    "laid out on A4 pages in columns, previewed, printed and saved as PDF, RTF, XLS or\n"
    "text, from the window or from the command line. The interface is Simplified\n"
    "Chinese.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_CONTACT "Numerelle maintainers <maintainers@users.noreply.c-seed-0ff85a34.example>")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The fonts the worksheet's font set-up looks for: WenQuanYi Zen Hei and
# AR PL UMing first, Noto CJK as the fallback for both, and Liberation Sans for
# the footer's Arial (its metrics keep the footer where it is laid out). The
# SVG module draws the window's icons through its plugins, so no library
# links it.
set(numerelle_deb_depends "libqt6svg6 (>= 6.4), fonts-noto-cjk, fonts-wqy-zenhei, fonts-arphic-uming, fonts-liberation2")
# The Qt libraries and the C and C++ runtime the binary links, with the
# versions its symbols need; named by hand where dpkg-shlibdeps is missing.
find_program(NUMERELLE_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NUMERELLE_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    message(STATUS "dpkg-shlibdeps not found (package dpkg-dev): the package's dependencies are named by hand")
    string(PREPEND numerelle_deb_depends
           "libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6printsupport6 (>= 6.4), libqt6concurrent6 (>= 6.4), libxlsxwriter4, libstdc++6 (>= 12), ")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${numerelle_deb_depends}")
# Chinese texts of Qt's own dialogs and buttons.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

include(CPack)
