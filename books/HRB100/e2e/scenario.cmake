# One scenario of the monthly reports: the single-line entry's company (journal/e2e/company.scn),
# the books' opening balances and entries (books/e2e), then SCRIPT; the transcript ends with the
# printed records and the account totals.
function(monthly_scenario name script)
  set(text "")
  foreach(part ${CMAKE_SOURCE_DIR}/books/e2e/opening.scn ${CMAKE_SOURCE_DIR}/books/e2e/entries.scn ${script})
    file(READ ${part} t)
    string(APPEND text "${t}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${part})
  endforeach()
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/scripts/${name}.scn CONTENT "${text}" @ONLY)
  hrb_add_scenario(${name} ${CMAKE_CURRENT_BINARY_DIR}/scripts/${name}.scn ${name}.out
    PREFIX ${CMAKE_SOURCE_DIR}/journal/e2e/company.scn DUMPS DATA/D0001KM.DAT:DKM:totals)
endfunction()
