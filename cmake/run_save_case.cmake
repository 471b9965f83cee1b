# One malformed save, run through the program: lays the save down in a fresh data folder, opens
# the menu on it (tests/saves/check.scn) and checks the outcome. Variables:
#   PROGRAM, SCRIPT, DATA_DIR, BASE (a real save the case starts from)
#   FORM   EDIT (BASE with every match of FROM replaced by TO), TEXT (TO itself), TRUNCATE (the
#          first TO bytes of BASE), BADUTF8 (BASE with a byte 0xFF in its first text), HUGE (BASE
#          with a text of TO bytes), DEEP (a value nested TO arrays deep), FIFO, FOLDER (a FIFO or
#          a folder where the save should be), MANY (BASE with TO empty items, {}, after its own),
#          XDG (BASE in the folder a window finds with no --data-dir, $XDG_DATA_HOME being TO:
#          ~/.local/share/... of a home of the case's own, the working directory an empty folder
#          that must stay empty; needs XVFB_RUN, else the case passes saying it was not checked)
#   KEPT   true when the file as it was must be kept aside as ArchiveData_StoreData.json.bad
#   LINKED true when the save is a symbolic link to a file outside the data folder; it must stay
#          one, and the copy kept aside a plain file
#   WANT   "|"-separated texts the output must hold; REFUSE, texts it must not
set(home "${DATA_DIR}.home")
set(working_dir "${DATA_DIR}.cwd")
file(REMOVE_RECURSE "${DATA_DIR}" "${DATA_DIR}.target" "${home}" "${working_dir}")
if(FORM STREQUAL "XDG")
  set(DATA_DIR "${home}/.local/share/UndeadWraps/undead-wraps")
  file(MAKE_DIRECTORY "${working_dir}")
endif()
set(save "${DATA_DIR}/ArchiveData_StoreData.json")
file(MAKE_DIRECTORY "${DATA_DIR}")
file(READ "${BASE}" base)
string(STRIP "${base}" base)
set(input "")
if(FORM STREQUAL "EDIT")
  string(REGEX REPLACE "${FROM}" "${TO}" input "${base}")
  if(input STREQUAL base)
    message(FATAL_ERROR "the edit '${FROM}' changes nothing")
  endif()
elseif(FORM STREQUAL "TEXT")
  set(input "${TO}")
elseif(FORM STREQUAL "TRUNCATE")
  string(SUBSTRING "${base}" 0 ${TO} input)
elseif(FORM STREQUAL "BADUTF8")
  string(ASCII 255 bad_byte)
  string(REPLACE "\"describe_1\":\"" "\"describe_1\":\"${bad_byte}" input "${base}")
elseif(FORM STREQUAL "HUGE")
  string(REPEAT "0123456789abcdef" ${TO} long_text)
  string(REPLACE "\"describe_1\":\"" "\"describe_1\":\"${long_text}" input "${base}")
elseif(FORM STREQUAL "MANY")
  string(REPEAT ",{}" ${TO} empties)
  string(REPLACE "}],\"currentCoins\"" "}${empties}],\"currentCoins\"" input "${base}")
elseif(FORM STREQUAL "XDG")
  set(input "${base}")
elseif(FORM STREQUAL "DEEP")
  string(REPEAT "[" ${TO} open)
  string(REPEAT "]" ${TO} close)
  set(input "{\"currentCoins\":5,\"future\":${open}${close}}")
endif()
if(FORM STREQUAL "FIFO")
  execute_process(COMMAND mkfifo "${save}" RESULT_VARIABLE made)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "mkfifo failed")
  endif()
elseif(FORM STREQUAL "FOLDER")
  file(MAKE_DIRECTORY "${save}")
elseif(LINKED)
  set(target "${DATA_DIR}.target/synced_save.json")
  file(WRITE "${target}" "${input}")
  file(CREATE_LINK "${target}" "${save}" SYMBOLIC)
else()
  file(WRITE "${save}" "${input}")
endif()

if(FORM STREQUAL "XDG")
  # Only a window plays the player's own save (any other run plays in a throwaway folder): the
  # game opens in one on an X server of its own, for a moment, and closes. What it left in the
  # folder it found is then the output: the save as it stands and the window's place beside it.
  if(NOT XVFB_RUN)
    message("xvfb-run is missing: the folder a window finds is not checked")
    return()
  endif()
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env --unset=UNDEAD_WRAPS_DATA "HOME=${home}" "XDG_DATA_HOME=${TO}"
            SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "${XVFB_RUN}" -a "${PROGRAM}" --frames 60
    WORKING_DIRECTORY "${working_dir}"
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    RESULT_VARIABLE code
    TIMEOUT 60)
  file(GLOB made_here "${working_dir}/*")
  if(made_here)
    message(FATAL_ERROR "the program made ${made_here} under the working directory")
  endif()
  file(GLOB left_there RELATIVE "${DATA_DIR}" "${DATA_DIR}/*")
  file(READ "${save}" stored)
  set(output "${output}files: ${left_there}\n${stored}\n")
else()
  execute_process(
    # The system's language picks the game's on a run without one chosen: the scripts read the
    # Chinese texts unless they say `lang en`.
    COMMAND "${CMAKE_COMMAND}" -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LANG=zh_CN.UTF-8 LANGUAGE=
            "${PROGRAM}" --headless --data-dir "${DATA_DIR}" --script "${SCRIPT}"
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    RESULT_VARIABLE code
    TIMEOUT 60)
endif()
set(output "${output}${errors}")
string(LENGTH "${output}" shown)
if(shown GREATER 4000)
  string(SUBSTRING "${output}" 0 4000 head)
  message("${head}...")
else()
  message("${output}")
endif()
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the program exited with '${code}'")
endif()

set(kept "${DATA_DIR}/ArchiveData_StoreData.json.bad")
if(KEPT)
  if(NOT EXISTS "${kept}")
    message(FATAL_ERROR "the save was not kept aside")
  endif()
  file(READ "${kept}" kept_text)
  if(NOT kept_text STREQUAL input)
    message(FATAL_ERROR "the copy kept aside is not the save as it was")
  endif()
elseif(EXISTS "${kept}")
  message(FATAL_ERROR "the save was kept aside, but nothing was wrong enough for that")
endif()
if(LINKED)
  if(NOT IS_SYMLINK "${save}")
    message(FATAL_ERROR "the save is no longer a link")
  endif()
  if(IS_SYMLINK "${kept}")
    message(FATAL_ERROR "the copy kept aside is a link, not a copy")
  endif()
  file(READ "${target}" target_text)
  string(FIND "${output}" "${target_text}" at)
  if(target_text STREQUAL "" OR at EQUAL -1)
    message(FATAL_ERROR "the mended save did not reach the link's target")
  endif()
endif()
string(REPLACE "|" ";" wanted "${WANT}")
foreach(line IN LISTS wanted)
  string(FIND "${output}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the output lacks: ${line}")
  endif()
endforeach()
string(REPLACE "|" ";" refused "${REFUSE}")
foreach(line IN LISTS refused)
  string(FIND "${output}" "${line}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the output holds: ${line}")
  endif()
endforeach()
