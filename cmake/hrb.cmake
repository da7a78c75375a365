# Helpers that every folder uses to add its targets.

# hrb_add_library(NAME SOURCES ... [LIBS ...])
# A runtime or common library of our own.  Shared, so that every module library loaded into the
# program sees one copy of its state (shared records, open files, the form model).
function(hrb_add_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} SHARED ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_LIBS} PRIVATE ${A_PRIVATE_LIBS})
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET default)
endfunction()

# hrb_add_module(NAME SCREENS screen... SOURCES ... [LIBS ...])
# A module library: a shared library named exactly after the deliverable (HRB310.so), loaded by
# name at run time.  SCREENS lists the screens it registers; the list is written beside the library
# so that the loader and the tests know what it holds.
function(hrb_add_module name)
  cmake_parse_arguments(A "" "" "SCREENS;SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  # hrb_common (the procedures every screen shares) is linked once it exists.
  target_link_libraries(${name} PRIVATE hrb_form $<TARGET_NAME_IF_EXISTS:hrb_common> ${A_LIBS})
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${name}
    LIBRARY_OUTPUT_DIRECTORY ${HRB_PROGRAM_DIR})
  set_property(GLOBAL APPEND PROPERTY HRB_MODULES ${name})
  set_property(GLOBAL PROPERTY HRB_MODULE_SCREENS_${name} "${A_SCREENS}")
endfunction()

# hrb_add_program(NAME SOURCES ... [LIBS ...])
function(hrb_add_program name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  set_property(GLOBAL APPEND PROPERTY HRB_PROGRAMS ${name})
endfunction()

# hrb_add_test(NAME SOURCES ... [LIBS ...] [DEPENDS target...] [LABELS ...])
# A GoogleTest executable; its cases are registered with CTest one by one so that ctest -j runs
# them in parallel.  DEPENDS names module libraries or programs the test loads at run time.
function(hrb_add_test name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;DEPENDS;LABELS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    HRB_SOURCE_DIR="${CMAKE_SOURCE_DIR}" HRB_PROGRAM_DIR="${HRB_PROGRAM_DIR}"
    HRB_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  if(A_DEPENDS)
    add_dependencies(${name} ${A_DEPENDS})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "${A_LABELS}")
endfunction()

# hrb_add_scenario(NAME SCRIPT EXPECTED [EXIT status])
# An end-to-end scenario: a fresh installation (mkinstall when it is built, else a bare DATA
# folder), winnr-drive runs SCRIPT on it, and its transcript must equal the file EXPECTED.
# On a difference the test prints a diff and leaves the actual transcript beside the work folder.
function(hrb_add_scenario name script expected)
  cmake_parse_arguments(A "" "EXIT" "" ${ARGN})
  if(NOT DEFINED A_EXIT)
    set(A_EXIT 0)
  endif()
  get_filename_component(script ${script} ABSOLUTE)
  get_filename_component(expected ${expected} ABSOLUTE)
  add_test(NAME e2e.${name}
    COMMAND ${CMAKE_COMMAND} -DHRB_SCENARIO_RUN=1 -DDRIVE=$<TARGET_FILE:winnr-drive>
            -DPROGRAM_DIR=${HRB_PROGRAM_DIR} -DSCRIPT=${script} -DEXPECTED=${expected}
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/e2e/${name} -DEXIT=${A_EXIT}
            -P ${CMAKE_SOURCE_DIR}/cmake/hrb.cmake)
  set_tests_properties(e2e.${name} PROPERTIES LABELS e2e ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# The body of a scenario test (cmake -DHRB_SCENARIO_RUN=1 ... -P hrb.cmake).
function(hrb_run_scenario)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK})
  if(EXISTS ${PROGRAM_DIR}/mkinstall)
    execute_process(COMMAND ${PROGRAM_DIR}/mkinstall ${WORK} RESULT_VARIABLE made)
    if(NOT made EQUAL 0)
      message(FATAL_ERROR "mkinstall ${WORK} failed (${made})")
    endif()
  else()
    file(MAKE_DIRECTORY ${WORK}/DATA)
  endif()
  execute_process(COMMAND ${DRIVE} --dir ${WORK} ${SCRIPT}
    OUTPUT_VARIABLE transcript ERROR_VARIABLE errors RESULT_VARIABLE status)
  file(WRITE ${WORK}.actual "${transcript}")
  file(READ ${EXPECTED} want)
  if(NOT status STREQUAL "${EXIT}")
    message(FATAL_ERROR "winnr-drive ended with ${status}, not ${EXIT}\n${errors}\ntranscript:\n${transcript}")
  endif()
  if(NOT transcript STREQUAL want)
    execute_process(COMMAND diff -u ${EXPECTED} ${WORK}.actual OUTPUT_VARIABLE difference)
    message(FATAL_ERROR "the transcript differs from ${EXPECTED}:\n${difference}\n${errors}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND HRB_SCENARIO_RUN)
  hrb_run_scenario()
endif()
