# Sendo's rail case around RunDrive.cmake: after the usual checks the output,
# without the stringline-layer features a rail job writes as text, is
# checked against the LandXML schema (XSD).
include("${RUNDRIVE}")
include("${CMAKE_CURRENT_LIST_DIR}/SchemaCheck.cmake")
file(READ "${OUTPUT}" text)
string(REGEX REPLACE "[\t ]*<Feature code=\"KT Stringline Layers\">.*</Feature>[\r\n\t ]*</Alignments>" "</Alignments>"
       text "${text}")
string(FIND "${text}" "KT Stringline" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "stringline-layer text left after the features were taken out")
endif()
set(plain "${OUTPUT}.without-layers.xml")
file(WRITE "${plain}" "${text}")
kt_check_schema("${XSD}" "${plain}")
