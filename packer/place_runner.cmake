# Copies SOURCE (the runner) into DIRECTORY as "the" + byte 0xFF + "game.dat", keeping its run bit.
string(ASCII 255 byte_ff)
file(MAKE_DIRECTORY ${DIRECTORY})
file(COPY_FILE ${SOURCE} "${DIRECTORY}/the${byte_ff}game.dat")
