# Puts the linked runner (one JavaScript file with the WebAssembly inside) into the page at its
# marker. Nothing in the runner may end the script element early.
file(READ ${PAGE} page)
file(READ ${RUNNER} runner)
string(FIND "${runner}" "</script" early)
if(NOT early EQUAL -1)
  message(FATAL_ERROR "${RUNNER} holds </script and cannot go into the page as it is")
endif()
string(FIND "${page}" "/*ZEB-RUNNER*/" marker)
if(marker EQUAL -1)
  message(FATAL_ERROR "${PAGE} lacks the runner's marker")
endif()
string(REPLACE "/*ZEB-RUNNER*/" "${runner}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
