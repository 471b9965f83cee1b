# Build-time assets, all into <build>/assets/ beside the program:
#   art/<name>.png      every content/art/**/<name>.svg, rasterised at twice its view box
#                       (the view box is the sprite's size in reference pixels)
#   sound/<name>.wav    every content/sound/<name>.sfx, synthesised
#   sound/<name>.ogg    every content/music/<name>.mus, synthesised and encoded as Ogg Vorbis
#   fonts/              the CJK font cut to the characters of the game's texts, and its licences
#   manifest.txt        one line per asset: kind, name, file (relative to assets/), a picture's
#                       density; and last "# end: N assets", by which the game tells a manifest
#                       that was cut short
# Each output depends on its own input (and sounds on the synthesiser), so a build with nothing
# changed does nothing. A second build of the same tree (the sanitizer build of scripts/check.sh)
# can use a first one's assets as they are (UNDEAD_WRAPS_ASSETS_FROM): its assets/ is then a link
# to them, and nothing is made again.

set(UNDEAD_WRAPS_ASSET_DIR ${CMAKE_BINARY_DIR}/assets)
set(UNDEAD_WRAPS_ASSETS_FROM "" CACHE PATH "A built desktop build of this tree whose assets this build uses instead of making its own")

# ---- the synthesiser: a library its tests link, and the host tool ----
file(GLOB SYNTH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/synth/*.cpp)
list(FILTER SYNTH_SOURCES EXCLUDE REGEX ".*/main\\.cpp$")
add_library(synth_core STATIC ${SYNTH_SOURCES})
target_include_directories(synth_core PUBLIC ${CMAKE_SOURCE_DIR})

# A cross build (Android) cannot run what it compiles: it names a synth built for this machine.
set(UNDEAD_WRAPS_HOST_SYNTH "" CACHE FILEPATH "A synth built for the build machine, for cross builds")
if(UNDEAD_WRAPS_ASSETS_FROM)
  if(NOT EXISTS "${UNDEAD_WRAPS_ASSETS_FROM}/assets/manifest.txt")
    message(FATAL_ERROR "UNDEAD_WRAPS_ASSETS_FROM must name a built desktop build (its assets/manifest.txt is missing)")
  endif()
  if(IS_SYMLINK ${UNDEAD_WRAPS_ASSET_DIR})
    file(REMOVE ${UNDEAD_WRAPS_ASSET_DIR})  # the link alone, never what it points at
  elseif(IS_DIRECTORY ${UNDEAD_WRAPS_ASSET_DIR})
    file(REMOVE_RECURSE ${UNDEAD_WRAPS_ASSET_DIR})  # assets this build once made itself
  endif()
  file(CREATE_LINK ${UNDEAD_WRAPS_ASSETS_FROM}/assets ${UNDEAD_WRAPS_ASSET_DIR} SYMBOLIC)
  add_custom_target(assets)
  set(asset_outputs)
elseif(UNDEAD_WRAPS_HOST_SYNTH)
  set(synth_command ${UNDEAD_WRAPS_HOST_SYNTH})
  set(synth_depends ${UNDEAD_WRAPS_HOST_SYNTH})
else()
  add_executable(synth ${CMAKE_SOURCE_DIR}/tools/synth/main.cpp)
  target_link_libraries(synth PRIVATE synth_core)
  set(synth_command $<TARGET_FILE:synth>)
  set(synth_depends synth)
endif()

set(asset_outputs)
set(manifest_lines)
if(NOT UNDEAD_WRAPS_ASSETS_FROM)  # the sounds here, the art, font and manifest further down

# ---- sounds and music ----
file(GLOB_RECURSE sound_recipes CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/sound/*.sfx)
file(GLOB_RECURSE music_recipes CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/music/*.mus)
if(music_recipes)
  find_program(OGGENC oggenc)
  if(NOT OGGENC)
    message(FATAL_ERROR "oggenc, which encodes the music, is missing: apt-get install vorbis-tools")
  endif()
endif()
# Vorbis quality, -1 to 10: 3 keeps the synthesised loops clean at about 80 kbit/s.
set(UNDEAD_WRAPS_MUSIC_QUALITY 3 CACHE STRING "oggenc quality of the music (-1 to 10)")
set(sound_names)
foreach(recipe IN LISTS sound_recipes music_recipes)
  get_filename_component(name ${recipe} NAME_WLE)
  if(name IN_LIST sound_names)
    message(FATAL_ERROR "Two recipes make the clip \"${name}\"; clips are found by name alone")
  endif()
  list(APPEND sound_names ${name})
  if(recipe MATCHES "\\.mus$")
    set(kind music)
  else()
    set(kind sound)
  endif()
  if(kind STREQUAL "music")
    # The synthesiser's PCM stays in the build tree; the game streams the Vorbis encoding.
    set(pcm ${CMAKE_BINARY_DIR}/music-pcm/${name}.wav)
    set(output ${UNDEAD_WRAPS_ASSET_DIR}/sound/${name}.ogg)
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/music-pcm ${UNDEAD_WRAPS_ASSET_DIR}/sound
      COMMAND ${synth_command} ${recipe} ${pcm}
      COMMAND ${OGGENC} --quiet --quality=${UNDEAD_WRAPS_MUSIC_QUALITY} --output=${output} ${pcm}
      DEPENDS ${recipe} ${synth_depends}
      COMMENT "Synthesising and encoding music ${name}"
      VERBATIM)
    list(APPEND manifest_lines "music ${name} sound/${name}.ogg")
  else()
    # Cues stay PCM: a few kilobytes each, and ready to play without decoding.
    set(output ${UNDEAD_WRAPS_ASSET_DIR}/sound/${name}.wav)
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${UNDEAD_WRAPS_ASSET_DIR}/sound
      COMMAND ${synth_command} ${recipe} ${output}
      DEPENDS ${recipe} ${synth_depends}
      COMMENT "Synthesising sound ${name}"
      VERBATIM)
    list(APPEND manifest_lines "sound ${name} sound/${name}.wav")
  endif()
  list(APPEND asset_outputs ${output})
endforeach()
endif()

# ---- art ----
file(GLOB_RECURSE art_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/art/*.svg)
# The maker's mark is built into the program instead of shipped (cmake/logo.cmake). It lives
# beside the title it draws, since rsvg-convert reads no picture from outside the drawing's folder.
set(UNDEAD_WRAPS_LOGO_ART ${CMAKE_SOURCE_DIR}/content/art/menu/maker_mark.svg)
list(REMOVE_ITEM art_sources ${UNDEAD_WRAPS_LOGO_ART})
if(art_sources)
  find_program(RSVG_CONVERT rsvg-convert REQUIRED)
  # rsvg-convert writes its PNGs with one quick compression; trying several packs them a quarter
  # smaller, the same pixels.
  find_program(OPTIPNG optipng)
  if(NOT OPTIPNG)
    message(STATUS "optipng not found: the art is built a quarter larger than it need be")
  endif()
endif()
# An SVG that draws another through <image> (the icon draws the title) is redrawn when either changes.
function(undead_wraps_svg_inputs svg out)
  file(STRINGS ${svg} links REGEX "href=\"[^\"#]+\\.svg\"")
  set(inputs ${svg})
  get_filename_component(dir ${svg} DIRECTORY)
  foreach(line IN LISTS links)
    string(REGEX MATCHALL "href=\"[^\"#]+\\.svg\"" hrefs "${line}")
    foreach(href IN LISTS hrefs)
      string(REGEX REPLACE "^href=\"([^\"]+)\"$" "\\1" file "${href}")
      list(APPEND inputs ${dir}/${file})
    endforeach()
  endforeach()
  set(${out} ${inputs} PARENT_SCOPE)
endfunction()
# A picture's view box is its size on a 1920×1080 screen; most are drawn at that size, and the
# few drawn larger are listed with their largest scale. A high-density set (a phone or monitor of
# more pixels than that) multiplies every picture's scale.
set(UNDEAD_WRAPS_ART_DENSITY 1 CACHE STRING
    "Pixels of the built art per pixel of a 1920x1080 screen: 1 for screens up to that size, 2 for high-density screens")
if(NOT UNDEAD_WRAPS_ART_DENSITY MATCHES "^[0-9]+(\\.[0-9]+)?$" OR UNDEAD_WRAPS_ART_DENSITY LESS_EQUAL 0)
  message(FATAL_ERROR "UNDEAD_WRAPS_ART_DENSITY must be a number above 0, not \"${UNDEAD_WRAPS_ART_DENSITY}\"")
endif()
set(art_scale_table ${CMAKE_SOURCE_DIR}/content/art/drawn_larger.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${art_scale_table})
file(STRINGS ${art_scale_table} art_scale_lines REGEX "^[^#]" ENCODING UTF-8)
function(undead_wraps_art_scale name out)
  set(scale 1)
  foreach(line IN LISTS art_scale_lines)
    if(NOT line MATCHES "^([^ ]+) +([0-9.]+) *$")
      message(FATAL_ERROR "${art_scale_table}: \"${line}\" is not a picture and a scale")
    endif()
    set(pattern ${CMAKE_MATCH_1})
    set(listed ${CMAKE_MATCH_2})
    if(pattern MATCHES "^(.*)\\*$")
      string(LENGTH "${CMAKE_MATCH_1}" length)
      string(SUBSTRING "${name}" 0 ${length} start)
      if(start STREQUAL CMAKE_MATCH_1)
        set(scale ${listed})
      endif()
    elseif(pattern STREQUAL name)
      set(scale ${listed})
    endif()
  endforeach()
  set(${out} ${scale} PARENT_SCOPE)
endfunction()
# CMake counts in whole numbers: decimals go through thousandths ("1.25" is 1250).
function(undead_wraps_to_thousandths number out)
  string(REGEX MATCH "^([0-9]*)\\.?([0-9]*)$" unused "${number}")
  set(whole "${CMAKE_MATCH_1}")
  string(SUBSTRING "${CMAKE_MATCH_2}000" 0 3 fraction)
  if(whole STREQUAL "")
    set(whole 0)
  endif()
  math(EXPR value "${whole} * 1000 + 1${fraction} - 1000")
  set(${out} ${value} PARENT_SCOPE)
endfunction()
function(undead_wraps_from_thousandths value out)
  math(EXPR whole "${value} / 1000")
  math(EXPR fraction "${value} % 1000 + 1000")
  string(SUBSTRING "${fraction}" 1 3 fraction)
  string(REGEX REPLACE "0+$" "" fraction "${fraction}")
  if(fraction STREQUAL "")
    set(${out} ${whole} PARENT_SCOPE)
  else()
    set(${out} ${whole}.${fraction} PARENT_SCOPE)
  endif()
endfunction()
undead_wraps_to_thousandths(${UNDEAD_WRAPS_ART_DENSITY} art_density_milli)
if(NOT UNDEAD_WRAPS_ASSETS_FROM)
foreach(svg IN LISTS art_sources)
  file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/content/art ${svg})
  string(REGEX REPLACE "\\.svg$" "" name ${relative})
  set(output ${UNDEAD_WRAPS_ASSET_DIR}/art/${name}.png)
  get_filename_component(output_dir ${output} DIRECTORY)
  undead_wraps_svg_inputs(${svg} svg_inputs)
  undead_wraps_art_scale(${name} drawn_scale)
  undead_wraps_to_thousandths(${drawn_scale} scale_milli)
  math(EXPR zoom_milli "${art_density_milli} * ${scale_milli} / 1000")
  undead_wraps_from_thousandths(${zoom_milli} zoom)
  set(pack_art "")
  if(OPTIPNG)
    set(pack_art COMMAND ${OPTIPNG} -quiet -o2 -strip all ${output})
  endif()
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND ${RSVG_CONVERT} --zoom=${zoom} --output=${output} ${svg}
    ${pack_art}
    DEPENDS ${svg_inputs} ${art_scale_table}
    COMMENT "Rasterising art ${name}"
    VERBATIM)
  list(APPEND asset_outputs ${output})
  list(APPEND manifest_lines "art ${name} art/${name}.png ${zoom}")
endforeach()

# ---- the font, cut to the characters the texts use, with the licence it ships under ----
find_file(UNDEAD_WRAPS_FONT wqy-microhei.ttc PATHS /usr/share/fonts/truetype/wqy NO_DEFAULT_PATH)
if(NOT UNDEAD_WRAPS_FONT)
  message(FATAL_ERROR "The CJK font wqy-microhei.ttc is missing: apt-get install fonts-wqy-microhei")
endif()
# The system's Python, which Debian's fonttools is installed for (a Python of one's own may lack it).
find_program(UNDEAD_WRAPS_FONT_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(UNDEAD_WRAPS_FONT_PYTHON)
  execute_process(COMMAND ${UNDEAD_WRAPS_FONT_PYTHON} -c "import fontTools.subset"
    RESULT_VARIABLE font_python_lacks_fonttools OUTPUT_QUIET ERROR_QUIET)
endif()
if(NOT UNDEAD_WRAPS_FONT_PYTHON OR font_python_lacks_fonttools)
  message(FATAL_ERROR "fontTools, which cuts the font down to the game's texts, is missing: apt-get install fonttools")
endif()
# Every text the game draws is written in the content and the game's code (the catalogue, the
# scene builders, a few labels made at run time around a number) and in the text tables of every
# other language (content/text/*.po).
file(GLOB_RECURSE font_text_sources CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/content/*.cpp ${CMAKE_SOURCE_DIR}/content/*.h ${CMAKE_SOURCE_DIR}/content/*.csv
  ${CMAKE_SOURCE_DIR}/content/*.po ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/game/*.h)
set(font_output ${UNDEAD_WRAPS_ASSET_DIR}/fonts/wqy-microhei-subset.ttf)
add_custom_command(OUTPUT ${font_output}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${UNDEAD_WRAPS_ASSET_DIR}/fonts
  COMMAND ${UNDEAD_WRAPS_FONT_PYTHON} ${CMAKE_SOURCE_DIR}/tools/font/subset_font.py ${UNDEAD_WRAPS_FONT} ${font_output} ${font_text_sources}
  DEPENDS ${UNDEAD_WRAPS_FONT} ${CMAKE_SOURCE_DIR}/tools/font/subset_font.py ${font_text_sources}
  COMMENT "Cutting the font down to the characters of the game's texts"
  VERBATIM)
list(APPEND asset_outputs ${font_output})
list(APPEND manifest_lines "font wqy-microhei-subset.ttf fonts/wqy-microhei-subset.ttf")
set(font_licences
  "/usr/share/doc/fonts-wqy-microhei/copyright|wqy-microhei-copyright.txt"
  "/usr/share/common-licenses/Apache-2.0|Apache-2.0.txt")
foreach(entry IN LISTS font_licences)
  string(REPLACE "|" ";" entry ${entry})
  list(GET entry 0 source)
  list(GET entry 1 name)
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "${source} is missing: apt-get install fonts-wqy-microhei")
  endif()
  set(output ${UNDEAD_WRAPS_ASSET_DIR}/fonts/${name})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output}
    DEPENDS ${source}
    COMMENT "Copying licence ${name}"
    VERBATIM)
  list(APPEND asset_outputs ${output})
  list(APPEND manifest_lines "licence ${name} fonts/${name}")
endforeach()

# ---- the manifest: written last, so it lists only what has been made ----
list(JOIN manifest_lines "\n" manifest_text)
list(LENGTH manifest_lines manifest_count)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/assets_manifest.txt
  CONTENT "# kind name file (relative to this folder)\n${manifest_text}\n# end: ${manifest_count} assets\n")
add_custom_command(OUTPUT ${UNDEAD_WRAPS_ASSET_DIR}/manifest.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/assets_manifest.txt ${UNDEAD_WRAPS_ASSET_DIR}/manifest.txt
  DEPENDS ${CMAKE_BINARY_DIR}/assets_manifest.txt ${asset_outputs}
  COMMENT "Writing the asset manifest"
  VERBATIM)
add_custom_target(assets ALL DEPENDS ${UNDEAD_WRAPS_ASSET_DIR}/manifest.txt)
endif()

# The program and the engine tests are defined after this file is read, so they are wired up at
# the end of the top-level directory. The tests find the built assets and the content's sources
# through tests/support/test_paths.h, and test the synthesiser through its library.
function(undead_wraps_wire_assets)
  if(TARGET undead-wraps)
    add_dependencies(undead-wraps assets)
  endif()
  if(TARGET engine_tests)
    add_dependencies(engine_tests assets)
    target_link_libraries(engine_tests PRIVATE synth_core)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL undead_wraps_wire_assets)
