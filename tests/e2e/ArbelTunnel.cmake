# Arbel cases that need more than kt_e2e (arbel_e2e in arbel.cmake), around
# RunDrive.cmake. Each part runs only when its variables are given:
# - BIN and LNG: the tunnel profile row is offered only where the tunnel
#   editor stands beside the program. When Tovin is built, kt_drive runs in
#   the program folder beside it; otherwise from a folder of its own with the
#   language file and a stand-in for the editor, which the driver never starts.
# - XSD: after the usual checks the output, without its tunnel text, is
#   checked against the LandXML schema.
# - SHOTS and PAGES: the run saves its shots (--shots) in the folder SHOTS;
#   their names, in order, must be PAGES: the pages the user was shown,
#   "arbel-N-pageP", and "arbel-N-refused" where Next was refused.
# Where the real editor was built beside the driver (the program folder),
# the driver runs there and no stand-in is needed.
get_filename_component(drive_dir "${DRIVE}" DIRECTORY)
if(BIN AND EXISTS "${drive_dir}/Tovin" AND EXISTS "${drive_dir}/Tovin.lng")
  message(STATUS "running beside the tunnel editor in ${drive_dir}")
  set(BIN "")
endif()
if(BIN)
  file(REMOVE_RECURSE "${BIN}")
  file(MAKE_DIRECTORY "${BIN}")
  file(COPY "${DRIVE}" "${LNG}" DESTINATION "${BIN}")
  file(TOUCH "${BIN}/Tovin")
  get_filename_component(drive_name "${DRIVE}" NAME)
  set(DRIVE "${BIN}/${drive_name}")
endif()
if(SHOTS)
  file(REMOVE_RECURSE "${SHOTS}")
  file(MAKE_DIRECTORY "${SHOTS}")
  string(APPEND ARGS "@@--shots@@${SHOTS}")
endif()
include("${RUNDRIVE}")
include("${CMAKE_CURRENT_LIST_DIR}/SchemaCheck.cmake")

if(SHOTS)
  string(REPLACE "@@" ";" PAGES "${PAGES}")
  file(GLOB shots RELATIVE "${SHOTS}" "${SHOTS}/*.png")
  set(numbered "")
  foreach(shot IN LISTS shots)
    string(REGEX MATCH "^arbel-([0-9]+)-" m "${shot}")
    # Sort by the shot's number: "arbel-10-..." comes after "arbel-9-...".
    string(LENGTH "${CMAKE_MATCH_1}" digits)
    string(SUBSTRING "000${CMAKE_MATCH_1}" ${digits} 3 key)
    string(REGEX REPLACE "\\.png$" "" shot "${shot}")
    list(APPEND numbered "${key}|${shot}")
  endforeach()
  list(SORT numbered)
  list(TRANSFORM numbered REPLACE "^[0-9]+\\|" "")
  if(NOT "${numbered}" STREQUAL "${PAGES}")
    message(FATAL_ERROR "pages shown: ${numbered}\nexpected: ${PAGES}")
  endif()
endif()

if(XSD)
  file(READ "${OUTPUT}" text)
  string(REGEX REPLACE "<TunnelProfiles[^\n]*</TunnelProfiles>\r?\n?" "" text "${text}")
  string(FIND "${text}" "Tunnel" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "tunnel text left after the tunnel profiles were taken out")
  endif()
  set(plain "${OUTPUT}.without-tunnel.xml")
  file(WRITE "${plain}" "${text}")
  kt_check_schema("${XSD}" "${plain}")
endif()
