# The program as a desktop installs it:
#   <prefix>/bin/undead-wraps
#   <prefix>/share/undead-wraps/assets/           the built assets (art, sounds, the font and its licence)
#   <prefix>/share/applications/undead-wraps.desktop
#   <prefix>/share/icons/hicolor/NxN/apps/undead-wraps.png   made from content/art/menu/app_icon.svg
#   <prefix>/share/icons/hicolor/scalable/apps/undead-wraps.svg   the same art, standing alone
#   <prefix>/share/metainfo/<id>.metainfo.xml     AppStream
#   <prefix>/share/man/man6/undead-wraps.6.gz
#   <prefix>/share/doc/undead-wraps/              README, copyright, changelog
# The program finds its assets relative to itself, so a prefix that is moved still works. The
# Debian package (cpack -G DEB in the build tree) installs the same into /usr, but with the program
# in /usr/games and the font as a link to the font package's file (cmake/package_font_link.cmake).
include(GNUInstallDirs)

# What a software centre and the package call the game. The id is reverse-DNS as AppStream wants.
set(UNDEAD_WRAPS_APP_ID org.undeadwraps.UndeadWraps)
set(UNDEAD_WRAPS_MAINTAINER "Undead Wraps developers <team@undeadwraps.org>")
# The release's date, for the AppStream release, the changelog and the manual page: keep both forms in step.
set(UNDEAD_WRAPS_RELEASE_DATE 2026-12-30)
set(UNDEAD_WRAPS_RELEASE_DATE_RFC2822 "Wed, 30 Dec 2026 00:00:00 +0000")
set(UNDEAD_WRAPS_ICON_SIZES 16 22 24 32 48 64 128 256 512)

set(UNDEAD_WRAPS_INSTALLED_ASSET_DIR ${CMAKE_INSTALL_DATADIR}/undead-wraps/assets)
file(RELATIVE_PATH installed_assets_from_program /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${UNDEAD_WRAPS_INSTALLED_ASSET_DIR})
target_compile_definitions(app PRIVATE UNDEAD_WRAPS_VERSION="${PROJECT_VERSION}"
                                       UNDEAD_WRAPS_INSTALLED_ASSETS="${installed_assets_from_program}")

set(desktop_dir ${CMAKE_BINARY_DIR}/desktop)

# ---- icons at the sizes desktops look for ----
set(icon_svg ${CMAKE_SOURCE_DIR}/content/art/menu/app_icon.svg)
undead_wraps_svg_inputs(${icon_svg} icon_inputs)
set(icon_outputs)
foreach(size IN LISTS UNDEAD_WRAPS_ICON_SIZES)
  set(output ${desktop_dir}/icons/hicolor/${size}x${size}/apps/undead-wraps.png)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${desktop_dir}/icons/hicolor/${size}x${size}/apps
    COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${output} ${icon_svg}
    DEPENDS ${icon_inputs}
    COMMENT "Drawing the ${size}x${size} icon"
    VERBATIM)
  list(APPEND icon_outputs ${output})
endforeach()
# The scalable icon: the art with the pictures it draws inlined, since it is installed away from them.
find_program(UNDEAD_WRAPS_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(scalable_icon ${desktop_dir}/icons/hicolor/scalable/apps/undead-wraps.svg)
add_custom_command(OUTPUT ${scalable_icon}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${desktop_dir}/icons/hicolor/scalable/apps
  COMMAND ${UNDEAD_WRAPS_PYTHON} ${CMAKE_SOURCE_DIR}/tools/art/standalone_svg.py ${icon_svg} ${scalable_icon}
  DEPENDS ${icon_inputs} ${CMAKE_SOURCE_DIR}/tools/art/standalone_svg.py
  COMMENT "Making the scalable icon stand alone"
  VERBATIM)
list(APPEND icon_outputs ${scalable_icon})

# ---- the desktop entry, AppStream, the manual page and the package's documents ----
configure_file(${CMAKE_SOURCE_DIR}/dist/undead-wraps.desktop ${desktop_dir}/undead-wraps.desktop COPYONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/undead-wraps.metainfo.xml.in ${desktop_dir}/${UNDEAD_WRAPS_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/undead-wraps.6 ${desktop_dir}/undead-wraps.6 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/changelog.in ${desktop_dir}/changelog @ONLY)
# Debian wants both compressed, without a time stamp in the gzip header (a package is the same
# whenever it is built).
find_program(GZIP gzip REQUIRED)
set(gzipped)
foreach(name undead-wraps.6 changelog)
  add_custom_command(OUTPUT ${desktop_dir}/${name}.gz
    COMMAND sh -c "'${GZIP}' -n -9 -c '${desktop_dir}/${name}' > '${desktop_dir}/${name}.gz'"
    DEPENDS ${desktop_dir}/${name}
    COMMENT "Compressing ${name}"
    VERBATIM)
  list(APPEND gzipped ${desktop_dir}/${name}.gz)
endforeach()
add_custom_target(desktop_files ALL DEPENDS ${icon_outputs} ${gzipped})

# ---- install ----
# Directories rwxr-xr-x whatever the umask, as a package wants them.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS undead-wraps RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Exactly what the asset build made (a stale file left in build/assets stays out).
foreach(output IN LISTS asset_outputs)
  file(RELATIVE_PATH relative ${UNDEAD_WRAPS_ASSET_DIR} ${output})
  get_filename_component(relative_dir ${relative} DIRECTORY)
  install(FILES ${output} DESTINATION ${UNDEAD_WRAPS_INSTALLED_ASSET_DIR}/${relative_dir})
endforeach()
if(UNDEAD_WRAPS_ASSETS_FROM)
  # Another build's assets, as they are there.
  install(DIRECTORY ${UNDEAD_WRAPS_ASSETS_FROM}/assets/ DESTINATION ${UNDEAD_WRAPS_INSTALLED_ASSET_DIR})
else()
  install(FILES ${UNDEAD_WRAPS_ASSET_DIR}/manifest.txt DESTINATION ${UNDEAD_WRAPS_INSTALLED_ASSET_DIR})
endif()
install(FILES ${desktop_dir}/undead-wraps.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop_dir}/${UNDEAD_WRAPS_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS UNDEAD_WRAPS_ICON_SIZES)
  install(FILES ${desktop_dir}/icons/hicolor/${size}x${size}/apps/undead-wraps.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${scalable_icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${desktop_dir}/undead-wraps.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/dist/copyright ${desktop_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/undead-wraps)

# ---- the Debian package ----
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME undead-wraps)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${UNDEAD_WRAPS_MAINTAINER}")
set(CPACK_PACKAGE_VENDOR "The Undead Wraps developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "shawarma kitchen game with zombie customers")
set(CPACK_PACKAGE_DESCRIPTION "You run a shawarma kitchen, one day at a time, against the clock. Zombie
customers walk up to the counter and show what they want; you roll the
wraps, fill, grill and hand them over, sweep up the coins, and spend the
takings in the store on new equipment and upgrades.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The SDL2 libraries, cairo and the C++ runtime come from the program's own links; the font is
# the package's own (cut to the game's texts, it is no copy of the font package's file).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/package_for_debian.cmake)
set(CPACK_PACKAGE_PROGRAM_DIR ${CMAKE_INSTALL_BINDIR})
include(CPack)
