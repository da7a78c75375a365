# hrb_add_seeded_scenario(NAME SCRIPT EXPECTED)
# A scenario of the account screens or the pickers: company.scn (the company created through
# the setup menu) put in front of SCRIPT, which then opens its seed screen and goes on.  Needs the
# program, the company screens and a full installation (the models come from it).
set(hrb_seeded_company ${CMAKE_CURRENT_LIST_DIR}/company.scn)
function(hrb_add_seeded_scenario name script expected)
  get_filename_component(script ${script} ABSOLUTE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${hrb_seeded_company} ${script})
  file(READ ${hrb_seeded_company} company)
  file(READ ${script} body)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/scripts/${name}.scn "${company}${body}")
  hrb_add_scenario(${name} ${CMAKE_CURRENT_BINARY_DIR}/scripts/${name}.scn ${expected})
endfunction()
