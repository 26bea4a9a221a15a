# The Debian package of the application (`cpack -G DEB`, run by scripts/package): what the install
# rules put under the prefix, with the shared libraries' packages found by dpkg-shlibdeps and the
# Qt plugins the program loads at run time named by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VENDOR Quorvane)
set(CPACK_PACKAGE_CONTACT "Quorvane <support@quorvane.app>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Storyboards, scripts and shoot days for film and video teams")
set(CPACK_PACKAGE_DESCRIPTION "Storyboards of shots in a fast table and as a board of cards, script documents,
 shoot days with call sheets, shooting schedules, members and teams, comments and client review,
 PDF and image exports, and storyboard import from Office files and tables.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded as plugins, so no library link names them: the X11 and Wayland windows, picture formats,
# the desktop's file dialogs, the secret store and the CJK and emoji faces the texts are set in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-wayland, qt6-image-formats-plugins, qt6-translations-l10n, libqt6svg6, fonts-noto-cjk, fonts-noto-color-emoji")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring | keepassxc, qt6-xdgdesktopportal-platformtheme, xdg-desktop-portal")
include(CPack)
