# Helpers that every folder uses to add its targets.
#
# What a target runs by name at run time (a module library it opens a screen of, a program it
# starts) is not linked: each states it as RUNS (hrb_add_module, hrb_add_library, hrb_add_program;
# any other target sets its HRB_RUNS property), a test as DEPENDS, and each test waits for what it
# runs and what that runs in turn (hrb_wait_for_what_tests_run, below), so that a test built alone
# (cmake --build build --target X_tests) finds every library and program it runs built.
# tools/checks/test_programs.py (CTest tree.test_programs) checks each target's sources against it.

# hrb_add_library(NAME SOURCES ... [LIBS ...] [RUNS target...])
# A runtime or common library of our own.  Shared, so that every module library loaded into the
# program sees one copy of its state (shared records, open files, the form model).
function(hrb_add_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;PRIVATE_LIBS;RUNS" ${ARGN})
  add_library(${name} SHARED ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_LIBS} PRIVATE ${A_PRIVATE_LIBS})
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET default HRB_RUNS "${A_RUNS}")
endfunction()

# hrb_add_subfolders(FOLDER ...)
# Adds every sub-folder of each FOLDER that has a CMakeLists.txt, in name order.  A folder of
# module libraries (books/, assets/ ...) has no CMakeLists.txt of its own: the top-level one names
# it here, and a new module is a new sub-folder with its CMakeLists.txt (picked up at the next
# build, no configuring by hand).
function(hrb_add_subfolders)
  foreach(folder ${ARGN})
    file(GLOB lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*/CMakeLists.txt)
    list(SORT lists)
    foreach(list ${lists})
      get_filename_component(dir ${list} DIRECTORY)
      add_subdirectory(${dir})
    endforeach()
  endforeach()
endfunction()

# hrb_add_module(NAME SCREENS screen... SOURCES ... [LIBS ...] [RUNS target...] [OUTPUT_NAME file] [FOLDER folder])
# A module library: a shared library named exactly after the deliverable (HRB310.so), loaded by
# name at run time, with every symbol resolved when it is linked.  SCREENS lists the screens it
# registers (at least one, none twice); the list is written beside the library, one name a line
# (HRB310.screens), and kept in the global property HRB_MODULE_SCREENS_<NAME>, for the tests that
# check it against the module's registry.
# A second edition of a deliverable is a target of another NAME with the deliverable's file name
# as OUTPUT_NAME, built into FOLDER, a folder of its own under the program folder (the edition's
# name: "older"), so that both editions are built side by side; mkinstall puts one of them into
# an installation (install/README.md).  The target property HRB_FOLDER keeps the folder.
function(hrb_add_module name)
  cmake_parse_arguments(A "" "OUTPUT_NAME;FOLDER" "SCREENS;SOURCES;LIBS;RUNS" ${ARGN})
  if(A_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "hrb_add_module(${name}): unknown arguments ${A_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT A_SCREENS)
    message(FATAL_ERROR "hrb_add_module(${name}): no SCREENS")
  endif()
  set(unique ${A_SCREENS})
  list(REMOVE_DUPLICATES unique)
  if(NOT unique STREQUAL A_SCREENS)
    message(FATAL_ERROR "hrb_add_module(${name}): a screen named twice in SCREENS ${A_SCREENS}")
  endif()
  add_library(${name} MODULE ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE hrb_form hrb_common ${A_LIBS})
  # A module is loaded by name at run time: every symbol must be there when it is linked.
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
  if(NOT A_OUTPUT_NAME)
    set(A_OUTPUT_NAME ${name})
  endif()
  set(dir ${HRB_PROGRAM_DIR})
  if(A_FOLDER)
    if(NOT A_FOLDER MATCHES "^[a-z][a-z0-9-]*$")
      message(FATAL_ERROR "hrb_add_module(${name}): FOLDER ${A_FOLDER} is no plain folder name")
    endif()
    set(dir ${HRB_PROGRAM_DIR}/${A_FOLDER})
  endif()
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${A_OUTPUT_NAME}
    LIBRARY_OUTPUT_DIRECTORY ${dir} HRB_FOLDER "${A_FOLDER}" HRB_RUNS "${A_RUNS}")
  set_property(GLOBAL APPEND PROPERTY HRB_MODULES ${name})
  set_property(GLOBAL PROPERTY HRB_MODULE_SCREENS_${name} "${A_SCREENS}")
  list(JOIN A_SCREENS "\n" lines)
  file(GENERATE OUTPUT ${dir}/${A_OUTPUT_NAME}.screens CONTENT "${lines}\n")
endfunction()

# hrb_add_program(NAME SOURCES ... [LIBS ...] [RUNS target...])
function(hrb_add_program name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;RUNS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  set_target_properties(${name} PROPERTIES HRB_RUNS "${A_RUNS}")
  set_property(GLOBAL APPEND PROPERTY HRB_PROGRAMS ${name})
endfunction()

# hrb_add_test(NAME SOURCES ... [LIBS ...] [DEPENDS target...] [LABELS ...])
# A GoogleTest executable; its cases are registered with CTest one by one so that ctest -j runs
# them in parallel, each in a process of its own, whose forked children end with it.  DEPENDS names
# the module libraries and programs the test's own sources run; what those, and the libraries it
# links, run in turn is added once every target is there (hrb_wait_for_what_tests_run).
function(hrb_add_test name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;DEPENDS;LABELS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  # hrb_test_children: every child the test forks is killed when the test's process ends
  # (runtime/testing/forked.h).
  target_link_libraries(${name} PRIVATE ${A_LIBS} hrb_test_children GTest::gtest GTest::gtest_main GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    HRB_SOURCE_DIR="${CMAKE_SOURCE_DIR}" HRB_PROGRAM_DIR="${HRB_PROGRAM_DIR}"
    HRB_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  if(A_DEPENDS)
    add_dependencies(${name} ${A_DEPENDS})
  endif()
  set_property(GLOBAL APPEND PROPERTY HRB_TESTS ${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "${A_LABELS}")
endfunction()

# hrb_add_scenario(NAME SCRIPT EXPECTED [STEPS later.scn ...] [PREFIX prefix.scn]
#                  [DUMPS FILE:LAYOUT[:option...] ...] [EXIT status] [FLAGS flag ...] [SHELL]
#                  [MKINSTALL option ...] [SECOND later.scn ...] [BACK last.scn ...])
# An end-to-end test "e2e.NAME": a fresh installation made by mkinstall, winnr-drive runs SCRIPT on
# it (PREFIX, such as the creation of a company, put in front of it), then each of STEPS as a run of
# its own on the same installation; the data files named in DUMPS are shown through datdump after
# the transcripts, and all of it must equal the file EXPECTED.  The last run must end with EXIT
# (0 by default), the others with 0.  FLAGS go to winnr-drive (--qt-events); SHELL runs it from a
# program folder without the module libraries.  The dump options are described in
# cmake/run_scenario.cmake.  A scenario whose EXPECTED file is missing stops the configuration.
# MKINSTALL gives the installation's mkinstall options (--edition older); a step ending in
# ".mkinstall" runs mkinstall on it with the options of its first line, one ending in ".cmake" is
# run by cmake -P with INSTALLATION and DRIVE set, to change files as something outside the program would
# (cmake/run_scenario.cmake).
# SECOND scripts run after all that on a second installation, made fresh in the work folder's
# "second" (its dumps named "second/DATA/..."), which is given the first one's drive A: folder as
# it was left (a medium carried from one installation to the other).  BACK scripts run after those
# on the first installation again, its drive A: folder given the second one's as it was left (the
# medium carried back).
# On a difference the test prints a diff and leaves the actual transcript beside its work folder.
# hrb_join_scripts(OUT NAME PART...): the scenario script NAME.scn in the binary folder's
# scripts/, made of the parts (paths from the current source folder) joined in order; the
# configuration runs again when a part changes.  OUT gets its path.
function(hrb_join_scripts out name)
  set(text "")
  foreach(part ${ARGN})
    get_filename_component(path ${part} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})   # "../x.scn" too
    file(READ ${path} t)
    string(APPEND text "${t}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
  endforeach()
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/scripts/${name}.scn CONTENT "${text}" @ONLY)
  set(${out} ${CMAKE_CURRENT_BINARY_DIR}/scripts/${name}.scn PARENT_SCOPE)
endfunction()

function(hrb_add_scenario name script expected)
  cmake_parse_arguments(A "SHELL" "EXIT;PREFIX" "STEPS;DUMPS;FLAGS;MKINSTALL;SECOND;BACK" ${ARGN})
  if(NOT DEFINED A_EXIT)
    set(A_EXIT 0)
  endif()
  # The scripts of the first installation and of the second, as absolute paths joined by "|".
  set(scripts ${script} ${A_STEPS})
  set(second ${A_SECOND})
  set(back ${A_BACK})
  foreach(var scripts second back)
    set(absolute)
    foreach(s ${${var}})
      get_filename_component(s ${s} ABSOLUTE)
      list(APPEND absolute ${s})
    endforeach()
    string(REPLACE ";" "|" ${var} "${absolute}")
  endforeach()
  get_filename_component(expected ${expected} ABSOLUTE)
  if(NOT EXISTS ${expected})
    message(FATAL_ERROR "scenario ${name}: no expected transcript ${expected}")
  endif()
  set(prefix "")
  if(A_PREFIX)
    get_filename_component(prefix ${A_PREFIX} ABSOLUTE)
  endif()
  string(REPLACE ";" "|" dumps "${A_DUMPS}")
  string(REPLACE ";" " " flags "${A_FLAGS}")
  string(REPLACE ";" "|" mkinstall "${A_MKINSTALL}")
  add_test(NAME e2e.${name}
    COMMAND ${CMAKE_COMMAND} -DDRIVE=$<TARGET_FILE:winnr-drive> -DDATDUMP=$<TARGET_FILE:datdump>
            -DPROGRAM_DIR=${HRB_PROGRAM_DIR} "-DSCRIPTS=${scripts}" "-DPREFIX=${prefix}" "-DDUMPS=${dumps}"
            "-DFLAGS=${flags}" "-DMKINSTALL=${mkinstall}" "-DSECOND=${second}" "-DBACK=${back}" -DSHELL=${A_SHELL} -DEXIT=${A_EXIT} -DEXPECTED=${expected}
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/e2e/${name} -P ${CMAKE_SOURCE_DIR}/cmake/run_scenario.cmake)
  set_tests_properties(e2e.${name} PROPERTIES LABELS e2e ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# Each test waits for everything it runs: what its DEPENDS and the libraries it links run (their
# RUNS), what those run in turn, and so on to the end (a module library opened by name brings
# what it opens).  Run once every target is there: deferred to the end of the top folder.  Only
# tests wait so: module libraries that open each other (the single-line entry and the slips) make
# no cycle of the build.
function(hrb_wait_for_what_tests_run)
  get_property(tests GLOBAL PROPERTY HRB_TESTS)
  foreach(test ${tests})
    set(todo)
    foreach(property LINK_LIBRARIES MANUALLY_ADDED_DEPENDENCIES)
      get_target_property(more ${test} ${property})
      if(more)
        list(APPEND todo ${more})
      endif()
    endforeach()
    set(seen)
    set(runs)
    while(todo)
      list(POP_FRONT todo t)
      # A library linked from another folder carries that folder's mark ("name::@(id)").
      string(REGEX REPLACE "::@.*$" "" t "${t}")
      if(t MATCHES "^\\$<" OR NOT TARGET ${t} OR t IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${t})
      get_target_property(imported ${t} IMPORTED)
      if(imported)
        continue()
      endif()
      foreach(property HRB_RUNS LINK_LIBRARIES MANUALLY_ADDED_DEPENDENCIES)
        get_target_property(more ${t} ${property})
        if(more)
          list(APPEND todo ${more})
          if(property STREQUAL HRB_RUNS)
            list(APPEND runs ${more})
          endif()
        endif()
      endforeach()
    endwhile()
    if(runs)
      list(REMOVE_DUPLICATES runs)
      add_dependencies(${test} ${runs})
    endif()
  endforeach()
endfunction()
cmake_language(DEFER CALL hrb_wait_for_what_tests_run)
