# cmake -DDRIVE=... -DPROGRAM_DIR=... -DSCRIPTS=a.scn|b.scn -DEXPECTED=... -DWORK=... [-DDRIVE_FLAGS=--qt-events]
#       -P run_steps.cmake
# Makes a fresh installation (mkinstall when it is built, else a DATA folder with the control file
# of a new installation: no company, running mark "0"), runs each script in turn on it and
# compares the transcripts, one after the other, with EXPECTED.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(EXISTS ${PROGRAM_DIR}/mkinstall)
  execute_process(COMMAND ${PROGRAM_DIR}/mkinstall ${WORK} RESULT_VARIABLE made)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "mkinstall ${WORK} failed (${made})")
  endif()
endif()
if(NOT EXISTS ${WORK}/DATA/S0000CMK.DAT)
  file(MAKE_DIRECTORY ${WORK}/DATA)
  string(REPEAT " " 124 blanks)
  file(WRITE ${WORK}/DATA/S0000CMK.DAT "   0000${blanks}0${blanks}")
endif()
# The program shell alone: the runner, the runtime libraries, the support library and the artwork
# in a program folder of their own, without the module libraries, so that what the menus open
# is missing whatever modules the build has made by now.
set(shell ${WORK}-program)
file(REMOVE_RECURSE ${shell})
file(MAKE_DIRECTORY ${shell})
file(GLOB parts ${PROGRAM_DIR}/lib*.so ${PROGRAM_DIR}/TQSUP*.so ${PROGRAM_DIR}/*.BMP)
file(COPY ${DRIVE} ${parts} DESTINATION ${shell})
get_filename_component(drive_name ${DRIVE} NAME)
set(DRIVE ${shell}/${drive_name})
string(REPLACE "|" ";" scripts "${SCRIPTS}")
set(transcript "")
foreach(script ${scripts})
  execute_process(COMMAND ${DRIVE} ${DRIVE_FLAGS} --dir ${WORK} ${script}
    OUTPUT_VARIABLE out ERROR_VARIABLE errors RESULT_VARIABLE status)
  string(APPEND transcript "${out}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "winnr-drive ${DRIVE_FLAGS} ${script} ended with ${status}\n${errors}\ntranscript:\n${transcript}")
  endif()
endforeach()
file(WRITE ${WORK}.actual "${transcript}")
file(READ ${EXPECTED} want)
if(NOT transcript STREQUAL want)
  execute_process(COMMAND diff -u ${EXPECTED} ${WORK}.actual OUTPUT_VARIABLE difference)
  message(FATAL_ERROR "the transcript differs from ${EXPECTED}:\n${difference}")
endif()
