# Build-time assets, all into <build>/assets/ beside the program:
#   art/<name>.png      every content/art/**/<name>.svg, rasterised at twice its view box
#                       (the view box is the sprite's size in reference pixels)
#   sound/<name>.wav    every content/sound/<name>.sfx and content/music/<name>.mus, synthesised
#   fonts/              the CJK font and its licence texts
#   manifest.txt        one line per asset: kind, name, file (relative to assets/)
# Each output depends on its own input (and sounds on the synthesiser), so a build with nothing
# changed does nothing.

set(UNDEAD_WRAPS_ASSET_DIR ${CMAKE_BINARY_DIR}/assets)

# ---- the synthesiser: a library its tests link, and the host tool ----
file(GLOB SYNTH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/synth/*.cpp)
list(FILTER SYNTH_SOURCES EXCLUDE REGEX ".*/main\\.cpp$")
add_library(synth_core STATIC ${SYNTH_SOURCES})
target_include_directories(synth_core PUBLIC ${CMAKE_SOURCE_DIR})

# A cross build (Android) cannot run what it compiles: it names a synth built for this machine.
set(UNDEAD_WRAPS_HOST_SYNTH "" CACHE FILEPATH "A synth built for the build machine, for cross builds")
if(UNDEAD_WRAPS_HOST_SYNTH)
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

# ---- sounds and music ----
file(GLOB_RECURSE sound_recipes CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/sound/*.sfx)
file(GLOB_RECURSE music_recipes CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/music/*.mus)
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
  set(output ${UNDEAD_WRAPS_ASSET_DIR}/sound/${name}.wav)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${UNDEAD_WRAPS_ASSET_DIR}/sound
    COMMAND ${synth_command} ${recipe} ${output}
    DEPENDS ${recipe} ${synth_depends}
    COMMENT "Synthesising ${kind} ${name}"
    VERBATIM)
  list(APPEND asset_outputs ${output})
  list(APPEND manifest_lines "${kind} ${name} sound/${name}.wav")
endforeach()

# ---- art ----
file(GLOB_RECURSE art_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/art/*.svg)
# The maker's mark is built into the program instead of shipped (cmake/logo.cmake). It lives
# beside the title it draws, since rsvg-convert reads no picture from outside the drawing's folder.
set(UNDEAD_WRAPS_LOGO_ART ${CMAKE_SOURCE_DIR}/content/art/menu/maker_mark.svg)
list(REMOVE_ITEM art_sources ${UNDEAD_WRAPS_LOGO_ART})
if(art_sources)
  find_program(RSVG_CONVERT rsvg-convert REQUIRED)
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
foreach(svg IN LISTS art_sources)
  file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/content/art ${svg})
  string(REGEX REPLACE "\\.svg$" "" name ${relative})
  set(output ${UNDEAD_WRAPS_ASSET_DIR}/art/${name}.png)
  get_filename_component(output_dir ${output} DIRECTORY)
  undead_wraps_svg_inputs(${svg} svg_inputs)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND ${RSVG_CONVERT} --zoom=2 --output=${output} ${svg}
    DEPENDS ${svg_inputs}
    COMMENT "Rasterising art ${name}"
    VERBATIM)
  list(APPEND asset_outputs ${output})
  list(APPEND manifest_lines "art ${name} art/${name}.png")
endforeach()

# ---- the font, with the licence it ships under ----
find_file(UNDEAD_WRAPS_FONT wqy-microhei.ttc PATHS /usr/share/fonts/truetype/wqy NO_DEFAULT_PATH)
if(NOT UNDEAD_WRAPS_FONT)
  message(FATAL_ERROR "The CJK font wqy-microhei.ttc is missing: apt-get install fonts-wqy-microhei")
endif()
set(font_files
  "${UNDEAD_WRAPS_FONT}|wqy-microhei.ttc|font"
  "/usr/share/doc/fonts-wqy-microhei/copyright|wqy-microhei-copyright.txt|licence"
  "/usr/share/common-licenses/Apache-2.0|Apache-2.0.txt|licence")
foreach(entry IN LISTS font_files)
  string(REPLACE "|" ";" entry ${entry})
  list(GET entry 0 source)
  list(GET entry 1 name)
  list(GET entry 2 kind)
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "${source} is missing: apt-get install fonts-wqy-microhei")
  endif()
  set(output ${UNDEAD_WRAPS_ASSET_DIR}/fonts/${name})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output}
    DEPENDS ${source}
    COMMENT "Copying ${kind} ${name}"
    VERBATIM)
  list(APPEND asset_outputs ${output})
  list(APPEND manifest_lines "${kind} ${name} fonts/${name}")
endforeach()

# ---- the manifest: written last, so it lists only what has been made ----
list(JOIN manifest_lines "\n" manifest_text)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/assets_manifest.txt
  CONTENT "# kind name file (relative to this folder)\n${manifest_text}\n")
add_custom_command(OUTPUT ${UNDEAD_WRAPS_ASSET_DIR}/manifest.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/assets_manifest.txt ${UNDEAD_WRAPS_ASSET_DIR}/manifest.txt
  DEPENDS ${CMAKE_BINARY_DIR}/assets_manifest.txt ${asset_outputs}
  COMMENT "Writing the asset manifest"
  VERBATIM)
add_custom_target(assets ALL DEPENDS ${UNDEAD_WRAPS_ASSET_DIR}/manifest.txt)

# The program and the engine tests are defined after this file is read, so they are wired up at
# the end of the top-level directory. The tests find the built assets and the content's sources
# through compile definitions, and test the synthesiser through its library.
function(undead_wraps_wire_assets)
  if(TARGET undead-wraps)
    add_dependencies(undead-wraps assets)
  endif()
  if(TARGET engine_tests)
    add_dependencies(engine_tests assets)
    target_link_libraries(engine_tests PRIVATE synth_core)
    target_compile_definitions(engine_tests PRIVATE
      UNDEAD_WRAPS_BUILT_ASSETS="${UNDEAD_WRAPS_ASSET_DIR}"
      UNDEAD_WRAPS_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL undead_wraps_wire_assets)
