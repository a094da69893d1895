# What keeps a clean build and test run small enough for a two-core CI
# machine. Each folder's CMakeLists only names its libraries, programs, tests
# and benchmarks; the costs they share are settled here once, after every
# folder has been read (kalvex_finish_targets, called last):
#  - The tests of one program (or one floor) are one executable. A test
#    binary of the folder's CMakeLists (kalvex_add_test) is an object library
#    of that name; the executable test_<program> links every one of its
#    program, so the Qt and test libraries are linked and the tests listed
#    once per program, not once per binary. Every test keeps its name in
#    ctest and still runs in a process of its own.
#  - The sources of one test binary are compiled as one source (a unity
#    build), so the Qt, GoogleTest and window headers they share are parsed
#    once for all of them; a library's sources eight at a time.
#  - Precompiled headers (KALVEX_PCH): the QtCore, GoogleTest and standard
#    headers are parsed once for the plain libraries and once for the tests,
#    not once per source.
#  - A target none of whose sources declares a Q_OBJECT gets no moc step.
#  - lld links where it is installed (KALVEX_FAST_LINKER).

option(KALVEX_PCH "Precompile the Qt, GoogleTest and standard headers" ON)
option(KALVEX_FAST_LINKER "Link with lld where it is installed" ON)

if(KALVEX_FAST_LINKER)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=lld" KALVEX_HAVE_LLD)
  if(KALVEX_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# The headers of each kind of target: only headers that nearly every source
# of the kind includes anyway, so a source that forgets one of its includes
# still fails in a build without them (-DKALVEX_PCH=OFF). A widget source
# gains nothing measurable from a precompiled header here (loading the
# larger header costs what parsing Qt's widget headers saves), so windows
# have none.
set(_kalvex_pch_core
  <algorithm> <array> <cmath> <cstdint> <functional> <optional> <span> <vector>
  <QByteArray> <QDir> <QFile> <QFileInfo> <QString> <QStringList> <QStringView>)
set(_kalvex_pch_tests ${_kalvex_pch_core}
  <QApplication> <QCheckBox> <QDialog> <QLabel> <QPainter> <QPushButton> <QRadioButton> <QWidget>
  <QTemporaryDir> <gtest/gtest.h>)

# One target per kind builds the precompiled header; the others reuse it.
# Their compile definitions are those of their kind (the Qt modules' macros),
# so a reusing target compiles with the header's own settings.
function(_kalvex_pch_target name)
  set(anchor ${CMAKE_BINARY_DIR}/${name}.cpp)
  if(NOT EXISTS ${anchor})
    file(WRITE ${anchor} "// the precompiled header's own source\n")
  endif()
  add_library(${name} OBJECT ${anchor})
  target_link_libraries(${name} PRIVATE ${ARGN})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  _kalvex_same_test_macros(${name})
endfunction()

# QtTest gives every target the folders of its own sources and build as
# macros (for QFINDTESTDATA, which no test uses); they would differ from the
# precompiled header's and make it unusable, so the tests have neither.
function(_kalvex_same_test_macros target)
  target_compile_options(${target} PRIVATE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
endfunction()

# kalvex_add_test(name SOURCES ... LIBS ...): the tests of one binary, which
# kalvex_finish_targets links into its program's test executable.
function(kalvex_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT KALVEX_TESTS)
    return()
  endif()
  add_library(${name} OBJECT ${T_SOURCES})
  target_link_libraries(${name} PUBLIC ${T_LIBS} kalvex_testsupport GTest::gtest GTest::gmock)
  # the program's folder: kalvex/core is kalvex, guided/guidegen is guidegen
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" ";" parts "${folder}")
  list(GET parts 0 suite)
  list(LENGTH parts depth)
  if(depth GREATER 1 AND suite MATCHES "^(guided|keytransform)$")
    list(GET parts 1 suite)
  endif()
  set_property(GLOBAL APPEND PROPERTY KALVEX_TEST_SUITES ${suite})
  set_property(GLOBAL APPEND PROPERTY KALVEX_TEST_SUITE_${suite} ${name})
  set_property(GLOBAL APPEND PROPERTY KALVEX_TEST_PARTS ${name})
endfunction()

function(_kalvex_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _kalvex_collect_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Whether the target links, directly or through the project's libraries, to
# one of the given targets.
function(_kalvex_links_to target out)
  set(seen)
  set(queue ${target})
  set(found FALSE)
  while(queue AND NOT found)
    list(POP_FRONT queue current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    if(current IN_LIST ARGN)
      set(found TRUE)
      break()
    endif()
    get_target_property(imported ${current} IMPORTED)
    if(imported)
      continue()
    endif()
    get_target_property(libs ${current} LINK_LIBRARIES)
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    foreach(lib IN LISTS libs interface)
      if(lib AND TARGET ${lib})
        list(APPEND queue ${lib})
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Whether a source of the target, or the header beside one, needs moc.
function(_kalvex_needs_moc target out)
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  set(files)
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<")
      set(${out} TRUE PARENT_SCOPE)  # a generated list: keep moc
      return()
    endif()
    if(NOT IS_ABSOLUTE ${source})
      set(source ${dir}/${source})
    endif()
    list(APPEND files ${source})
    if(source MATCHES "\\.cpp$")
      string(REGEX REPLACE "\\.cpp$" ".h" header ${source})
      list(APPEND files ${header})
    endif()
  endforeach()
  foreach(file IN LISTS files)
    if(EXISTS ${file})
      file(STRINGS ${file} hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
      if(hits)
        set(${out} TRUE PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

function(kalvex_finish_targets)
  _kalvex_collect_targets(${PROJECT_SOURCE_DIR} targets)
  get_property(test_parts GLOBAL PROPERTY KALVEX_TEST_PARTS)

  if(KALVEX_PCH)
    _kalvex_pch_target(kalvex_pch_core Qt6::Core)
    target_precompile_headers(kalvex_pch_core PRIVATE ${_kalvex_pch_core})
    if(KALVEX_TESTS)
      _kalvex_pch_target(kalvex_pch_tests Qt6::Widgets Qt6::Gui Qt6::PrintSupport Qt6::Test GTest::gtest GTest::gmock)
      target_precompile_headers(kalvex_pch_tests PRIVATE ${_kalvex_pch_tests})
    endif()
  endif()

  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    _kalvex_needs_moc(${target} moc)
    if(NOT moc)
      set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    endif()
    if(NOT KALVEX_PCH)
      continue()
    endif()
    if(target IN_LIST test_parts)
      _kalvex_same_test_macros(${target})
      target_precompile_headers(${target} REUSE_FROM kalvex_pch_tests)
      continue()
    endif()
    _kalvex_links_to(${target} widgets kalvex_platform Qt6::Widgets)
    if(widgets)
      continue()
    endif()
    _kalvex_links_to(${target} core kalvex_common Qt6::Core)
    if(core)
      target_precompile_headers(${target} REUSE_FROM kalvex_pch_core)
    endif()
  endforeach()

  # The sources of one test binary are compiled as one: they shared an
  # executable before, so no two define the same outside name, and the
  # headers they share are parsed once. A fixture in a source's anonymous
  # namespace is then one of an included file, which GCC would warn of as
  # if a header held it.
  # A source whose helpers share a name with another's of the same binary
  # (the same printer, rows of the same arguments, the same tables) is
  # compiled alone.
  set(alone
    guided/doublechance/tests/double_chance_key_test.cpp
    kalvex/engine/tests/scheme_window_test.cpp
    poolkeys/tests/pool_exchange_test.cpp
    slipprint/tests/listing_odds_range_test.cpp
    slipprint/tests/slipprint_window_rows_test.cpp
    slipprint/tests/slipprint_window_test.cpp)
  foreach(part IN LISTS test_parts)
    set_target_properties(${part} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
    target_compile_options(${part} PRIVATE -Wno-subobject-linkage)
    get_target_property(dir ${part} SOURCE_DIR)
    get_target_property(sources ${part} SOURCES)
    foreach(source IN LISTS sources)
      file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${dir}/${source})
      if(path IN_LIST alone)
        set_source_files_properties(${dir}/${source} TARGET_DIRECTORY ${part} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endforeach()

  # The sources of one library are compiled a few at a time as one, for the
  # same reason. A source whose file-local helpers share a name with another
  # source's of its library is compiled alone.
  set(alone_in_library
    common/numbers.cpp
    generators/combinations.cpp
    kalvex/random/random_base_key.cpp
    platform/clipboard.cpp
    platform/process.cpp
    poolkeys/partial_pool_key_file.cpp
    # the main of every test binary but the screen tests, which have their own
    tests/support/test_main.cpp)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "STATIC_LIBRARY" OR target IN_LIST test_parts)
      continue()
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
      if(source MATCHES "^\\$<")
        continue()
      endif()
      file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${dir}/${source})
      if(path IN_LIST alone_in_library)
        set_source_files_properties(${dir}/${source} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endforeach()

  if(NOT KALVEX_TESTS)
    return()
  endif()
  # A binary whose tests read the name of their own executable keeps it.
  set(own_executable single_instance_tests)
  get_property(suites GLOBAL PROPERTY KALVEX_TEST_SUITES)
  list(REMOVE_DUPLICATES suites)
  foreach(part IN LISTS own_executable)
    if(TARGET ${part})
      list(APPEND suites ${part})
      set_property(GLOBAL PROPERTY KALVEX_TEST_SUITE_${part} ${part})
      foreach(suite IN LISTS suites)
        if(NOT suite STREQUAL part)
          get_property(parts GLOBAL PROPERTY KALVEX_TEST_SUITE_${suite})
          list(REMOVE_ITEM parts ${part})
          set_property(GLOBAL PROPERTY KALVEX_TEST_SUITE_${suite} ${parts})
        endif()
      endforeach()
    endif()
  endforeach()
  foreach(suite IN LISTS suites)
    get_property(parts GLOBAL PROPERTY KALVEX_TEST_SUITE_${suite})
    set(exe test_${suite})
    set(anchor ${CMAKE_BINARY_DIR}/${exe}.cpp)
    if(NOT EXISTS ${anchor})
      file(WRITE ${anchor} "// the tests are the objects of the suite's parts\n")
    endif()
    add_executable(${exe} ${anchor})
    target_link_libraries(${exe} PRIVATE ${parts})
    set_target_properties(${exe} PROPERTIES AUTOMOC OFF RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    if(suite IN_LIST own_executable)
      set_target_properties(${exe} PROPERTIES OUTPUT_NAME ${suite})
    endif()
    gtest_discover_tests(${exe}
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      DISCOVERY_TIMEOUT 60)
  endforeach()
endfunction()
