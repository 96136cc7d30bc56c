# The library must run on x87 processors without SSE3: its code may not use
# fisttp, the truncating integer store that SSE3 brought.
execute_process(COMMAND ${OBJDUMP} -d ${LIBRARY} OUTPUT_VARIABLE disassembly RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} could not disassemble ${LIBRARY}")
endif()
# A PE file keeps its constructor and destructor lists at the end of .text:
# addresses, not code, which objdump decodes all the same (an address can
# read as fisttp). Their blocks run up to the next blank line.
string(REGEX REPLACE "<(__CTOR_LIST__|__DTOR_LIST__|\\.ctors[^>]*|\\.dtors[^>]*)>:\n[^\n]*(\n[^\n]+)*"
       "" code "${disassembly}")
string(REGEX MATCHALL "[^\n]*fisttp[^\n]*" uses "${code}")
if(uses)
  list(JOIN uses "\n" listed)
  message(FATAL_ERROR "fisttp in ${LIBRARY}:\n${listed}")
endif()
