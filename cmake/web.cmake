# The browser build (emscripten; scripts/web.sh makes it): the program as undead-wraps.js and
# undead-wraps.wasm, and beside them in <build>/site/ the page of our own, its asset packs, the
# web app manifest with its icons and the service worker that keeps it all for offline starts.
#
# What the desktop build makes with its host tools (the rasterised art, the synthesised sounds,
# the cut font, the imported catalogue, the text tables, the logo's ETC1 table) is taken from a desktop build
# (UNDEAD_WRAPS_HOST_BUILD): the same files, made once.
set(UNDEAD_WRAPS_HOST_BUILD "" CACHE PATH "A desktop build of this tree, whose assets, catalogue and logo the page uses")
if(NOT EXISTS "${UNDEAD_WRAPS_HOST_BUILD}/assets/manifest.txt")
  message(FATAL_ERROR "UNDEAD_WRAPS_HOST_BUILD must name a built desktop build (scripts/web.sh builds one first)")
endif()
set(host ${UNDEAD_WRAPS_HOST_BUILD})
set(site ${CMAKE_BINARY_DIR}/site)
file(MAKE_DIRECTORY ${site})

# ---- what the desktop build made: the catalogue, the text tables, the logo ----
# A file the desktop build generated (under its generated/), copied to the same place here.
function(take_from_desktop_build relative what)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/generated/${relative}
    COMMAND ${CMAKE_COMMAND} -E copy ${host}/generated/${relative} ${CMAKE_BINARY_DIR}/generated/${relative}
    DEPENDS ${host}/generated/${relative}
    COMMENT "Taking ${what} from the desktop build"
    VERBATIM)
endfunction()
take_from_desktop_build(content/catalogue/store_items.inc "the store catalogue")
add_custom_target(catalogue DEPENDS ${CMAKE_BINARY_DIR}/generated/content/catalogue/store_items.inc)
add_dependencies(content catalogue)
# The text tables, checked and compiled by the desktop build (cmake/texts.cmake).
take_from_desktop_build(content/text/texts.inc "the text tables")
add_custom_target(texts DEPENDS ${CMAKE_BINARY_DIR}/generated/content/text/texts.inc)
add_dependencies(content texts)
target_include_directories(content PRIVATE ${CMAKE_BINARY_DIR}/generated)
take_from_desktop_build(game/platform/built_in_logo.cpp "the built-in logo")
target_sources(game PRIVATE ${CMAKE_BINARY_DIR}/generated/game/platform/built_in_logo.cpp)

# The app's identity: its version, and where an installed program's assets would be (the page's
# are at /assets, beside the program in its file system).
target_compile_definitions(app PRIVATE UNDEAD_WRAPS_VERSION="${PROJECT_VERSION}" UNDEAD_WRAPS_INSTALLED_ASSETS="assets")

# ---- the program ----
add_executable(undead-wraps app/browser/main.cpp)
target_link_libraries(undead-wraps PRIVATE app)
set_target_properties(undead-wraps PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${site})
set(page_script ${CMAKE_SOURCE_DIR}/engine/platform/browser/page.js)
set_property(TARGET undead-wraps APPEND PROPERTY LINK_DEPENDS ${page_script})
target_link_options(undead-wraps PRIVATE
  # The heap grows as scenes need it, within a bound a phone's browser gives any page.
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sMAXIMUM_MEMORY=268435456
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  # SDL's audio and its callbacks call these runtime functions by name (as emscripten's own SDL port links them).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/engine/platform/browser/sdl_runtime_functions.json
  "-sEXPORTED_RUNTIME_METHODS=['FS','FS_createPath','FS_createDataFile','FS_createPreloadedFile','addRunDependency','removeRunDependency','ccall','UTF8ToString']"
  --pre-js ${page_script})

# ---- the asset packs ----
find_program(UNDEAD_WRAPS_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(file_packager ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py)
if(NOT EXISTS ${file_packager})
  get_filename_component(emscripten_root ${CMAKE_C_COMPILER} DIRECTORY)
  set(file_packager ${emscripten_root}/tools/file_packager.py)
endif()
set(first_pack_list ${CMAKE_SOURCE_DIR}/dist/web/first_pack.txt)
set(pack_outputs ${site}/first.js ${site}/first.data ${site}/later.js ${site}/later.data)
add_custom_command(OUTPUT ${pack_outputs}
  COMMAND ${CMAKE_COMMAND} -DASSETS=${host}/assets -DPATTERNS=${first_pack_list} -DSTAGE=${CMAKE_BINARY_DIR}/packs
          -DSITE=${site} -DPYTHON=${UNDEAD_WRAPS_PYTHON} -DPACKAGER=${file_packager}
          -P ${CMAKE_SOURCE_DIR}/cmake/web_packs.cmake
  DEPENDS ${host}/assets/manifest.txt ${first_pack_list} ${CMAKE_SOURCE_DIR}/cmake/web_packs.cmake
  COMMENT "Packing the assets for the page (the menu's first, the rest later)"
  VERBATIM)

# ---- the page, the web app manifest and its icons ----
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_svg ${CMAKE_SOURCE_DIR}/content/art/menu/app_icon.svg)
# The icon draws the title through <image>: redrawn when any drawing beside it changes.
file(GLOB icon_inputs ${CMAKE_SOURCE_DIR}/content/art/menu/*.svg)
set(page_outputs)
foreach(size 192 512)
  set(icon ${site}/icons/icon-${size}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}/icons
    COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${icon} ${icon_svg}
    DEPENDS ${icon_inputs}
    COMMENT "Drawing the page's ${size}-pixel icon"
    VERBATIM)
  list(APPEND page_outputs ${icon})
endforeach()
foreach(file index.html)
  add_custom_command(OUTPUT ${site}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/dist/web/${file} ${site}/${file}
    DEPENDS ${CMAKE_SOURCE_DIR}/dist/web/${file}
    VERBATIM)
  list(APPEND page_outputs ${site}/${file})
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/dist/web/manifest.webmanifest.in ${site}/manifest.webmanifest @ONLY)

# The service worker names its cache after what it keeps, so a new build is a new cache.
set(kept_files index.html undead-wraps.js undead-wraps.wasm first.js first.data later.js later.data
               manifest.webmanifest icons/icon-192.png icons/icon-512.png)
add_custom_command(OUTPUT ${site}/service-worker.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DTEMPLATE=${CMAKE_SOURCE_DIR}/dist/web/service-worker.js.in
          "-DFILES=${kept_files}" -DVERSION=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/web_service_worker.cmake
  DEPENDS undead-wraps ${pack_outputs} ${page_outputs} ${CMAKE_SOURCE_DIR}/dist/web/service-worker.js.in
          ${CMAKE_SOURCE_DIR}/cmake/web_service_worker.cmake
  COMMENT "Writing the service worker"
  VERBATIM)
add_custom_target(page ALL DEPENDS ${pack_outputs} ${page_outputs} ${site}/service-worker.js)

# The browser's standard library has the Coroutines TS header alone (engine/routine/coroutine.h),
# which this compiler takes with a note that it is going away.
target_compile_options(engine PUBLIC -Wno-deprecated-experimental-coroutine)
