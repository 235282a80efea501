# Whole-converter cases of Hulda through kt_drive: a road of plan, profile and
# GRD cross sections.
set(hulda_examples ${PROJECT_SOURCE_DIR}/examples/hulda)
set(hulda_data ${KT_TEST_DATA_DIR}/hulda)
set(hulda_xsd ${KT_REFERENCE_DIR}/landxml/LandXML-1.2.xsd)
# The LandXML author is the user's name: fixed so that the output can be compared whole.
set(hulda_env "QT_QPA_PLATFORM=offscreen;USER=kestrun;LOGNAME=kestrun")
set(hulda_files --file 1.1=${hulda_examples}/road1_hz.txt --file 1.2=${hulda_examples}/road1_vt.txt)

# Plain form: the cross sections' vertex names are Feature text, outside the schema.
kt_e2e(e2e_hulda_road
  ARGS hulda --out ${KT_E2E_OUT}/hulda_road.xml ${hulda_files} --file 1.3=${hulda_examples}/road1.grd --unit 3
  SAY "TREE PAGE1@Hz road1_hz ok" "TREE PAGE1@Vt road1_vt ok" "TREE PAGE1@Cr road1 ok"
      "RESULT 1 Horizontal alignment: end chainage 756.000000 m."
      "RESULT 1 Cross sections: end chainage 720.000000 m."
  NOT_SAY "BOX" "DRIVE"
  OUTPUT ${KT_E2E_OUT}/hulda_road.xml
  GOLDEN ${hulda_data}/road1_golden.xml)
set_tests_properties(e2e_hulda_road PROPERTIES ENVIRONMENT "${hulda_env}")

# The extension form holds the same road and validates as written.
kt_e2e(e2e_hulda_road_extension_block
  ARGS hulda --out ${KT_E2E_OUT}/hulda_ostr.xml ${hulda_files} --file 1.3=${hulda_examples}/road1.grd --unit 3 --ostr
  NOT_SAY "BOX" "DRIVE"
  OUTPUT ${KT_E2E_OUT}/hulda_ostr.xml
  GOLDEN ${hulda_data}/road1_ostr_golden.xml
  SCHEMA ${hulda_xsd})
set_tests_properties(e2e_hulda_road_extension_block PROPERTIES ENVIRONMENT "${hulda_env}")

kt_e2e(e2e_hulda_plan_and_profile
  ARGS hulda --out ${KT_E2E_OUT}/hulda_plan.xml ${hulda_files} --unit 3
  SAY "TREE PAGE1@Hz road1_hz ok" "TREE PAGE1@Vt road1_vt ok"
  NOT_SAY "BOX" "DRIVE" "TREE PAGE1@Cr"
  OUTPUT ${KT_E2E_OUT}/hulda_plan.xml
  CONTAINS "<Alignment name=\"road1_hz\" length=\"756.000000\" staStart=\"0.000000\">"
           "<CircCurve length=\"159.968000\" radius=\"-4000.000000\">249.999995 105.000000</CircCurve>"
  LACKS "<CrossSects>"
  SCHEMA ${hulda_xsd})

# A GRD file given as the horizontal report: refused, the wizard stays.
kt_e2e(e2e_hulda_refused_plan
  ARGS hulda --out ${KT_E2E_OUT}/hulda_refused.xml --file 1.1=${hulda_examples}/road1.grd
       --file 1.2=${hulda_examples}/road1_vt.txt --unit 3
  EXIT 1223
  SAY "BOX Exclamation: The file is not valid for this conversion." "TREE PAGE1@Hz road1 error"
      "TREE PAGE1@Vt road1_vt ok" "BOX Exclamation: These files could not be imported or have faults:"
  NOT_SAY "RESULT"
  OUTPUT ${KT_E2E_OUT}/hulda_refused.xml
  LACKS "<")

kt_e2e(e2e_hulda_missing_profile
  ARGS hulda --out ${KT_E2E_OUT}/hulda_missing.xml --file 1.1=${hulda_examples}/road1_hz.txt
       --file 1.2=${hulda_data}/no-such-profile.txt --unit 3
  EXIT 1223
  SAY "BOX Exclamation: File not found:"
  NOT_SAY "TREE"
  OUTPUT ${KT_E2E_OUT}/hulda_missing.xml
  LACKS "<")
