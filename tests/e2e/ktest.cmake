# Whole-converter cases of the shared wizard, through the test converter
# "ktest" (plain text files; tests/framework/wizard/TextImporter.h).
set(wz ${KT_TEST_DATA_DIR}/wizard)
set(xsd12 ${KT_REFERENCE_DIR}/landxml/LandXML-1.2.xsd)

kt_e2e(e2e_ktest_road_plan_and_profile
  ARGS ktest --out ${KT_E2E_OUT}/ktest_road.xml --job road --file 1.1=${wz}/road.pln --file 1.2=${wz}/road.prf
       --name North_Link
  SAY "TREE PAGE1 Road -" "TREE PAGE1@Hz road ok" "TREE PAGE1@Vt road ok"
      "RESULT 1 Horizontal alignment: start chainage 100.000000 m."
      "RESULT 1 Vertical alignment: end chainage 550.000000 m."
  NOT_SAY "BOX" "Cross sections"
  OUTPUT ${KT_E2E_OUT}/ktest_road.xml
  CONTAINS "<Project name=\"North_Link\" desc=\"Ktest Converter\" />" "<Alignment name=\"Axis 1\" length=\"450.000000\""
           "<StaEquation staAhead=\"400.000000\"" "<ProfAlign name=\"Axis 1\">"
  SCHEMA ${xsd12})

kt_e2e(e2e_ktest_road_window_and_sections
  ARGS ktest --out ${KT_E2E_OUT}/ktest_window.xml --job road --file 1.1=${wz}/road.pln --file 1.2=${wz}/road.prf
       --file 1.3=${wz}/road.sec --from 320 --to 420 --layers all --tol-hz 0.02 --unit 5
  SAY "TREE PAGE1@Cr road ok" "RESULT 1 Horizontal alignment: start chainage 300.000000 fi."
      "RESULT 1 Cross sections: end chainage 400.000000 fi."
  OUTPUT ${KT_E2E_OUT}/ktest_window.xml
  CONTAINS "staStart=\"300.000000\"" "<CrossSect sta=\"400.000000\">" "linearUnit=\"foot\""
  LACKS "<CrossSect sta=\"150.000000\">")

kt_e2e(e2e_ktest_double_track_profiles_from_the_centre_line
  ARGS ktest --out ${KT_E2E_OUT}/ktest_double.xml --job double --file 1.1=${wz}/axis.pln --file 1.2=${wz}/axis.prf
       --option 1=1 --file 2.1=${wz}/left.pln --file 2.4=${wz}/cant_1_2.xml --file 3.1=${wz}/right.pln
  SAY "TREE PAGE1@Hz axis ok" "TREE PAGE2@Vt left ok" "TREE PAGE2@Cr cant_1_2 ok" "TREE PAGE3@Vt right ok"
      "RESULT 2 Rails: start chainage"
  NOT_SAY "BOX"
  OUTPUT ${KT_E2E_OUT}/ktest_double.xml
  CONTAINS "<Alignment name=\"axis_CCL\"" "<Alignment name=\"left\"" "<Alignment name=\"right\""
           "KT Stringline Layers" "Left_L" "staStart=\"0.000000\"")

kt_e2e(e2e_ktest_faulty_plan_keeps_the_importing_page
  ARGS ktest --out ${KT_E2E_OUT}/ktest_faulty.xml --job road --file 1.1=${wz}/gap.pln
  SAY "TREE PAGE1@Hz gap error" "BOX Exclamation: These files could not be imported or have faults: gap (Horizontal alignment)."
  EXIT 1223
  OUTPUT ${KT_E2E_OUT}/ktest_faulty.xml
  LACKS "<")

kt_e2e(e2e_ktest_old_cant_file_refused_in_double_track
  ARGS ktest --out ${KT_E2E_OUT}/ktest_oldcant.xml --job double --file 1.1=${wz}/axis.pln --file 1.2=${wz}/axis.prf
       --option 1=1
       --file 2.1=${wz}/left.pln --file 2.4=${wz}/cant_1_0_9.xml
  SAY "BOX Critical: The cant file \"cant_1_0_9\" was saved by an older version" "TREE PAGE2@Cr cant_1_0_9 error"
      "TREE PAGE2@Vt left error"
  EXIT 1223)

kt_e2e(e2e_ktest_option_the_converter_does_not_use
  ARGS ktest --out ${KT_E2E_OUT}/ktest_bad.xml --job road --choose 1.1=Centre
  EXIT 2)

kt_e2e(e2e_ktest_extension_block
  ARGS ktest --out ${KT_E2E_OUT}/ktest_ostr.xml --job single --file 1.1=${wz}/axis.pln --file 1.2=${wz}/axis.prf
       --file 1.4=${wz}/cant_1_2.xml --ostr
  SAY "TREE PAGE1@Cr cant_1_2 ok" "RESULT 1 Rails: end chainage"
  OUTPUT ${KT_E2E_OUT}/ktest_ostr.xml
  CONTAINS "<KTStringLineLayers>" "inclStringlines=\"Left,axis,Right\"")

# Files a reader takes without a fault but that hold nothing: each row is
# faulty with the report naming the file, and nothing is written.
kt_e2e(e2e_ktest_imports_that_store_nothing_are_faulty
  ARGS ktest --out ${KT_E2E_OUT}/ktest_nothing.xml --job road --file 1.1=${wz}/nothing.pln
       --file 1.2=${wz}/nothing.prf --file 1.3=${wz}/nothing.sec
  SAY "TREE PAGE1@Hz nothing error" "TREE PAGE1@Vt nothing error" "TREE PAGE1@Cr nothing error"
      "FAULT nothing: ${wz}/nothing.pln: The file holds no plan elements."
      "FAULT nothing: ${wz}/nothing.prf: The file holds no profile elements."
      "FAULT nothing: ${wz}/nothing.sec: The file holds no cross sections."
      "BOX Exclamation: These files could not be imported or have faults: nothing (Horizontal alignment), nothing (Vertical alignment), nothing (Cross sections)."
  NOT_SAY "RESULT"
  EXIT 1223
  OUTPUT ${KT_E2E_OUT}/ktest_nothing.xml
  LACKS "<")

# A reader that lets a number overflow: the row is faulty, naming the element.
kt_e2e(e2e_ktest_an_infinite_number_stored_is_faulty
  ARGS ktest --out ${KT_E2E_OUT}/ktest_overflow.xml --job road --file 1.1=${wz}/overflow.pln
       --file 1.2=${wz}/road.prf
  SAY "TREE PAGE1@Hz overflow error" "TREE PAGE1@Vt road ok"
      "FAULT overflow: ${wz}/overflow.pln: The start chainage of plan element 3 is not a finite number."
  NOT_SAY "RESULT"
  EXIT 1223
  OUTPUT ${KT_E2E_OUT}/ktest_overflow.xml
  LACKS "<")
