# cmake -DASSETS=<built assets> -DPATTERNS=<first_pack.txt> -DSTAGE=<folder> -DSITE=<folder>
#       -DPYTHON=<python3> -DPACKAGER=<file_packager.py> -P web_packs.cmake
# Splits the built assets into the page's two packs, "first" (what the menu needs, listed in
# PATTERNS) and "later" (the rest), and makes each a loader <name>.js and its data <name>.data in
# SITE with emscripten's file packager. Each pack also holds packs/<name>.loaded, the sign that
# all of it has been laid into the page's file system.
file(STRINGS ${PATTERNS} lines REGEX "^[^#]")
file(GLOB_RECURSE files RELATIVE ${ASSETS} ${ASSETS}/*)
file(REMOVE_RECURSE ${STAGE})
foreach(pack first later)
  file(MAKE_DIRECTORY ${STAGE}/${pack}/packs)
  file(WRITE ${STAGE}/${pack}/packs/${pack}.loaded "")
endforeach()
foreach(file IN LISTS files)
  set(pack later)
  foreach(pattern IN LISTS lines)
    string(STRIP "${pattern}" pattern)
    if(pattern MATCHES "^(.*)\\*$")
      string(LENGTH "${CMAKE_MATCH_1}" length)
      string(SUBSTRING "${file}" 0 ${length} start)
      if(start STREQUAL CMAKE_MATCH_1)
        set(pack first)
      endif()
    elseif(pattern STREQUAL file)
      set(pack first)
    endif()
  endforeach()
  get_filename_component(folder ${STAGE}/${pack}/${file} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  file(CREATE_LINK ${ASSETS}/${file} ${STAGE}/${pack}/${file} COPY_ON_ERROR)
endforeach()
foreach(pack first later)
  execute_process(
    COMMAND ${PYTHON} ${PACKAGER} ${SITE}/${pack}.data --preload ${STAGE}/${pack}@/assets --js-output=${SITE}/${pack}.js
    RESULT_VARIABLE failed OUTPUT_QUIET)
  if(failed)
    message(FATAL_ERROR "the file packager could not make the ${pack} pack")
  endif()
endforeach()
