# cmake --install: the library, korva.h, a CMake package (find_package(korva),
# target korva::korva) and a pkg-config file.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS korva EXPORT korvaTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${PROJECT_SOURCE_DIR}/include/korva.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

set(KORVA_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/korva)
install(EXPORT korvaTargets NAMESPACE korva:: DESTINATION ${KORVA_CMAKE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/korvaConfig.cmake.in
  ${PROJECT_BINARY_DIR}/korvaConfig.cmake INSTALL_DESTINATION ${KORVA_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/korvaConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/korvaConfig.cmake ${PROJECT_BINARY_DIR}/korvaConfigVersion.cmake
  DESTINATION ${KORVA_CMAKE_DIR})

if(WIN32)
  set(KORVA_PC_LIB KORVA)
else()
  set(KORVA_PC_LIB korva)
endif()
# Relocatable: the prefix is found from where the .pc file lies.
file(RELATIVE_PATH KORVA_PC_TO_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
configure_file(${PROJECT_SOURCE_DIR}/cmake/korva.pc.in ${PROJECT_BINARY_DIR}/korva.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/korva.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
