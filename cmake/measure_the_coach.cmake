# The first day's coach measured: from a new game, on seeds 1 to 5, a newcomer who does only what
# the guide's hand shows (the scenario command follow_guide) plays day 1, and so does the
# autoplayer. The newcomer must serve at least 80 % of the customers who came, and take at least
# 60 % of the autoplayer's takings on the same seed.
# Variables: PROGRAM, DATA_DIR.
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")

# Runs the program with `arguments`; the day line that matches `prefix` comes back in the
# variables arrived, served and takings of the caller.
function(day_line prefix)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "${PROGRAM}" --headless ${ARGN}
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${ARGN} exited with ${code}:\n${output}${errors}")
  endif()
  # CMake lists split at ";", so the day line's semicolon is set aside first.
  string(REPLACE ";" "," output "${output}")
  if(NOT output MATCHES "${prefix}day 1: ([0-9]+) customers arrived, ([0-9]+) served, [0-9]+ angry, takings ([0-9]+)")
    message(FATAL_ERROR "no day line in what ${ARGN} printed:\n${output}${errors}")
  endif()
  set(arrived ${CMAKE_MATCH_1} PARENT_SCOPE)
  set(served ${CMAKE_MATCH_2} PARENT_SCOPE)
  set(takings ${CMAKE_MATCH_3} PARENT_SCOPE)
endfunction()

set(failed "")
foreach(seed RANGE 1 5)
  day_line("" --autoplay --days 1 --seed ${seed} --data-dir "${DATA_DIR}/autoplay_${seed}")
  set(autoplay_takings ${takings})
  set(autoplay_served "${served} of ${arrived}")

  set(script "${DATA_DIR}/newcomer_${seed}.scn")
  file(WRITE "${script}" "seed ${seed}\nfresh\nscene game_play\nfollow_guide\n")
  day_line("follow_guide: " --data-dir "${DATA_DIR}/newcomer_${seed}" --script "${script}")

  message("seed ${seed}: the newcomer served ${served} of ${arrived} and took ${takings}, "
          "the autoplayer served ${autoplay_served} and took ${autoplay_takings}")
  math(EXPR served_x5 "${served} * 5")
  math(EXPR arrived_x4 "${arrived} * 4")
  math(EXPR takings_x5 "${takings} * 5")
  math(EXPR autoplay_x3 "${autoplay_takings} * 3")
  if(served_x5 LESS arrived_x4)
    string(APPEND failed "seed ${seed}: served ${served} of ${arrived}, under 80 %\n")
  endif()
  if(takings_x5 LESS autoplay_x3)
    string(APPEND failed "seed ${seed}: took ${takings}, under 60 % of the autoplayer's ${autoplay_takings}\n")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "${failed}")
endif()
