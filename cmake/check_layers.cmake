# The layers point one way: app → content → game → engine. This fails on any include that
# points up the stack: engine including game, content or app; game including content or app;
# content including app. Engine tests see the engine alone.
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
if(violations)
  list(JOIN violations "\n  " listed)
  message(FATAL_ERROR "includes that point up the layers:\n  ${listed}")
endif()
message("the layers point one way")
