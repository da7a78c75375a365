# The procedures every screen shares: file ids to paths, screen fitting, the help key, the era
# rule, and the typed calls of the support libraries (found by name at run time, never linked).
set(hrb_common_libs hrb_form hrb_files hrb_records)
if(TARGET hrb_shared)
  list(APPEND hrb_common_libs hrb_shared)
endif()
hrb_add_library(hrb_common
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/file_ids.cpp ${CMAKE_CURRENT_LIST_DIR}/screen_fit.cpp
          ${CMAKE_CURRENT_LIST_DIR}/help_key.cpp ${CMAKE_CURRENT_LIST_DIR}/era.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tq.cpp
  LIBS ${hrb_common_libs} hrb_platform PRIVATE_LIBS ${CMAKE_DL_LIBS})

if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/tests/CMakeLists.txt)
  add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/tests ${CMAKE_CURRENT_BINARY_DIR}/tests)
endif()
