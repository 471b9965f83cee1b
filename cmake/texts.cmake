# The text tables: content/text/<language>.po, one per language, Chinese (zh) first. Every text the
# game shows is a tr("place", "中文") call in the code or a description of the store catalogue;
# xgettext finds the calls, tools/text/texts.py adds the catalogue's descriptions, and each table
# must give every one of them its words: msgfmt --check validates each table (and counts it), and
# a text a table lacks, a guess not yet checked (fuzzy), a text no longer shown or words that lose
# a "{place}" stop the build, naming the table and the text. The tables are compiled in as
# <build>/generated/content/text/texts.inc. scripts/update_texts.sh brings the tables up to the code.
find_program(XGETTEXT xgettext)
find_program(MSGFMT msgfmt)
find_program(UNDEAD_WRAPS_PYTHON NAMES python3 REQUIRED)
if(NOT XGETTEXT OR NOT MSGFMT)
  message(FATAL_ERROR "gettext, which checks and builds the text tables, is missing: apt-get install gettext")
endif()

# The first table is the language shown until one is chosen.
set(UNDEAD_WRAPS_LANGUAGES zh en)
set(text_tables)
foreach(language IN LISTS UNDEAD_WRAPS_LANGUAGES)
  list(APPEND text_tables ${CMAKE_SOURCE_DIR}/content/text/${language}.po)
endforeach()

file(GLOB_RECURSE text_code CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
  ${CMAKE_SOURCE_DIR}/content/*.cpp ${CMAKE_SOURCE_DIR}/content/*.h
  ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/game/*.h
  ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/app/*.h)
list(SORT text_code)
set(text_dir ${CMAKE_BINARY_DIR}/generated/texts)
set(text_template ${text_dir}/undead-wraps.pot)
# The store shows its descriptions under this place (`UIStroeButton::description_context`).
set(catalogue_description_context "store: item description")
add_custom_command(OUTPUT ${text_template}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${text_dir}
  COMMAND ${XGETTEXT} --from-code=UTF-8 --language=C++ --keyword= --keyword=tr:1c,2 --no-wrap --sort-by-file
          --output=${text_dir}/code.pot ${text_code}
  COMMAND ${UNDEAD_WRAPS_PYTHON} ${CMAKE_SOURCE_DIR}/tools/text/texts.py template ${text_template} ${text_dir}/code.pot
          content/catalogue/store_items.csv ${catalogue_description_context}
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  DEPENDS ${text_code} ${CMAKE_SOURCE_DIR}/content/catalogue/store_items.csv ${CMAKE_SOURCE_DIR}/tools/text/texts.py
  COMMENT "Finding every text the game shows"
  VERBATIM)

set(text_checks)
foreach(table IN LISTS text_tables)
  list(APPEND text_checks COMMAND ${MSGFMT} --check --statistics --output-file=/dev/null ${table})
endforeach()
set(text_inc ${CMAKE_BINARY_DIR}/generated/content/text/texts.inc)
add_custom_command(OUTPUT ${text_inc}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated/content/text
  ${text_checks}
  COMMAND ${UNDEAD_WRAPS_PYTHON} ${CMAKE_SOURCE_DIR}/tools/text/texts.py compile ${text_template} ${text_inc} ${text_tables}
  DEPENDS ${text_template} ${text_tables} ${CMAKE_SOURCE_DIR}/tools/text/texts.py
  COMMENT "Checking and compiling the text tables"
  VERBATIM)
add_custom_target(texts DEPENDS ${text_inc})
add_dependencies(content texts)
target_include_directories(content PRIVATE ${CMAKE_BINARY_DIR}/generated)
