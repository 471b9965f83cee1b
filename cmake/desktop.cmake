# What the program is told of itself at build time: its version, and where an installed copy keeps
# its assets (<prefix>/share/undead-wraps/assets/ beside <prefix>/bin/undead-wraps), relative to
# itself, so that a prefix that is moved still works.
include(GNUInstallDirs)

set(UNDEAD_WRAPS_INSTALLED_ASSET_DIR ${CMAKE_INSTALL_DATADIR}/undead-wraps/assets)
file(RELATIVE_PATH installed_assets_from_program /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${UNDEAD_WRAPS_INSTALLED_ASSET_DIR})
target_compile_definitions(app PRIVATE UNDEAD_WRAPS_VERSION="${PROJECT_VERSION}"
                                       UNDEAD_WRAPS_INSTALLED_ASSETS="${installed_assets_from_program}")
