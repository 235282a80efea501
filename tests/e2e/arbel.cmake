# Whole-converter cases of Arbel through kt_drive.
set(arbel_examples ${PROJECT_SOURCE_DIR}/examples/arbel)
set(arbel_data ${KT_TEST_DATA_DIR}/arbel)
set(xsd12 ${KT_REFERENCE_DIR}/landxml/LandXML-1.2.xsd)
# The LandXML author is the user's name: fixed so that the output can be compared whole.
set(arbel_env "QT_QPA_PLATFORM=offscreen;USER=kestrun;LOGNAME=kestrun")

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

kt_e2e(e2e_arbel_missing_plan
  ARGS arbel --out ${KT_E2E_OUT}/arbel_missing.xml --file 1.1=${arbel_data}/no-such-plan.plt
       --file 1.2=${arbel_examples}/eje1.alz
  EXIT 1223
  SAY "BOX Exclamation: The wizard cannot go on from this page yet"
  NOT_SAY "TREE"
  OUTPUT ${KT_E2E_OUT}/arbel_missing.xml
  LACKS "<")

kt_e2e(e2e_arbel_broken_plan
  ARGS arbel --out ${KT_E2E_OUT}/arbel_broken.xml --file 1.1=${arbel_data}/broken.plt
       --file 1.2=${arbel_examples}/eje1.alz
  EXIT 1223
  SAY "BOX Critical: Unhandler Error in ReadPlt\\nA row needs six fields" "TREE PAGE1@Hz broken error"
      "TREE PAGE1@Vt eje1 ok" "BOX Exclamation: The wizard cannot go on from this page yet"
  NOT_SAY "RESULT")

kt_e2e(e2e_arbel_registration
  ARGS arbel --reg --out ${KT_E2E_OUT}/arbel.reg
  EXIT 1
  NOT_SAY "TREE"
  OUTPUT ${KT_E2E_OUT}/arbel.reg
  CONTAINS "[Info]\r\nName=Arbel\r\nDescription=Arbel Converter\r\nFormat=Tunnel\r\n")

# The tunnel job: plan, profile and tunnel profile file (ArbelTunnel.cmake).
set(arbel_tunnel_args arbel --out ${KT_E2E_OUT}/arbel_tunnel.xml --file 1.1=${arbel_examples}/eje1.plt
    --file 1.2=${arbel_examples}/eje1.alz --file 1.3=${arbel_examples}/tunel1.xml)
set(arbel_tunnel_say "TREE PAGE1@Hz eje1 ok" "TREE PAGE1@Vt eje1 ok" "TREE PAGE1@Cr tunel1 ok"
    "RESULT 1 Tunnel profiles: end chainage 300.000000 m.")
string(REPLACE ";" "@@" arbel_tunnel_args "${arbel_tunnel_args}")
string(REPLACE ";" "@@" arbel_tunnel_say "${arbel_tunnel_say}")
add_test(NAME e2e_arbel_tunnel
  COMMAND ${CMAKE_COMMAND}
    -DDRIVE=$<TARGET_FILE:kt_drive> -DLNG=${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/KestrunV2.lng
    -DBIN=${CMAKE_CURRENT_BINARY_DIR}/arbel_tunnel_bin -DRUNDRIVE=${CMAKE_CURRENT_SOURCE_DIR}/RunDrive.cmake
    "-DARGS=${arbel_tunnel_args}" -DEXIT=0 "-DSAY=${arbel_tunnel_say}" "-DNOT_SAY=BOX@@DRIVE"
    -DOUTPUT=${KT_E2E_OUT}/arbel_tunnel.xml -DGOLDEN=${arbel_data}/eje1_tunnel_golden.xml -DXSD=${xsd12}
    -P ${CMAKE_CURRENT_SOURCE_DIR}/ArbelTunnel.cmake)
set_tests_properties(e2e_arbel_tunnel PROPERTIES LABELS e2e ENVIRONMENT "${arbel_env}")
