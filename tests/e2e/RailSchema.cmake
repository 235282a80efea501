# A rail converter's case (kt_rail_e2e in RailE2e.cmake): RunDrive.cmake, then
# the output checked against the LandXML schema (XSD) once the text of the
# stringline-layer features is taken out; rail jobs always write those in the
# plain form, outside the schema by design.
include("${RUNDRIVE}")
include("${CMAKE_CURRENT_LIST_DIR}/SchemaCheck.cmake")
if(XSD)
  file(READ "${OUTPUT}" text)
  string(REGEX REPLACE "(<Feature[^>]*>)[^<]*" "\\1" text "${text}")
  set(plain "${OUTPUT}.without-feature-text.xml")
  file(WRITE "${plain}" "${text}")
  kt_check_schema("${XSD}" "${plain}")
endif()
