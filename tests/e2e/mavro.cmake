# Whole-converter cases of Mavro through kt_drive.
set(mavro_examples ${PROJECT_SOURCE_DIR}/examples/mavro)
set(mavro_data ${KT_TEST_DATA_DIR}/mavro)
set(xsd12 ${KT_REFERENCE_DIR}/landxml/LandXML-1.2.xsd)
include(${CMAKE_CURRENT_SOURCE_DIR}/RailE2e.cmake)

kt_rail_e2e(e2e_mavro_single_track
  ARGS mavro --out ${KT_E2E_OUT}/mavro_track.xml --job single --file 1.1=${mavro_examples}/track.tit
       --file 1.2=${mavro_examples}/track.nyl
  SAY "TREE PAGE1@Hz track ok" "TREE PAGE1@Vt track ok" "RESULT 1 Horizontal alignment: end chainage 1530.000000 m."
  NOT_SAY "BOX" "DRIVE"
  OUTPUT ${KT_E2E_OUT}/mavro_track.xml
  GOLDEN ${mavro_data}/track_golden.xml
  XSD ${xsd12})

kt_e2e(e2e_mavro_not_a_plan
  ARGS mavro --out ${KT_E2E_OUT}/mavro_bad.xml --job single --file 1.1=${mavro_examples}/track.nyl
       --file 1.2=${mavro_examples}/track.nyl
  EXIT 1223
  SAY "TREE PAGE1@Hz track error" "BOX Exclamation: These files could not be imported or have faults:"
  NOT_SAY "RESULT")

kt_e2e(e2e_mavro_missing_file
  ARGS mavro --out ${KT_E2E_OUT}/mavro_missing.xml --job single --file 1.1=${mavro_data}/no-such.tit
  EXIT 1223
  SAY "BOX Exclamation: File not found:"
  NOT_SAY "TREE" "RESULT")
