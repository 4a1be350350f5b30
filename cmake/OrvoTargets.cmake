# The project's build conventions, set per target so that nothing reaches
# GoogleTest or any other third-party target.
#
# orvo_target_conventions(<target>)
#   Warnings (-Wall -Wextra, and -Werror with ORVO_WERROR) and, on Windows, the
#   Win32 API definitions (wide-character API, lean headers, no min/max macros,
#   Windows 10). Used by every target of the project: libraries, programs,
#   tests and benchmarks.
#
# orvo_library(<target> [EXPORT])
#   Makes an existing library target one of the project's libraries: the
#   conventions above, the alias orvo::<name> (the target's name without its
#   orvo_ prefix), and its include/ folder as public headers. With EXPORT the
#   library and its headers are installed (when ORVO_INSTALL is on) and join
#   the orvo CMake package, in which it is again called orvo::<name>.
include_guard(GLOBAL)
include(GNUInstallDirs)

set(ORVO_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/orvo)

function(orvo_target_conventions target)
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${ORVO_WERROR}>:-Werror>)
  if(WIN32)
    target_compile_definitions(${target} PRIVATE
      UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00 WINVER=0x0A00)
  endif()
endfunction()

function(orvo_library target)
  cmake_parse_arguments(ARG "EXPORT" "" "" ${ARGN})
  string(REGEX REPLACE "^orvo_" "" name ${target})
  add_library(orvo::${name} ALIAS ${target})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
  orvo_target_conventions(${target})

  set(headers ${CMAKE_CURRENT_SOURCE_DIR}/include)
  if(IS_DIRECTORY ${headers})
    target_include_directories(${target} PUBLIC
      $<BUILD_INTERFACE:${headers}> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  endif()

  if(ARG_EXPORT AND ORVO_INSTALL)
    install(TARGETS ${target} EXPORT orvo_targets COMPONENT development
      ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
      LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
      RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    if(IS_DIRECTORY ${headers})
      install(DIRECTORY ${headers}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development)
    endif()
  endif()
endfunction()

# The package files: call once, after every exported library has been added.
function(orvo_install_package)
  include(CMakePackageConfigHelpers)
  install(EXPORT orvo_targets NAMESPACE orvo:: FILE orvoTargets.cmake
    DESTINATION ${ORVO_INSTALL_CMAKEDIR} COMPONENT development)
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/orvoConfig.cmake.in
    ${PROJECT_BINARY_DIR}/orvoConfig.cmake INSTALL_DESTINATION ${ORVO_INSTALL_CMAKEDIR})
  # Before 1.0 a minor version may break the interface.
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/orvoConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/orvoConfig.cmake ${PROJECT_BINARY_DIR}/orvoConfigVersion.cmake
    DESTINATION ${ORVO_INSTALL_CMAKEDIR} COMPONENT development)
endfunction()

# The calling folder's checks, those it has: tests/ and benchmarks/ when
# ORVO_BUILD_TESTS is on, fuzz/ as well in the fuzz preset.
function(orvo_add_checks)
  if(NOT ORVO_BUILD_TESTS)
    return()
  endif()
  set(folders tests benchmarks)
  if(ORVO_FUZZ)
    list(APPEND folders fuzz)
  endif()
  foreach(folder IN LISTS folders)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
      add_subdirectory(${folder})
    endif()
  endforeach()
endfunction()
