# Whole-converter cases of Sendo through kt_drive: single and double track.
set(sendo_examples ${PROJECT_SOURCE_DIR}/examples/sendo)
set(sendo_data ${KT_TEST_DATA_DIR}/sendo)
set(xsd12 ${KT_REFERENCE_DIR}/landxml/LandXML-1.2.xsd)
# The LandXML author is the user's name: fixed so that the output can be compared whole.
set(sendo_env "QT_QPA_PLATFORM=offscreen;USER=kestrun;LOGNAME=kestrun")

# Plan and profile only: against a golden file, and the schema once the
# stringline-layer text of rail jobs is out (SendoRail.cmake).
add_test(NAME e2e_sendo_single_track
  COMMAND ${CMAKE_COMMAND} -DDRIVE=$<TARGET_FILE:kt_drive> -DRUNDRIVE=${CMAKE_CURRENT_SOURCE_DIR}/RunDrive.cmake
    "-DARGS=sendo@@--out@@${KT_E2E_OUT}/sendo_single.xml@@--job@@single@@--file@@1.1=${sendo_examples}/planta.sal@@--file@@1.2=${sendo_examples}/rasante.sal"
    -DEXIT=0
    "-DSAY=TREE PAGE1@Hz planta ok@@TREE PAGE1@Vt rasante ok@@RESULT 1 Horizontal alignment: end chainage 326.000000 m.@@RESULT 1 Vertical alignment: end chainage 326.000000 m."
    "-DNOT_SAY=BOX@@DRIVE" -DOUTPUT=${KT_E2E_OUT}/sendo_single.xml -DGOLDEN=${sendo_data}/single_golden.xml
    -DXSD=${xsd12} -P ${CMAKE_CURRENT_SOURCE_DIR}/SendoRail.cmake)
set_tests_properties(e2e_sendo_single_track PROPERTIES LABELS e2e ENVIRONMENT "${sendo_env}")

# With the cant file the rails are written (as cross sections).
kt_e2e(e2e_sendo_single_track_with_cant
  ARGS sendo --out ${KT_E2E_OUT}/sendo_cant.xml --job single --file 1.1=${sendo_examples}/planta.sal
       --file 1.2=${sendo_examples}/rasante.sal --file 1.4=${sendo_examples}/peralte_eje.xml
  SAY "TREE PAGE1@Cr peralte_eje ok" "RESULT 1 Rails: end chainage 326.000000 m."
  NOT_SAY "BOX" "DRIVE"
  OUTPUT ${KT_E2E_OUT}/sendo_cant.xml
  CONTAINS "<Alignment name=\"planta\"" "radiusStart=\"300.000000\" radiusEnd=\"INF\"" "KT Stringline Layers")

# Double track: the importer is called once per files page (centre line,
# left and right track); the tracks' profiles come from the centre line.
kt_e2e(e2e_sendo_double_track
  ARGS sendo --out ${KT_E2E_OUT}/sendo_double.xml --job double --file 1.1=${sendo_examples}/centro.sal
       --file 1.2=${sendo_examples}/centro_rasante.sal --option 1=1
       --file 2.1=${sendo_examples}/izquierda.sal --file 2.4=${sendo_examples}/peralte.xml
       --file 3.1=${sendo_examples}/derecha.sal
  SAY "TREE PAGE1@Hz centro ok" "TREE PAGE1@Vt centro_rasante ok" "TREE PAGE2@Hz izquierda ok"
      "TREE PAGE2@Vt izquierda ok" "TREE PAGE2@Cr peralte ok" "TREE PAGE3@Hz derecha ok" "TREE PAGE3@Vt derecha ok"
      "RESULT 2 Rails: end chainage 500.000000 m."
  NOT_SAY "BOX" "DRIVE"
  OUTPUT ${KT_E2E_OUT}/sendo_double.xml
  GOLDEN ${sendo_data}/double_golden.xml)
set_tests_properties(e2e_sendo_double_track PROPERTIES ENVIRONMENT "${sendo_env}")

kt_e2e(e2e_sendo_short_block_line_refused
  ARGS sendo --out ${KT_E2E_OUT}/sendo_short.xml --job single --file 1.1=${sendo_examples}/planta.sal
       --file 1.2=${sendo_data}/short_block.sal
  EXIT 1223
  SAY "BOX Critical: Unhandler Error in ImportVtAligment\\nLine 3 of a TANGENTE block needs five values"
      "TREE PAGE1@Hz planta ok" "TREE PAGE1@Vt short_block error"
  NOT_SAY "RESULT"
  OUTPUT ${KT_E2E_OUT}/sendo_short.xml
  LACKS "<")
