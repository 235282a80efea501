# Sendo's rail case around RunDrive.cmake: after the usual checks the output,
# without the stringline-layer features a rail job writes as text, is
# checked against the LandXML schema (XSD).
include("${RUNDRIVE}")
file(READ "${OUTPUT}" text)
string(REGEX REPLACE "[\t ]*<Feature code=\"KT Stringline Layers\">.*</Feature>[\r\n\t ]*</Alignments>" "</Alignments>"
       text "${text}")
string(FIND "${text}" "KT Stringline" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "stringline-layer text left after the features were taken out")
endif()
set(plain "${OUTPUT}.without-layers.xml")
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
