# A whole Arbel tunnel job through kt_drive (see arbel.cmake). The tunnel
# profile row is offered only where the tunnel editor stands beside the
# program, so kt_drive runs from a folder of its own with the language file
# and a stand-in for the editor, which the driver never starts. After the
# usual checks the output, without its tunnel text, is checked against the
# LandXML schema.
file(REMOVE_RECURSE "${BIN}")
file(MAKE_DIRECTORY "${BIN}")
file(COPY "${DRIVE}" "${LNG}" DESTINATION "${BIN}")
file(TOUCH "${BIN}/Tovin")
get_filename_component(drive_name "${DRIVE}" NAME)
set(DRIVE "${BIN}/${drive_name}")
include("${RUNDRIVE}")

file(READ "${OUTPUT}" text)
string(REGEX REPLACE "<TunnelProfiles[^\n]*</TunnelProfiles>\r?\n?" "" text "${text}")
string(FIND "${text}" "Tunnel" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "tunnel text left after the tunnel profiles were taken out")
endif()
set(plain "${OUTPUT}.without-tunnel.xml")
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
