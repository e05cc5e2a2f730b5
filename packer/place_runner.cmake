# Copies SOURCE (the runner) to TARGET, stripped when STRIP names the tool, and from there into the
# kit directories KITS as "the" + byte 0xFF + "game.dat", keeping its run bit.
file(COPY_FILE ${SOURCE} ${TARGET})
if(STRIP)
  execute_process(COMMAND ${STRIP} ${TARGET} RESULT_VARIABLE stripped)
  if(NOT stripped EQUAL 0)
    message(FATAL_ERROR "cannot strip ${TARGET}")
  endif()
endif()
string(ASCII 255 byte_ff)
foreach(kit ${KITS})
  file(MAKE_DIRECTORY ${kit})
  file(COPY_FILE ${TARGET} "${kit}/the${byte_ff}game.dat")
endforeach()
