# The store catalogue, imported at build time: content/catalogue/store_items.csv is checked the
# way the game reads it (a catalogue that would import with a warning, without items or without
# the always-owned equipment fails the build, naming the file and line) and compiled in as
# <build>/generated/content/catalogue/store_items.inc.
add_executable(catalogue_import ${CMAKE_SOURCE_DIR}/tools/catalogue/main.cpp)
target_link_libraries(catalogue_import PRIVATE game)

set(catalogue_csv ${CMAKE_SOURCE_DIR}/content/catalogue/store_items.csv)
set(catalogue_inc ${CMAKE_BINARY_DIR}/generated/content/catalogue/store_items.inc)
add_custom_command(OUTPUT ${catalogue_inc}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated/content/catalogue
  COMMAND catalogue_import ${catalogue_csv} ${catalogue_inc}
  DEPENDS ${catalogue_csv} catalogue_import
  COMMENT "Importing the store catalogue"
  VERBATIM)
add_custom_target(catalogue DEPENDS ${catalogue_inc})
add_dependencies(content catalogue)
target_include_directories(content PRIVATE ${CMAKE_BINARY_DIR}/generated)
