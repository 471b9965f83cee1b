# cmake -DINPUT=<etc1 file> -DOUTPUT=<.cpp> -DBYTES=<size> -P embed_logo.cmake
# Writes the compressed logo as the byte table of game/platform/built_in_logo.h. A file of any
# other size than the table's fails the build rather than building a wrong picture in.
file(SIZE ${INPUT} size)
if(NOT size EQUAL BYTES)
  message(FATAL_ERROR "${INPUT} is ${size} bytes; the built-in logo is ${BYTES} (128 x 64 pixels of ETC1)")
endif()
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
set(lines "")
# Sixteen bytes (32 hex digits) a line.
foreach(offset RANGE 0 ${digits} 32)
  string(SUBSTRING "${hex}" ${offset} 32 line)
  if(line)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1, " line "${line}")
    string(STRIP "${line}" line)
    string(APPEND lines "    ${line}\n")
  endif()
endforeach()
get_filename_component(input_name ${INPUT} NAME)
file(WRITE ${OUTPUT}
  "// Made at build time from ${input_name} by cmake/embed_logo.cmake; not to be edited.\n"
  "#include \"game/platform/built_in_logo.h\"\n\n"
  "const std::array<std::uint8_t, built_in_logo::kBytes> built_in_logo::kEtc1 = {\n${lines}};\n")
