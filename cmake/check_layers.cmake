# The layers point one way: app → content → game → engine. This fails on any include that
# points up the stack: engine including game, content or app; game including content or app;
# content including app. Engine tests see the engine alone, and the engine's own switches bear its
# name, not the game's.
# Variables: ROOT, the source tree to check.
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
  file(GLOB_RECURSE sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/*.inc")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${forbidden})")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH relative "${ROOT}" "${source}")
      string(STRIP "${line}" line)
      list(APPEND violations "${relative}: ${line}")
    endforeach()
  endforeach()
endforeach()
# The engine names only itself: no build switch or definition of its own is named after the game.
file(GLOB_RECURSE engine_sources "${ROOT}/engine/*.h" "${ROOT}/engine/*.cpp" "${ROOT}/engine/*.inc")
foreach(source IN LISTS engine_sources)
  file(STRINGS "${source}" lines REGEX "UNDEAD_WRAPS_")
  foreach(line IN LISTS lines)
    file(RELATIVE_PATH relative "${ROOT}" "${source}")
    string(STRIP "${line}" line)
    list(APPEND violations "${relative}: ${line} (the engine's switches are ENGINE_...)")
  endforeach()
endforeach()
if(violations)
  list(JOIN violations "\n  " listed)
  message(FATAL_ERROR "what crosses the layers (an include pointing up, or the engine naming the game):\n  ${listed}")
endif()
message("the layers point one way")
