# The logo built into the program (the menu's maker's mark, game/platform/logn.h): its art drawn
# at 128 x 64, compressed to ETC1 with etc1tool (Debian's etc1tool), and compiled into the game as
# a byte table (<build>/generated/game/platform/built_in_logo.cpp). The picture it was made from
# stays in <build>/logo/ for the tests, which check the logo against it.
# A cross build runs these host tools as they are: nothing here is compiled for the target.
find_program(ETC1TOOL etc1tool)
if(NOT ETC1TOOL)
  message(FATAL_ERROR "etc1tool, which compresses the built-in logo, is missing: apt-get install etc1tool")
endif()

set(UNDEAD_WRAPS_LOGO_PNG ${CMAKE_BINARY_DIR}/logo/maker_mark.png)
set(logo_etc1 ${CMAKE_BINARY_DIR}/logo/maker_mark.etc1)
set(logo_source ${CMAKE_BINARY_DIR}/generated/game/platform/built_in_logo.cpp)
undead_wraps_svg_inputs(${UNDEAD_WRAPS_LOGO_ART} logo_inputs)
add_custom_command(OUTPUT ${UNDEAD_WRAPS_LOGO_PNG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/logo
  COMMAND ${RSVG_CONVERT} --width=128 --height=64 --output=${UNDEAD_WRAPS_LOGO_PNG} ${UNDEAD_WRAPS_LOGO_ART}
  DEPENDS ${logo_inputs}
  COMMENT "Drawing the built-in logo"
  VERBATIM)
add_custom_command(OUTPUT ${logo_etc1}
  COMMAND ${ETC1TOOL} ${UNDEAD_WRAPS_LOGO_PNG} --encodeNoHeader -o ${logo_etc1}
  DEPENDS ${UNDEAD_WRAPS_LOGO_PNG}
  COMMENT "Compressing the built-in logo to ETC1"
  VERBATIM)
add_custom_command(OUTPUT ${logo_source}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${logo_etc1} -DOUTPUT=${logo_source} -DBYTES=4096
          -P ${CMAKE_SOURCE_DIR}/cmake/embed_logo.cmake
  DEPENDS ${logo_etc1} ${CMAKE_SOURCE_DIR}/cmake/embed_logo.cmake
  COMMENT "Building the logo into the game"
  VERBATIM)
target_sources(game PRIVATE ${logo_source})
