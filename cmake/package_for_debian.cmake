# Run by CPack on the staged files before it builds the Debian package, to make them what Debian
# wants of a game:
# - the program in /usr/games, not /usr/bin. Both lie one folder below /usr, so the program finds
#   its assets (../share/undead-wraps/assets from its own folder) the same way from either.
# - a lintian override for the font's embedding flag: WenQuanYi Micro Hei is free (Apache-2.0 or
#   GPLv3 with the font exception, its licences beside it), and its cut-down copy keeps the flag
#   its authors set ("editable embedding"), which lintian takes for a sign of a non-free font.
# Other generators keep the install as it is.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(staged ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})

if(CPACK_PACKAGE_PROGRAM_DIR STREQUAL "bin")
  file(MAKE_DIRECTORY ${staged}/games)
  file(RENAME ${staged}/bin/undead-wraps ${staged}/games/undead-wraps)
  file(GLOB left ${staged}/bin/*)
  if(NOT left)
    file(REMOVE_RECURSE ${staged}/bin)
  endif()
else()
  message(STATUS "The program stays in ${CPACK_PACKAGE_PROGRAM_DIR}: it finds its assets relative to that folder")
endif()

file(WRITE ${staged}/share/lintian/overrides/undead-wraps
  "undead-wraps: truetype-font-prohibits-installable-embedding (edit only) [usr/share/undead-wraps/assets/fonts/wqy-microhei-subset.ttf]\n")
