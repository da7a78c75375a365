# The body of a scenario test (see hrb_add_scenario in hrb.cmake):
#   cmake -DDRIVE=... -DDATDUMP=... -DPROGRAM_DIR=... -DSCRIPTS=a.scn|b.scn [-DPREFIX=company.scn]
#         [-DDUMPS=FILE:LAYOUT[:option...]|...] [-DFLAGS=--qt-events] [-DSHELL=1] -DEXIT=0
#         [-DMKINSTALL=--edition|older] [-DSECOND=c.scn|d.scn] [-DBACK=e.scn|f.scn] -DEXPECTED=... -DWORK=...
#         -P run_scenario.cmake
# A fresh installation made by mkinstall; each script run in turn on it by winnr-drive (PREFIX put
# in front of the first); then the data files named in DUMPS shown by datdump.  Transcripts and
# dumps together must equal EXPECTED.  Every run but the last must end with status 0, the last
# with EXIT.  On a difference the test prints a diff and leaves the actual transcript in WORK.actual.
# MKINSTALL: options of the first mkinstall ("|" between them).  A step whose script ends in
# ".mkinstall" is a run of mkinstall on the installation instead, with the options its first line
# gives; the transcript gets "mkinstall OPTIONS: status N" and its messages (standard error, the
# installation's path shown as WORK), and any status may end it.
# A step whose script ends in ".cmake" changes the installation's files as something outside the
# program would (an earlier program's save into a drive folder, a run killed part way): it is run
# by cmake -P with INSTALLATION set to the installation's folder and DRIVE to winnr-drive, and the
# transcript gets "cmake NAME: status N".
# SECOND: scripts run after those on a second installation, made by mkinstall (with MKINSTALL's
# options) in WORK/second, its drive folder A given a copy of the first installation's: what was
# saved into A: on the first is found in A: on the second.  Their dumps are named second/....
# BACK: scripts run after the SECOND ones on the first installation again, its drive folder A given
# a copy of the second one's: what was saved into A: on the second is found in A: on the first.
#
# A dump is FILE:LAYOUT followed by options: "relative" (a relative file), "sequential" (a
# sequential file of fixed records), "text" (a CP932 text file such as a link text, shown as it
# is, in UTF-8, without its carriage returns), a number N (the record
# count, then the first N records only), "totals" (the account master: only the accounts that
# have period totals, each with its code, its name and those totals).  Without "totals", the
# account master's lines stop before the amounts.
#
# SHELL runs the program shell alone: the runner, the runtime libraries, the support library and
# the artwork in a program folder of their own, without the module libraries, so that what the
# menus open is missing.
cmake_policy(VERSION 3.20)
foreach(v DRIVE PROGRAM_DIR SCRIPTS EXPECTED WORK)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "run_scenario.cmake: ${v} not given")
  endif()
endforeach()
if(NOT DEFINED EXIT)
  set(EXIT 0)
endif()
if(NOT EXISTS ${PROGRAM_DIR}/mkinstall)
  message(FATAL_ERROR "no ${PROGRAM_DIR}/mkinstall: the build is incomplete")
endif()

file(REMOVE_RECURSE ${WORK} ${WORK}-program ${WORK}-scripts)
file(MAKE_DIRECTORY ${WORK})
string(REPLACE "|" ";" mkinstall_options "${MKINSTALL}")
# An installation made in `dir` with the scenario's mkinstall options.
function(make_installation dir)
  execute_process(COMMAND ${PROGRAM_DIR}/mkinstall ${mkinstall_options} ${dir} RESULT_VARIABLE made OUTPUT_QUIET)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "mkinstall ${dir} failed (${made})")
  endif()
endfunction()
make_installation(${WORK})

if(SHELL)
  set(shell ${WORK}-program)
  file(MAKE_DIRECTORY ${shell})
  file(GLOB parts ${PROGRAM_DIR}/lib*.so ${PROGRAM_DIR}/TQSUP*.so ${PROGRAM_DIR}/*.BMP)
  file(COPY ${DRIVE} ${parts} DESTINATION ${shell})
  get_filename_component(drive_name ${DRIVE} NAME)
  set(DRIVE ${shell}/${drive_name})
endif()

string(REPLACE "|" ";" scripts "${SCRIPTS}")
string(REPLACE "|" ";" second_scripts "${SECOND}")
string(REPLACE "|" ";" back_scripts "${BACK}")
if(PREFIX)
  # The prefix and the first script as one script, so that they are one run of the program.
  list(POP_FRONT scripts first)
  get_filename_component(first_name ${first} NAME)
  file(READ ${PREFIX} prefix_text)
  file(READ ${first} first_text)
  file(WRITE ${WORK}-scripts/${first_name} "${prefix_text}${first_text}")
  list(PREPEND scripts ${WORK}-scripts/${first_name})
endif()
separate_arguments(flags UNIX_COMMAND "${FLAGS}")

set(transcript "")
list(LENGTH scripts first_steps)
list(LENGTH second_scripts second_steps)
list(LENGTH back_scripts back_steps)
math(EXPR steps "${first_steps} + ${second_steps} + ${back_steps}")
math(EXPR second_start "${first_steps} + 1")
math(EXPR back_start "${first_steps} + ${second_steps} + 1")
set(step 0)
set(dir ${WORK})
foreach(script ${scripts} ${second_scripts} ${back_scripts})
  math(EXPR step "${step} + 1")
  if(second_steps GREATER 0 AND step EQUAL second_start)
    # The second installation, with the first one's medium.
    set(dir ${WORK}/second)
    make_installation(${dir})
    file(REMOVE_RECURSE ${dir}/drives/A)
    file(COPY ${WORK}/drives/A DESTINATION ${dir}/drives)
  endif()
  if(back_steps GREATER 0 AND step EQUAL back_start)
    # The first installation again, with the second one's medium.
    set(dir ${WORK})
    file(REMOVE_RECURSE ${dir}/drives/A)
    file(COPY ${WORK}/second/drives/A DESTINATION ${dir}/drives)
  endif()
  if(script MATCHES "\\.mkinstall$")
    file(STRINGS ${script} options LIMIT_COUNT 1)
    separate_arguments(options UNIX_COMMAND "${options}")
    execute_process(COMMAND ${PROGRAM_DIR}/mkinstall ${options} ${dir}
      OUTPUT_VARIABLE out ERROR_VARIABLE errors RESULT_VARIABLE status)
    # Its messages only: the summary line counts the build's program files, which any new
    # program changes.
    string(REPLACE "${dir}" "WORK" out "${errors}")
    string(REPLACE ";" " " shown "${options}")
    string(APPEND transcript "mkinstall ${shown}: status ${status}\n${out}")
    continue()
  endif()
  if(script MATCHES "\\.cmake$")
    execute_process(COMMAND ${CMAKE_COMMAND} -DINSTALLATION=${dir} -DDRIVE=${DRIVE} -P ${script}
      ERROR_VARIABLE errors RESULT_VARIABLE status)
    get_filename_component(name ${script} NAME)
    string(APPEND transcript "cmake ${name}: status ${status}\n")
    if(NOT status EQUAL 0)
      file(WRITE ${WORK}.actual "${transcript}")
      message(FATAL_ERROR "${name} failed (${status})\n${errors}")
    endif()
    continue()
  endif()
  execute_process(COMMAND ${DRIVE} ${flags} --dir ${dir} ${script}
    OUTPUT_VARIABLE out ERROR_VARIABLE errors RESULT_VARIABLE status)
  string(APPEND transcript "${out}")
  set(want_status 0)
  if(step EQUAL steps)
    set(want_status ${EXIT})
  endif()
  if(NOT status STREQUAL "${want_status}")
    file(WRITE ${WORK}.actual "${transcript}")
    message(FATAL_ERROR "winnr-drive ${FLAGS} ${script} ended with ${status}, not ${want_status}\n${errors}\n"
                        "transcript:\n${transcript}")
  endif()
endforeach()

string(REPLACE "|" ";" dumps "${DUMPS}")
foreach(d ${dumps})
  string(REPLACE ":" ";" parts "${d}")
  list(GET parts 0 file)
  list(GET parts 1 layout)
  set(options --layout ${layout} --tsv)
  set(first "")
  set(show_totals OFF)
  set(show_text OFF)
  list(LENGTH parts n)
  if(n GREATER 2)
    list(SUBLIST parts 2 -1 rest)
    foreach(p ${rest})
      if(p STREQUAL "relative")
        list(APPEND options --relative)
      elseif(p STREQUAL "sequential")
        list(APPEND options --sequential)
      elseif(p STREQUAL "totals")
        set(show_totals ON)
      elseif(p STREQUAL "text")
        set(show_text ON)
      elseif(p MATCHES "^[0-9]+$")
        set(first ${p})
      else()
        message(FATAL_ERROR "dump ${d}: unknown option ${p}")
      endif()
    endforeach()
  endif()
  string(APPEND transcript "== ${file}\n")
  if(NOT EXISTS ${WORK}/${file})
    string(APPEND transcript "(no file)\n")
    continue()
  endif()
  if(show_text)
    execute_process(COMMAND iconv -f CP932 -t UTF-8 ${file} WORKING_DIRECTORY ${WORK}
      OUTPUT_VARIABLE out ERROR_VARIABLE errors RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "dump ${d}: iconv ended with ${status}\n${errors}")
    endif()
    string(REPLACE "\r" "" out "${out}")
    string(APPEND transcript "${out}")
    continue()
  endif()
  if(NOT DATDUMP)
    message(FATAL_ERROR "dump ${d}: DATDUMP not given")
  endif()
  execute_process(COMMAND ${DATDUMP} ${options} ${file} WORKING_DIRECTORY ${WORK}
    OUTPUT_VARIABLE out ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "datdump ${options} ${file} ended with ${status}\n${errors}")
  endif()
  if(show_totals)
    # Code, name and the non-zero period totals (debit KM-TTKR, credit KM-TTKS) of each account
    # that has one.
    string(REGEX MATCHALL "[^\n]*\n" lines "${out}")
    set(out "")
    foreach(line ${lines})
      string(REGEX MATCHALL "KM-TTK[RS]\\([0-9]+\\)=-?[1-9][0-9.]*" amounts "${line}")
      if(amounts)
        string(REGEX MATCH "KM-KMCD=[^\t\n]*" code "${line}")
        string(REGEX MATCH "KM-NAM=[^\t\n]*" name "${line}")
        list(JOIN amounts "\t" amounts)
        string(APPEND out "${code}\t${name}\t${amounts}\n")
      endif()
    endforeach()
  else()
    string(REGEX REPLACE "\tKM-KSZR=[^\n]*" "" out "${out}")
  endif()
  if(first)
    string(REGEX MATCHALL "[^\n]*\n" lines "${out}")
    list(LENGTH lines count)
    string(APPEND transcript "${count} records\n")
    if(count GREATER first)
      list(SUBLIST lines 0 ${first} lines)
    endif()
    string(JOIN "" out ${lines})
  endif()
  string(APPEND transcript "${out}")
endforeach()

file(WRITE ${WORK}.actual "${transcript}")
file(READ ${EXPECTED} want)
if(NOT transcript STREQUAL want)
  execute_process(COMMAND diff -u ${EXPECTED} ${WORK}.actual OUTPUT_VARIABLE difference)
  message(FATAL_ERROR "the transcript differs from ${EXPECTED}:\n${difference}")
endif()
