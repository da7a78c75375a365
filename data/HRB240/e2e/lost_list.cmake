# The registration list lost between two runs of the program, as something outside it removes it.
file(REMOVE ${INSTALLATION}/DATA/S0000LS.DAT)
if(EXISTS ${INSTALLATION}/DATA/S0000LS.DAT)
  message(FATAL_ERROR "the registration list is still there")
endif()
