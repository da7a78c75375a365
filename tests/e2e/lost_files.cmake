# The control file and the management file lost between two runs of the program, as something
# outside it removes them; nothing runs mkinstall before the next start.
foreach(name S0000CMK.DAT S0000CMS.DAT)
  file(REMOVE ${INSTALLATION}/DATA/${name})
  if(EXISTS ${INSTALLATION}/DATA/${name})
    message(FATAL_ERROR "${name} is still there")
  endif()
endforeach()
