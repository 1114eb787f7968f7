# The target `example` assembles a playable game folder. It only adds and replaces files, so saved games stay.
set(EXAMPLE_GAME ${PROJECT_BINARY_DIR}/example)

# CP932 is the form of Shift_JIS that leaves '\' and '~' as they are.
add_custom_target(example
  COMMAND ${CMAKE_COMMAND} -E copy_directory assets ${EXAMPLE_GAME}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TARVELLINE_FONT} ${EXAMPLE_GAME}/default.ttf
  COMMAND iconv -f UTF-8 -t CP932 story.txt > ${EXAMPLE_GAME}/0.txt
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/example
  COMMENT "Assembling the example game")
