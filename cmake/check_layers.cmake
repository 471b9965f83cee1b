# The layers point one way: app → content → game → engine. This fails on any include that
# points up the stack: engine including game, content or app; game including content or app;
# content including app; and inside game/, a folder including one on its own floor or above.
# Engine tests see the engine alone, and the engine's own switches bear its name, not the game's.
# Variables: ROOT, the source tree to check.

# The lines of the C++ files in `folder` (under ROOT) that match `regex`, each as "file: line".
function(matching_lines out folder regex)
  set(found "")
  file(GLOB_RECURSE sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/*.inc")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines REGEX "${regex}")
    file(RELATIVE_PATH relative "${ROOT}" "${source}")
    foreach(line IN LISTS lines)
      string(STRIP "${line}" line)
      list(APPEND found "${relative}: ${line}")
    endforeach()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(rules
  "engine|game/|content/|app/"
  "game|content/|app/"
  "content|app/"
  "tests/engine|game/|content/|app/")
set(violations "")
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(POP_FRONT parts folder)
  list(JOIN parts "|" forbidden)
  string(REPLACE "/" "\\/" forbidden "${forbidden}")
  matching_lines(found "${folder}" "^[ \t]*#[ \t]*include[ \t]*\"(${forbidden})")
  list(APPEND violations ${found})
endforeach()
# Inside game/, the folders stand on floors, the ground first: a folder includes only folders on
# the floors below its own, never one beside it or above. A folder of game/ that stands on no
# floor is an error too, so that a new one is placed on purpose.
set(game_floors
  "core platform ui_anim sandbox"
  "input progress"
  "audio"
  "spawn"
  "serving"
  "kitchen"
  "customers stations"
  "day"
  "store guide")
set(floor 0)
foreach(folders IN LISTS game_floors)
  math(EXPR floor "${floor} + 1")
  string(REPLACE " " ";" folders "${folders}")
  foreach(folder IN LISTS folders)
    set(floor_of_${folder} ${floor})
  endforeach()
endforeach()
file(GLOB game_folders LIST_DIRECTORIES true "${ROOT}/game/*")
foreach(path IN LISTS game_folders)
  if(NOT IS_DIRECTORY "${path}")
    continue()
  endif()
  get_filename_component(folder "${path}" NAME)
  if(NOT DEFINED floor_of_${folder})
    list(APPEND violations "game/${folder}/: on no floor (place it in check_layers.cmake and the README)")
    continue()
  endif()
  matching_lines(found "game/${folder}" "^[ \t]*#[ \t]*include[ \t]*\"game/[^/\"]+/")
  foreach(entry IN LISTS found)
    string(REGEX REPLACE "^.*#[ \t]*include[ \t]*\"game/([^/\"]+)/.*$" "\\1" included "${entry}")
    if(NOT included STREQUAL folder AND (NOT DEFINED floor_of_${included} OR NOT floor_of_${included} LESS floor_of_${folder}))
      list(APPEND violations "${entry} (game/${included}/ does not stand below game/${folder}/)")
    endif()
  endforeach()
endforeach()
# The engine names only itself: no build switch or definition of its own is named after the game.
matching_lines(found "engine" "UNDEAD_WRAPS_")
foreach(entry IN LISTS found)
  list(APPEND violations "${entry} (the engine's switches are ENGINE_...)")
endforeach()
if(violations)
  list(JOIN violations "\n  " listed)
  message(FATAL_ERROR "what crosses the layers (an include pointing up, or the engine naming the game):\n  ${listed}")
endif()
message("the layers point one way")
