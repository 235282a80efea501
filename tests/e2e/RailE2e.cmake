# kt_rail_e2e(NAME ARGS ... [EXIT n] [SAY ...] [NOT_SAY ...] [OUTPUT f] [CONTAINS ...] [LACKS ...]
#             [GOLDEN f] [XSD xsd])
# kt_e2e for the rail converters, whose output is checked against the schema
# without the feature text of the rail layers (RailSchema.cmake). The LandXML
# author is the user's name: fixed so that the output can be compared whole.
include_guard(GLOBAL)
function(kt_rail_e2e name)
  cmake_parse_arguments(R "" "EXIT;OUTPUT;GOLDEN;XSD" "ARGS;SAY;NOT_SAY;CONTAINS;LACKS" ${ARGN})
  if(NOT DEFINED R_EXIT)
    set(R_EXIT 0)
  endif()
  set(defs "")
  foreach(var ARGS SAY NOT_SAY CONTAINS LACKS)
    string(REPLACE ";" "@@" joined "${R_${var}}")
    list(APPEND defs "-D${var}=${joined}")
  endforeach()
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -DDRIVE=$<TARGET_FILE:kt_drive> -DRUNDRIVE=${CMAKE_CURRENT_SOURCE_DIR}/RunDrive.cmake
      -DEXIT=${R_EXIT} "-DOUTPUT=${R_OUTPUT}" "-DGOLDEN=${R_GOLDEN}" "-DXSD=${R_XSD}" ${defs}
      -P ${CMAKE_CURRENT_SOURCE_DIR}/RailSchema.cmake)
  set_tests_properties(${name} PROPERTIES LABELS e2e
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;USER=kestrun;LOGNAME=kestrun")
endfunction()
