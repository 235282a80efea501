# Whole-converter cases of Quorin through kt_drive.
set(quorin_examples ${PROJECT_SOURCE_DIR}/examples/quorin)
set(quorin_data ${KT_TEST_DATA_DIR}/quorin)
set(xsd12 ${KT_REFERENCE_DIR}/landxml/LandXML-1.2.xsd)
# The LandXML author is the user's name: fixed so that the output can be compared whole.
set(quorin_env "QT_QPA_PLATFORM=offscreen;USER=kestrun;LOGNAME=kestrun")

kt_e2e(e2e_quorin_plan_and_profile
  ARGS quorin --out ${KT_E2E_OUT}/quorin_planta.xml --file 1.1=${quorin_examples}/planta.txt
       --file 1.2=${quorin_examples}/alzado.txt
  SAY "TREE PAGE1@Hz planta ok" "TREE PAGE1@Vt alzado ok"
      "RESULT 1 Horizontal alignment: end chainage 320.000000 m."
      "RESULT 1 Vertical alignment: end chainage 320.000000 m."
  NOT_SAY "BOX" "DRIVE"
  OUTPUT ${KT_E2E_OUT}/quorin_planta.xml
  CONTAINS "<Alignment name=\"planta\" length=\"320.000000\"" "<CircCurve length=\"60.000000\""
  SCHEMA ${xsd12})
set_tests_properties(e2e_quorin_plan_and_profile PROPERTIES ENVIRONMENT "${quorin_env}")

# The tunnel job with its tunnel profile file, run beside the tunnel
# editor's stand-in (ArbelTunnel.cmake), against a golden file and the
# schema once the tunnel text is out.
add_test(NAME e2e_quorin_tunnel
  COMMAND ${CMAKE_COMMAND} -DDRIVE=$<TARGET_FILE:kt_drive> -DRUNDRIVE=${CMAKE_CURRENT_SOURCE_DIR}/RunDrive.cmake
    "-DARGS=quorin@@--out@@${KT_E2E_OUT}/quorin_tunnel.xml@@--file@@1.1=${quorin_examples}/planta.txt@@--file@@1.2=${quorin_examples}/alzado.txt@@--file@@1.3=${quorin_examples}/tunel.xml"
    -DEXIT=0 "-DSAY=TREE PAGE1@Cr tunel ok@@RESULT 1 Tunnel profiles: end chainage 250.000000 m." "-DNOT_SAY=BOX@@DRIVE"
    -DOUTPUT=${KT_E2E_OUT}/quorin_tunnel.xml -DGOLDEN=${quorin_data}/tunnel_golden.xml -DXSD=${xsd12}
    -DLNG=${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/KestrunV2.lng -DBIN=${CMAKE_CURRENT_BINARY_DIR}/e2e_quorin_tunnel_bin
    -P ${CMAKE_CURRENT_SOURCE_DIR}/ArbelTunnel.cmake)
set_tests_properties(e2e_quorin_tunnel PROPERTIES LABELS e2e ENVIRONMENT "${quorin_env}")

kt_e2e(e2e_quorin_short_profile_row_refused
  ARGS quorin --out ${KT_E2E_OUT}/quorin_short.xml --file 1.1=${quorin_examples}/planta.txt
       --file 1.2=${quorin_data}/short_profile.txt
  EXIT 1223
  SAY "BOX Critical: Unhandler Error in ImportVtAligment\\nLine 2 is not a valid profile row"
      "TREE PAGE1@Hz planta ok" "TREE PAGE1@Vt short_profile error"
  NOT_SAY "RESULT"
  OUTPUT ${KT_E2E_OUT}/quorin_short.xml
  LACKS "<")

kt_e2e(e2e_quorin_missing_profile
  ARGS quorin --out ${KT_E2E_OUT}/quorin_missing.xml --file 1.1=${quorin_examples}/planta.txt
       --file 1.2=${quorin_data}/no-such-profile.txt
  EXIT 1223
  SAY "BOX Exclamation: File not found:"
  NOT_SAY "TREE"
  OUTPUT ${KT_E2E_OUT}/quorin_missing.xml
  LACKS "<")
