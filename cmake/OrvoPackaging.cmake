# The player's archive: a ZIP of the game component only (the stripped
# tarnel_mines.exe and the README), named with the project version, for
# example tarnel_mines-0.1.0-win64.zip. Made from the windows-release preset:
#   cmake --preset windows-release && cmake --build --preset windows-release
#   cpack --preset windows-release
# The libraries' headers and archives (component "development") stay out of
# it; they are installed with cmake --install.
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Orvo")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Tarnel mines: a nine-by-nine mine field")
set(CPACK_GENERATOR ZIP)
set(CPACK_STRIP_FILES ON)
# One folder named like the archive, also with component install.
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
