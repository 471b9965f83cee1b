# Builds for finding faults rather than for playing (scripts/check.sh makes one and runs it):
#   UNDEAD_WRAPS_SANITIZE  every target with AddressSanitizer and UndefinedBehaviorSanitizer; any
#                          report stops the program, so a test that trips one fails.
#   UNDEAD_WRAPS_FUZZ      the same, with coverage for libFuzzer, and the target save_fuzz, which
#                          loads each input as the save file (tools/fuzz/save_fuzz.cpp). Clang only.
option(UNDEAD_WRAPS_SANITIZE "Build with address and undefined-behaviour sanitizers" OFF)
option(UNDEAD_WRAPS_FUZZ "Also build the libFuzzer target save_fuzz (clang only)" OFF)
if(UNDEAD_WRAPS_SANITIZE OR UNDEAD_WRAPS_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(UNDEAD_WRAPS_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "UNDEAD_WRAPS_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
  function(undead_wraps_add_fuzz_target)
    add_executable(save_fuzz ${CMAKE_SOURCE_DIR}/tools/fuzz/save_fuzz.cpp)
    target_link_libraries(save_fuzz PRIVATE game)
    target_link_options(save_fuzz PRIVATE -fsanitize=fuzzer)
    target_compile_definitions(save_fuzz PRIVATE UNDEAD_WRAPS_CATALOGUE_CSV="${CMAKE_SOURCE_DIR}/content/catalogue/store_items.csv")
  endfunction()
  # The game's targets exist only once the whole tree has been read.
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL undead_wraps_add_fuzz_target)
endif()
