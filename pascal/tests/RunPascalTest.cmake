# Builds korvatest.pas with fpc against the library in LIBRARY_DIR (found
# there at run time through the program's rpath) and runs it.
find_program(FPC fpc)
if(NOT FPC)
  message(FATAL_ERROR "fpc not found: install Free Pascal (Debian: fp-compiler)")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${FPC} -vew -Sew -Fu${SOURCE_DIR} -FU${WORK_DIR} -FE${WORK_DIR}
                        -Fl${LIBRARY_DIR} -k-rpath=${LIBRARY_DIR} ${SOURCE_DIR}/tests/korvatest.pas
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "fpc failed to build korvatest.pas")
endif()
execute_process(COMMAND ${WORK_DIR}/korvatest RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "korvatest failed (${status})")
endif()
