# Whole-converter cases of Lumar through kt_drive.
set(lumar_examples ${PROJECT_SOURCE_DIR}/examples/lumar)
set(lumar_data ${KT_TEST_DATA_DIR}/lumar)
set(xsd12 ${KT_REFERENCE_DIR}/landxml/LandXML-1.2.xsd)

kt_e2e(e2e_lumar_plan_profile_and_sections
  ARGS lumar --out ${KT_E2E_OUT}/lumar_eje1.xml --file 1.1=${lumar_examples}/eje1.eje
       --file 1.2=${lumar_examples}/eje1.ras --file 1.3=${lumar_examples}/eje1.tra --filter 1.3=1 --layers all
  SAY "TREE PAGE1@Hz eje1 ok" "TREE PAGE1@Vt eje1 ok" "TREE PAGE1@Cr eje1 ok"
      "RESULT 1 Cross sections: end chainage 450.000000 m."
  NOT_SAY "BOX" "DRIVE"
  OUTPUT ${KT_E2E_OUT}/lumar_eje1.xml
  GOLDEN ${lumar_data}/eje1_golden.xml)

kt_e2e(e2e_lumar_plan_and_profile
  ARGS lumar --out ${KT_E2E_OUT}/lumar_plan.xml --file 1.1=${lumar_examples}/eje1.eje
       --file 1.2=${lumar_examples}/eje1.ras
  SAY "RESULT 1 Horizontal alignment: end chainage 470.000000 m." "RESULT 1 Vertical alignment: end chainage 470.000000 m."
  NOT_SAY "BOX" "DRIVE"
  OUTPUT ${KT_E2E_OUT}/lumar_plan.xml
  CONTAINS "radiusStart=\"INF\" radiusEnd=\"300.000000\"" "<ParaCurve length=\"80.000000\" desc=\"-2000.000000\">"
  SCHEMA ${xsd12})

# Overlapping vertical curves refuse the grade file: one report, the page stays.
kt_e2e(e2e_lumar_overlapping_curves
  ARGS lumar --out ${KT_E2E_OUT}/lumar_overlap.xml --file 1.1=${lumar_examples}/eje1.eje
       --file 1.2=${lumar_data}/overlap.ras
  EXIT 1223
  SAY "BOX Critical: The vertical curves of the profile file overlap" "TREE PAGE1@Vt overlap error"
      "BOX Exclamation: These files could not be imported or have faults:"
  NOT_SAY "RESULT"
  OUTPUT ${KT_E2E_OUT}/lumar_overlap.xml
  LACKS "<")

kt_e2e(e2e_lumar_missing_file
  ARGS lumar --out ${KT_E2E_OUT}/lumar_missing.xml --file 1.1=${lumar_data}/no-such-axis.eje
  EXIT 1223
  SAY "BOX Exclamation: File not found:"
  NOT_SAY "TREE" "RESULT")
