# Version resources of the delivered files. The version is the project's
# (project() in the top-level CMakeLists.txt), the one place it is set;
# the setup program reads it back from tondeo.exe.
set(QEL_COMPANY "Quellan Entertainment BV")
set(QEL_PRODUCT "Tondeo")

# qel_version_resource(<target> <file description>): gives the executable
# or DLL of <target> a version resource with the company, the product, the
# description, the version and its file name.
function(qel_version_resource target description)
  set(QEL_TARGET ${target})
  set(QEL_FILE_DESCRIPTION ${description})
  set(version ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR} ${PROJECT_VERSION_PATCH} ${PROJECT_VERSION_TWEAK})
  list(APPEND version 0 0 0 0)
  list(SUBLIST version 0 4 version)
  list(JOIN version "," QEL_VERSION_COMMAS)
  set(QEL_VERSION ${PROJECT_VERSION})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set(QEL_FILE_TYPE VFT_APP)
  else()
    set(QEL_FILE_TYPE VFT_DLL)
  endif()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/version.rc.in ${rc}.in @ONLY)
  # The file name is known once the target's properties are final.
  file(GENERATE OUTPUT ${rc} INPUT ${rc}.in)
  target_sources(${target} PRIVATE ${rc})
endfunction()
