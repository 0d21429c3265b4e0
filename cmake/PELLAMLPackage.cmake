# Installation of PELLAML for other programs: its public headers and shared
# library, and the two ways another build finds them, a pkg-config file
# (lib/pkgconfig/PELLAML.pc) and a CMake package (lib/cmake/PELLAML, giving
# the imported target PELLAML::PELLAML). The libraries PELLAML needs at run
# time (the platform layer and the outside libraries) are installed by their
# own folders into the same lib/, where the library's run path finds them.
# Both package files locate the prefix from where they are installed, so
# `cmake --install <build> --prefix <dir>` works for any <dir>.

include(CMakePackageConfigHelpers)

set(PELLAML_CMAKE_DIR lib/cmake/PELLAML)

install(FILES ${PROJECT_SOURCE_DIR}/IO/PELLAML.h ${PROJECT_SOURCE_DIR}/IO/PELLAMREC.h
              ${PROJECT_SOURCE_DIR}/IO/OVRREC.h
        DESTINATION include)
install(TARGETS PELLAML EXPORT PELLAMLTargets LIBRARY DESTINATION lib)
install(EXPORT PELLAMLTargets NAMESPACE PELLAML:: DESTINATION ${PELLAML_CMAKE_DIR})

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/PELLAMLConfig.cmake.in
                              ${CMAKE_BINARY_DIR}/package/PELLAMLConfig.cmake
                              INSTALL_DESTINATION ${PELLAML_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/PELLAMLConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
configure_file(${CMAKE_CURRENT_LIST_DIR}/PELLAML.pc.in ${CMAKE_BINARY_DIR}/package/PELLAML.pc @ONLY)

install(FILES ${CMAKE_BINARY_DIR}/package/PELLAMLConfig.cmake
              ${CMAKE_BINARY_DIR}/package/PELLAMLConfigVersion.cmake
        DESTINATION ${PELLAML_CMAKE_DIR})
install(FILES ${CMAKE_BINARY_DIR}/package/PELLAML.pc DESTINATION lib/pkgconfig)
