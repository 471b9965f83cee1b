# Runs one scenario through the program: the run must exit 0, and when the script has a
# companion file <name>.expect, every line of it must appear in what the run printed. A companion
# <name>.save.json is the save file the run starts from (a kitchen that owns what the test needs).
# Variables: PROGRAM, SCRIPT, DATA_DIR.
file(REMOVE_RECURSE "${DATA_DIR}")
string(REGEX REPLACE "\\.scn$" ".save.json" save_file "${SCRIPT}")
if(EXISTS "${save_file}")
  file(MAKE_DIRECTORY "${DATA_DIR}")
  file(COPY_FILE "${save_file}" "${DATA_DIR}/ArchiveData_StoreData.json")
endif()
execute_process(
  # The system's language picks the game's on a run without one chosen: the scripts read the
  # Chinese texts unless they say `lang en`.
  COMMAND "${CMAKE_COMMAND}" -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LANG=zh_CN.UTF-8 LANGUAGE=
          "${PROGRAM}" --headless --data-dir "${DATA_DIR}" --script "${SCRIPT}"
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  RESULT_VARIABLE code)
message("${output}${errors}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the scenario exited with ${code}")
endif()
string(REGEX REPLACE "\\.scn$" ".expect" expect_file "${SCRIPT}")
if(EXISTS "${expect_file}")
  file(STRINGS "${expect_file}" wanted ENCODING UTF-8)
  foreach(line IN LISTS wanted)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    string(FIND "${output}" "${line}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the output lacks: ${line}")
    endif()
  endforeach()
endif()
