# Copies SOURCE (the runner) to TARGET, stripped when STRIP names the tool, and from there into the
# kit's directory KIT as "the" + byte 0xFF + "game.dat", keeping its run bit.
file(COPY_FILE ${SOURCE} ${TARGET})
if(STRIP)
  execute_process(COMMAND ${STRIP} ${TARGET} RESULT_VARIABLE stripped)
  if(NOT stripped EQUAL 0)
    message(FATAL_ERROR "cannot strip ${TARGET}")
  endif()
endif()
string(ASCII 255 byte_ff)
file(MAKE_DIRECTORY ${KIT})
file(COPY_FILE ${TARGET} "${KIT}/the${byte_ff}game.dat")
