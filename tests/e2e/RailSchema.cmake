# A rail converter's case (kt_rail_e2e in RailE2e.cmake): RunDrive.cmake, then
# the output checked against the LandXML schema (XSD) once the text of the
# stringline-layer features is taken out; rail jobs always write those in the
# plain form, outside the schema by design.
include("${RUNDRIVE}")
if(XSD)
  file(READ "${OUTPUT}" text)
  string(REGEX REPLACE "(<Feature[^>]*>)[^<]*" "\\1" text "${text}")
  set(plain "${OUTPUT}.without-feature-text.xml")
  file(WRITE "${plain}" "${text}")
  if(EXISTS "${XSD}" AND EXISTS /usr/bin/xmllint)
    execute_process(COMMAND /usr/bin/xmllint --noout --nonet --schema "${XSD}" "${plain}"
                    RESULT_VARIABLE valid ERROR_VARIABLE why)
    if(NOT valid EQUAL 0)
      message(FATAL_ERROR "schema check failed: ${why}")
    endif()
  else()
    message(STATUS "schema ${XSD} or xmllint not found: validation skipped")
  endif()
endif()
