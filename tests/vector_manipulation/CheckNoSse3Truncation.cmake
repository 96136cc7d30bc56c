# The library must run on x87 processors without SSE3: its code may not use
# fisttp, the truncating integer store that SSE3 brought.
execute_process(COMMAND ${OBJDUMP} -d ${LIBRARY} OUTPUT_VARIABLE disassembly RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} could not disassemble ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]*fisttp[^\n]*" uses "${disassembly}")
if(uses)
  list(JOIN uses "\n" listed)
  message(FATAL_ERROR "fisttp in ${LIBRARY}:\n${listed}")
endif()
