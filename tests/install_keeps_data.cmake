# Installs the suite twice into one folder, the user's changes between the
# two: the second install must keep the user's data files and replace the
# executables. Expects BUILD_DIR.
set(prefix "${BUILD_DIR}/install-keeps-data")
file(REMOVE_RECURSE "${prefix}")
function(install_suite)
  execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}"
                  RESULT_VARIABLE failed OUTPUT_QUIET)
  if(failed)
    message(FATAL_ERROR "the install failed")
  endif()
endfunction()

install_suite()
foreach(name kalvex.txt azonosito.txt kalvex.dat launcher kalvex)
  if(NOT EXISTS "${prefix}/${name}")
    message(FATAL_ERROR "a first install leaves out ${name}")
  endif()
endforeach()
# the user records an offer (the identifier file under another case), and
# an executable and a picture are damaged
file(WRITE "${prefix}/kalvex.txt" "recorded\r\n")
file(RENAME "${prefix}/azonosito.txt" "${prefix}/AZONOSITO.TXT")
file(WRITE "${prefix}/AZONOSITO.TXT" "001 04711\r\n")
file(WRITE "${prefix}/launcher" "broken")
file(WRITE "${prefix}/XX.BMP" "broken")

install_suite()
file(READ "${prefix}/kalvex.txt" odds)
if(NOT odds MATCHES "^recorded")
  message(FATAL_ERROR "a second install replaced the recorded kalvex.txt")
endif()
if(EXISTS "${prefix}/azonosito.txt")
  message(FATAL_ERROR "a second install put a demo azonosito.txt beside the user's AZONOSITO.TXT")
endif()
file(SIZE "${prefix}/launcher" size)
if(size LESS 100)
  message(FATAL_ERROR "a second install kept a damaged executable")
endif()
file(SIZE "${prefix}/XX.BMP" size)
if(size LESS 100)
  message(FATAL_ERROR "a second install kept a damaged picture")
endif()
file(REMOVE_RECURSE "${prefix}")
