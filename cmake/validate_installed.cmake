# Runs a desktop's own validator on an installed file (desktop-file-validate on the desktop entry,
# appstreamcli on the AppStream metainfo); where the tool is missing the test says so and counts
# as skipped. Variables: TOOL, PACKAGE (the Debian package that brings it), FILE, and ARGUMENTS
# (comma-separated) put before the file.
find_program(tool_path "${TOOL}")
if(NOT tool_path)
  message("SKIPPED: ${TOOL} is not installed (apt-get install ${PACKAGE}; ./test installs it)")
  return()
endif()
string(REPLACE "," ";" arguments "${ARGUMENTS}")
execute_process(COMMAND "${tool_path}" ${arguments} "${FILE}" OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE code)
message("${output}${errors}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${TOOL} rejects ${FILE}")
endif()
