# Installs the build into a fresh prefix, then moves the prefix (an install must not depend on
# where it was made) and checks it from there: every file a desktop looks for, each icon the size
# its folder says, every asset the manifest lists; the installed program's --version; and a
# headless scenario whose screenshot must match, pixel for pixel, the one the build tree's
# program draws; with no --data-dir, the scenario plays in a throwaway data folder and leaves the
# per-user one (XDG_DATA_HOME) alone; and the installed program copied away from its assets, which
# must say where it looked and stop.
# Variables: BUILD_DIR, WORK, BUILD_PROGRAM, SCRIPT, VERSION, APP_ID, ICON_SIZES (comma-separated).
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${WORK}/made"
  OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${errors}")
endif()
file(RENAME "${WORK}/made" "${WORK}/prefix")
set(prefix "${WORK}/prefix")

foreach(file
    bin/undead-wraps
    share/applications/undead-wraps.desktop
    share/metainfo/${APP_ID}.metainfo.xml
    share/man/man6/undead-wraps.6.gz
    share/doc/undead-wraps/README.md
    share/doc/undead-wraps/copyright
    share/doc/undead-wraps/changelog.gz
    share/undead-wraps/assets/manifest.txt)
  if(NOT EXISTS "${prefix}/${file}")
    message(FATAL_ERROR "the install has no ${file}")
  endif()
endforeach()

# A PNG's width and height are the big-endian words at bytes 16 and 20.
string(REPLACE "," ";" sizes "${ICON_SIZES}")
foreach(size IN LISTS sizes)
  set(icon "${prefix}/share/icons/hicolor/${size}x${size}/apps/undead-wraps.png")
  if(NOT EXISTS "${icon}")
    message(FATAL_ERROR "the install has no ${size}x${size} icon")
  endif()
  file(READ "${icon}" header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING "${header}" 0 8 width)
  string(SUBSTRING "${header}" 8 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  if(NOT width EQUAL size OR NOT height EQUAL size)
    message(FATAL_ERROR "the ${size}x${size} icon is ${width}x${height}")
  endif()
endforeach()

# The scalable icon draws by itself: no picture it would look for beside it.
set(scalable "${prefix}/share/icons/hicolor/scalable/apps/undead-wraps.svg")
if(NOT EXISTS "${scalable}")
  message(FATAL_ERROR "the install has no scalable icon")
endif()
file(READ "${scalable}" svg)
if(NOT svg MATCHES "<svg" OR svg MATCHES "href=\"[^#\"]")
  message(FATAL_ERROR "the scalable icon is not a picture that stands alone")
endif()

file(STRINGS "${prefix}/share/undead-wraps/assets/manifest.txt" entries REGEX "^[^#]" ENCODING UTF-8)
list(LENGTH entries count)
if(count LESS 100)
  message(FATAL_ERROR "the installed manifest lists only ${count} assets")
endif()
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "^[^ ]+ [^ ]+ ([^ ]+).*$" "\\1" file "${entry}")
  if(NOT EXISTS "${prefix}/share/undead-wraps/assets/${file}")
    message(FATAL_ERROR "the installed manifest lists ${file}, which is not installed")
  endif()
endforeach()

set(environment --unset=UNDEAD_WRAPS_ASSETS --unset=UNDEAD_WRAPS_DATA SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
    LANG=zh_CN.UTF-8 LANGUAGE=)
execute_process(COMMAND "${CMAKE_COMMAND}" -E env ${environment} "${prefix}/bin/undead-wraps" --version
  OUTPUT_VARIABLE printed RESULT_VARIABLE code)
if(NOT code EQUAL 0 OR NOT printed STREQUAL "Undead Wraps ${VERSION}\n")
  message(FATAL_ERROR "the installed program's --version printed '${printed}' (exit ${code})")
endif()

foreach(which build installed)
  if(which STREQUAL "build")
    set(program "${BUILD_PROGRAM}")
  else()
    set(program "${prefix}/bin/undead-wraps")
  endif()
  # Started from elsewhere, so that nothing is found from the working folder.
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env ${environment} "XDG_DATA_HOME=${WORK}/home_${which}"
                  "${program}" --headless --script "${SCRIPT}" --screenshot "${WORK}/${which}.png"
    WORKING_DIRECTORY "${WORK}"
    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the ${which} program failed (exit ${code}):\n${output}${errors}")
  endif()
  if(errors MATCHES "missing")
    message(FATAL_ERROR "the ${which} program misses assets:\n${errors}")
  endif()
  if(NOT errors MATCHES "plays in a throwaway data folder" OR EXISTS "${WORK}/home_${which}/UndeadWraps")
    message(FATAL_ERROR "the ${which} program's scenario did not keep to a throwaway data folder:\n${errors}")
  endif()
endforeach()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/build.png" "${WORK}/installed.png" RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "the installed program draws another picture than the build tree's: ${WORK}/installed.png")
endif()
# The installed program copied away from its assets: one line naming where it looked, exit 1.
file(MAKE_DIRECTORY "${WORK}/alone/bin")
file(COPY "${prefix}/bin/undead-wraps" DESTINATION "${WORK}/alone/bin")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env ${environment} "XDG_DATA_HOME=${WORK}/home_alone" "${WORK}/alone/bin/undead-wraps" --headless
  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE code)
if(NOT code EQUAL 1 OR NOT output STREQUAL "" OR NOT errors MATCHES "^undead-wraps: cannot find the game's assets: looked in [^\n]*/alone/bin/assets \\(no such folder\\) and [^\n]*/alone/share/undead-wraps/assets \\(no such folder\\); set UNDEAD_WRAPS_ASSETS to the folder that holds them\n$")
  message(FATAL_ERROR "the installed program away from its assets (exit ${code}):\n${output}${errors}")
endif()
message("installed into ${prefix}, moved there, and ran from there; away from its assets it says where it looked")
