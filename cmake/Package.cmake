# The Debian package of the game (scripts/package): what `cmake --install` puts in place, under
# /usr, with the library packages dpkg-shlibdeps finds the game linked against.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vintaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Vintaro developers <dev@vintaro.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portrait match-3 puzzle game")
set(CPACK_PACKAGE_DESCRIPTION
    "Swap two neighbouring fruits to line up three or more of a colour. Lines of\n"
    "four and five and crossing lines make special pieces, specials combine when\n"
    "swapped together, and each of the 215 levels has its own move budget, targets\n"
    "and obstacles.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://vintaro.org")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
