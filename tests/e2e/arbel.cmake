# Whole-converter cases of Arbel through kt_drive.
set(arbel_examples ${PROJECT_SOURCE_DIR}/examples/arbel)
set(arbel_data ${KT_TEST_DATA_DIR}/arbel)
set(xsd12 ${KT_REFERENCE_DIR}/landxml/LandXML-1.2.xsd)
# The LandXML author is the user's name: fixed so that the output can be compared whole.
set(arbel_env "QT_QPA_PLATFORM=offscreen;USER=kestrun;LOGNAME=kestrun")

# arbel_e2e(NAME ARGS ... [EXIT n] [SAY ...] [NOT_SAY ...] [OUTPUT f] [LACKS ...] [GOLDEN f]
#           [PAGES shot...] [BESIDE_EDITOR] [XSD xsd])
# kt_e2e plus what ArbelTunnel.cmake adds: the pages shown (PAGES), a run
# beside the tunnel editor's stand-in, the schema check without tunnel text.
function(arbel_e2e name)
  cmake_parse_arguments(A "BESIDE_EDITOR" "EXIT;OUTPUT;GOLDEN;XSD" "ARGS;SAY;NOT_SAY;LACKS;PAGES" ${ARGN})
  if(NOT DEFINED A_EXIT)
    set(A_EXIT 0)
  endif()
  set(defs "")
  foreach(var ARGS SAY NOT_SAY LACKS PAGES)
    string(REPLACE ";" "@@" joined "${A_${var}}")
    list(APPEND defs "-D${var}=${joined}")
  endforeach()
  if(A_PAGES)
    list(APPEND defs -DSHOTS=${CMAKE_CURRENT_BINARY_DIR}/${name}_shots)
  endif()
  if(A_BESIDE_EDITOR)
    list(APPEND defs -DLNG=${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/KestrunV2.lng -DBIN=${CMAKE_CURRENT_BINARY_DIR}/${name}_bin)
  endif()
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -DDRIVE=$<TARGET_FILE:kt_drive> -DRUNDRIVE=${CMAKE_CURRENT_SOURCE_DIR}/RunDrive.cmake
      -DEXIT=${A_EXIT} "-DOUTPUT=${A_OUTPUT}" "-DGOLDEN=${A_GOLDEN}" "-DXSD=${A_XSD}" ${defs}
      -P ${CMAKE_CURRENT_SOURCE_DIR}/ArbelTunnel.cmake)
  set_tests_properties(${name} PROPERTIES LABELS e2e ENVIRONMENT "${arbel_env}")
endfunction()

kt_e2e(e2e_arbel_plan_and_profile
  ARGS arbel --out ${KT_E2E_OUT}/arbel_eje1.xml --file 1.1=${arbel_examples}/eje1.plt
       --file 1.2=${arbel_examples}/eje1.alz
  SAY "TREE PAGE1@Hz eje1 ok" "TREE PAGE1@Vt eje1 ok" "RESULT 1 Horizontal alignment: end chainage 370.000000 m."
  NOT_SAY "BOX" "DRIVE"
  OUTPUT ${KT_E2E_OUT}/arbel_eje1.xml
  GOLDEN ${arbel_data}/eje1_golden.xml
  SCHEMA ${xsd12})
set_tests_properties(e2e_arbel_plan_and_profile PROPERTIES ENVIRONMENT "${arbel_env}")

kt_e2e(e2e_arbel_extension_block
  ARGS arbel --out ${KT_E2E_OUT}/arbel_ostr.xml --file 1.1=${arbel_examples}/eje1.plt
       --file 1.2=${arbel_examples}/eje1.alz --ostr
  NOT_SAY "BOX" "DRIVE"
  OUTPUT ${KT_E2E_OUT}/arbel_ostr.xml
  GOLDEN ${arbel_data}/eje1_ostr_golden.xml)
set_tests_properties(e2e_arbel_extension_block PROPERTIES ENVIRONMENT "${arbel_env}")

# The listings: RTF plan with a final transition, MS-DOS profile over two pages.
kt_e2e(e2e_arbel_listings
  ARGS arbel --out ${KT_E2E_OUT}/arbel_listings.xml --file 1.1=${arbel_data}/plan_listing.rtf
       --file 1.2=${arbel_data}/profile_dos.txt
  SAY "TREE PAGE1@Hz plan_listing ok" "TREE PAGE1@Vt profile_dos ok"
      "RESULT 1 Horizontal alignment: start chainage 15.440000 m."
  NOT_SAY "BOX" "DRIVE"
  OUTPUT ${KT_E2E_OUT}/arbel_listings.xml
  CONTAINS "<Alignment name=\"plan_listing\"" "radiusStart=\"INF\" radiusEnd=\"500.000000\""
  SCHEMA ${xsd12})

# The pages shown are the names of the driver's shots (arbel_e2e PAGES):
# a missing plan keeps the files page, a broken one the importing page.
arbel_e2e(e2e_arbel_missing_plan
  ARGS arbel --out ${KT_E2E_OUT}/arbel_missing.xml --file 1.1=${arbel_data}/no-such-plan.plt
       --file 1.2=${arbel_examples}/eje1.alz
  EXIT 1223
  SAY "BOX Exclamation: File not found: ${arbel_data}/no-such-plan.plt"
  NOT_SAY "TREE"
  PAGES arbel-1-page1 arbel-2-refused
  OUTPUT ${KT_E2E_OUT}/arbel_missing.xml
  LACKS "<")

arbel_e2e(e2e_arbel_broken_plan
  ARGS arbel --out ${KT_E2E_OUT}/arbel_broken.xml --file 1.1=${arbel_data}/broken.plt
       --file 1.2=${arbel_examples}/eje1.alz
  EXIT 1223
  SAY "BOX Critical: Unhandler Error in ReadPlt\\nA row needs six fields" "TREE PAGE1@Hz broken error"
      "TREE PAGE1@Vt eje1 ok" "BOX Exclamation: These files could not be imported or have faults: broken (Horizontal alignment)."
  NOT_SAY "RESULT"
  PAGES arbel-1-page1 arbel-2-page3 arbel-3-page4 arbel-4-refused)

kt_e2e(e2e_arbel_registration
  ARGS arbel --reg --out ${KT_E2E_OUT}/arbel.reg
  EXIT 1
  NOT_SAY "TREE" "DRIVE"
  OUTPUT ${KT_E2E_OUT}/arbel.reg
  CONTAINS "[Info]\r\nName=Arbel\r\nDescription=Arbel Converter\r\nFormat=Tunnel\r\n")

# The tunnel job: plan, profile and tunnel profile file, run beside the
# tunnel editor's stand-in, the output schema-valid once the tunnel text is out.
arbel_e2e(e2e_arbel_tunnel
  ARGS arbel --out ${KT_E2E_OUT}/arbel_tunnel.xml --file 1.1=${arbel_examples}/eje1.plt
       --file 1.2=${arbel_examples}/eje1.alz --file 1.3=${arbel_examples}/tunel1.xml
  SAY "TREE PAGE1@Hz eje1 ok" "TREE PAGE1@Vt eje1 ok" "TREE PAGE1@Cr tunel1 ok"
      "RESULT 1 Tunnel profiles: end chainage 300.000000 m."
  NOT_SAY "BOX" "DRIVE"
  BESIDE_EDITOR
  OUTPUT ${KT_E2E_OUT}/arbel_tunnel.xml
  GOLDEN ${arbel_data}/eje1_tunnel_golden.xml
  XSD ${xsd12})

find_program(arbel_a_program ls)
# Empty files and a file of another kind: no box of an internal error, no
# check on an empty list; the importing page names the files it refuses.
foreach(c "empty_plan|1.1=${arbel_data}/empty.plt|1.2=${arbel_examples}/eje1.alz|Hz empty"
          "empty_profile|1.1=${arbel_examples}/eje1.plt|1.2=${arbel_data}/empty.alz|Vt empty"
          "program_as_plan|1.1=${arbel_a_program}|1.2=${arbel_examples}/eje1.alz|Hz ls")
  string(REPLACE "|" ";" c "${c}")
  list(GET c 0 what)
  list(GET c 1 plan)
  list(GET c 2 profile)
  list(GET c 3 node)
  if(what STREQUAL "program_as_plan" AND NOT arbel_a_program)
    continue()
  endif()
  string(REPLACE " " ";" node "${node}")
  list(GET node 0 slot)
  list(GET node 1 name)
  kt_e2e(e2e_arbel_${what}
    ARGS arbel --out ${KT_E2E_OUT}/arbel_${what}.xml --file ${plan} --file ${profile}
    EXIT 1223
    SAY "TREE PAGE1@${slot} ${name} error" "BOX Exclamation: These files could not be imported or have faults: ${name} ("
    NOT_SAY "Unhandler" "BOX Critical")
endforeach()

# The whole chain: a tunnel profile file as Tovin writes it (its library's
# output, checked byte for byte in tests/editors/tunnel) read and exported.
arbel_e2e(e2e_arbel_tunnel_from_tovin
  ARGS arbel --out ${KT_E2E_OUT}/arbel_tovin.xml --file 1.1=${arbel_examples}/eje1.plt
       --file 1.2=${arbel_examples}/eje1.alz --file 1.3=${KT_TEST_DATA_DIR}/tunnel/sections.xml
  SAY "TREE PAGE1@Cr sections ok" "RESULT 1 Tunnel profiles: end chainage 20.000000 m."
  NOT_SAY "BOX" "DRIVE"
  BESIDE_EDITOR
  OUTPUT ${KT_E2E_OUT}/arbel_tovin.xml
  XSD ${xsd12})
