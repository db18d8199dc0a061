# `cpack -G DEB` in a build tree makes the Debian package of what cmake/Install.cmake installs, under
# /usr. Its Depends line is computed by dpkg-shlibdeps from the libraries the program links.
set(RP_PACKAGE_MAINTAINER "Halvorn <ramparto@halvorn.games>" CACHE STRING "Maintainer of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ramparto)
set(CPACK_PACKAGE_VENDOR Halvorn)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "castle-defence game")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Waves of enemies and bosses march on the player's castle. Sword warriors,\n"
       "spear throwers, archers and towers fight on their own; the player aims a\n"
       "catapult, casts spells, buys upgrades and runs timed research between levels.")
set(CPACK_PACKAGE_CONTACT ${RP_PACKAGE_MAINTAINER})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(CMAKE_CROSSCOMPILING AND CMAKE_LIBRARY_ARCHITECTURE)
  # The package is for the machine the program was built for, not the one that builds it.
  execute_process(COMMAND dpkg-architecture -t ${CMAKE_LIBRARY_ARCHITECTURE} -qDEB_HOST_ARCH
                  OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_QUIET)
endif()

include(CPack)
