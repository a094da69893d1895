# Installs the demo application folder into the installation prefix. The
# folder's data files (the offer, the parameter file, shipped keys and
# catalogues) become the user's once installed: an install never replaces one
# that is already there, under any case of its name, since the programs find
# their files regardless of case. Pictures and documents belong to the
# installation and are replaced, as the executables are.
# Expects KALVEX_DEMO_DIR.
set(prefix "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
file(GLOB_RECURSE demo_files RELATIVE "${KALVEX_DEMO_DIR}" "${KALVEX_DEMO_DIR}/*")
foreach(relative IN LISTS demo_files)
  get_filename_component(folder "${relative}" DIRECTORY)
  get_filename_component(name "${relative}" NAME)
  string(TOLOWER "${name}" lower)
  set(present FALSE)
  if(NOT lower MATCHES "\\.(bmp|ico|doc)$")
    file(GLOB existing "${prefix}/${folder}/*")
    foreach(path IN LISTS existing)
      get_filename_component(other "${path}" NAME)
      string(TOLOWER "${other}" other)
      if(other STREQUAL lower)
        set(present TRUE)
      endif()
    endforeach()
  endif()
  if(present)
    message(STATUS "Keeping: ${prefix}/${relative}")
  else()
    file(INSTALL DESTINATION "${prefix}/${folder}" TYPE FILE FILES "${KALVEX_DEMO_DIR}/${relative}")
  endif()
endforeach()
