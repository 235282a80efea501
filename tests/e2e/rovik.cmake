# Whole-converter cases of Rovik through kt_drive.
set(rovik_examples ${PROJECT_SOURCE_DIR}/examples/rovik)
set(rovik_data ${KT_TEST_DATA_DIR}/rovik)
set(rovik_samples ${KT_REFERENCE_DIR}/samples/sdr)
set(xsd12 ${KT_REFERENCE_DIR}/landxml/LandXML-1.2.xsd)
# The LandXML author is the user's name: fixed so that the output can be compared whole.
set(rovik_env "QT_QPA_PLATFORM=offscreen;USER=kestrun;LOGNAME=kestrun")

# The tunnel job: one SDR file in both slots and a tunnel profile file, run
# beside a stand-in for the tunnel editor (the tunnel row is offered only
# there; ArbelTunnel.cmake sets that up), the output schema-valid once the
# tunnel text is out.
add_test(NAME e2e_rovik_tunnel_one_file_in_both_slots
  COMMAND ${CMAKE_COMMAND} -DDRIVE=$<TARGET_FILE:kt_drive> -DRUNDRIVE=${CMAKE_CURRENT_SOURCE_DIR}/RunDrive.cmake
    -DEXIT=0 -DOUTPUT=${KT_E2E_OUT}/rovik_tunnel1.xml -DGOLDEN=${rovik_data}/tunnel1_golden.xml -DXSD=${xsd12}
    "-DARGS=rovik@@--out@@${KT_E2E_OUT}/rovik_tunnel1.xml@@--unit@@3@@--file@@1.1=${rovik_examples}/tunnel1.sdr@@--file@@1.2=${rovik_examples}/tunnel1.sdr@@--file@@1.3=${rovik_examples}/tunnel1.xml"
    "-DSAY=TREE PAGE1@Hz tunnel1 ok@@TREE PAGE1@Vt tunnel1 ok@@TREE PAGE1@Cr tunnel1 ok@@RESULT 1 Horizontal alignment: end chainage 780.000000 m.@@RESULT 1 Tunnel profiles: end chainage 600.000000 m."
    "-DNOT_SAY=BOX@@DRIVE"
    -DLNG=${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/KestrunV2.lng -DBIN=${CMAKE_CURRENT_BINARY_DIR}/e2e_rovik_tunnel_bin
    -P ${CMAKE_CURRENT_SOURCE_DIR}/ArbelTunnel.cmake)
set_tests_properties(e2e_rovik_tunnel_one_file_in_both_slots PROPERTIES LABELS e2e ENVIRONMENT "${rovik_env}")

kt_e2e(e2e_rovik_plan_and_profile_schema
  ARGS rovik --out ${KT_E2E_OUT}/rovik_schema.xml --unit 3 --file 1.1=${rovik_examples}/tunnel1.sdr
       --file 1.2=${rovik_examples}/tunnel1.sdr
  SAY "TREE PAGE1 Tunnel -" "TREE PAGE1@Hz tunnel1 ok" "TREE PAGE1@Vt tunnel1 ok"
      "RESULT 1 Vertical alignment: end chainage 780.000000 m."
  NOT_SAY "BOX" "DRIVE" "Tunnel profiles"
  OUTPUT ${KT_E2E_OUT}/rovik_schema.xml
  CONTAINS "<Project name=\"&lt;tunnel1.sdr + tunnel1.sdr&gt;\" desc=\"Rovik Converter\" />"
           "desc=\"CurveToCurve\" length=\"60.000000\" radiusStart=\"400.000000\" radiusEnd=\"250.000000\""
  SCHEMA ${xsd12})

# A survey file holds no alignment records: one message for each slot, both
# nodes faulty, the wizard stays.
kt_e2e(e2e_rovik_survey_file_refused
  ARGS rovik --out ${KT_E2E_OUT}/rovik_survey.xml --unit 3 --file 1.1=${rovik_samples}/sdr33-sample.sdr
       --file 1.2=${rovik_samples}/sdr33-sample.sdr
  EXIT 1223
  SAY "BOX Exclamation: The file is not valid for this conversion." "TREE PAGE1@Hz sdr33-sample error"
      "TREE PAGE1@Vt sdr33-sample error" "BOX Exclamation: These files could not be imported or have faults:"
  NOT_SAY "RESULT" "Critical"
  OUTPUT ${KT_E2E_OUT}/rovik_survey.xml
  LACKS "<")

kt_e2e(e2e_rovik_missing_file
  ARGS rovik --out ${KT_E2E_OUT}/rovik_missing.xml --file 1.1=${rovik_data}/no-such-file.sdr
       --file 1.2=${rovik_examples}/tunnel1.sdr
  EXIT 1223
  SAY "BOX Exclamation: File not found:"
  NOT_SAY "TREE"
  OUTPUT ${KT_E2E_OUT}/rovik_missing.xml
  LACKS "<")
