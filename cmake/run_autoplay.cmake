# Three days played by the autoplayer through the menu, the kitchen, the store and the next-day
# button: the printed lines must add up (takings in, purchases out), and the save file must agree.
# Variables: PROGRAM, DATA_DIR, INITIAL_COINS.
file(REMOVE_RECURSE "${DATA_DIR}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
          "${PROGRAM}" --headless --autoplay --days 3 --data-dir "${DATA_DIR}" --seed 1
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  RESULT_VARIABLE code)
message("${output}${errors}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the autoplayer exited with ${code}")
endif()

# CMake lists split at ";", so the day lines' semicolon is set aside first.
string(REPLACE ";" "," output "${output}")
set(balance ${INITIAL_COINS})
set(day 0)
string(REGEX MATCHALL "day [0-9]+: [0-9]+ customers arrived, [0-9]+ served, [0-9]+ angry, takings [0-9]+, balance [0-9]+[^\n]*"
       lines "${output}")
list(LENGTH lines count)
if(NOT count EQUAL 3)
  message(FATAL_ERROR "expected 3 day lines, got ${count}")
endif()
foreach(line IN LISTS lines)
  math(EXPR day "${day} + 1")
  string(REGEX MATCH "day ([0-9]+): ([0-9]+) customers arrived, ([0-9]+) served, ([0-9]+) angry, takings ([0-9]+), balance ([0-9]+)"
         parts "${line}")
  if(NOT CMAKE_MATCH_1 EQUAL day)
    message(FATAL_ERROR "line for day ${CMAKE_MATCH_1} where day ${day} was due")
  endif()
  set(arrived ${CMAKE_MATCH_2})
  set(served ${CMAKE_MATCH_3})
  math(EXPR balance "${balance} + ${CMAKE_MATCH_5}")
  if(NOT CMAKE_MATCH_6 EQUAL balance)
    message(FATAL_ERROR "day ${day}: the balance ${CMAKE_MATCH_6} is not the last one plus the takings (${balance})")
  endif()
  # What the store visit after the day bought comes off the balance before the next day.
  string(REGEX MATCHALL "for [0-9]+" prices "${line}")
  foreach(price IN LISTS prices)
    string(REGEX MATCH "[0-9]+" price "${price}")
    math(EXPR balance "${balance} - ${price}")
  endforeach()
  if(day EQUAL 1)
    math(EXPR half "${arrived} / 2")
    if(NOT served GREATER half)
      message(FATAL_ERROR "day 1: served ${served} of ${arrived} customers, not most")
    endif()
  endif()
endforeach()

file(READ "${DATA_DIR}/ArchiveData_StoreData.json" save)
if(NOT save MATCHES "\"currentCoins\":${balance},\"cur_day\":4,")
  message(FATAL_ERROR "the save file does not hold day 4 and the balance ${balance}: ${save}")
endif()
