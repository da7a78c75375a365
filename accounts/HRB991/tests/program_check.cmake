# HRB991 started as the user starts it: after two seconds the display is pictured, after eight the
# program is stopped (time enough on a loaded machine).  It must still have been running then,
# and the picture must exist.
# cmake -DXVFB=... -DPROGRAM=... -DWORK=... -P program_check.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ENV{HRB_SCREENSHOT} ${WORK}/hrb991.png)
set(ENV{HRB_SCREENSHOT_AFTER} 2000)
execute_process(COMMAND ${XVFB} -a timeout 8 ${PROGRAM}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 124)
  message(FATAL_ERROR "HRB991 ended by itself (${status}) instead of running until stopped\n${out}\n${err}")
endif()
if(NOT EXISTS ${WORK}/hrb991.png)
  message(FATAL_ERROR "no picture of the running program\n${err}")
endif()
