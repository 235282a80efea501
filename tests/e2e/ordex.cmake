# Whole-converter cases of Ordex through kt_drive.
set(ordex_examples ${PROJECT_SOURCE_DIR}/examples/ordex)
set(ordex_data ${KT_TEST_DATA_DIR}/ordex)
set(xsd12 ${KT_REFERENCE_DIR}/landxml/LandXML-1.2.xsd)
# The LandXML author is the user's name: fixed so that the output can be compared whole.
set(ordex_env "QT_QPA_PLATFORM=offscreen;USER=kestrun;LOGNAME=kestrun")

kt_e2e(e2e_ordex_plan_profile_and_sections
  ARGS ordex --out ${KT_E2E_OUT}/ordex_eje.xml --file 1.1=${ordex_examples}/eje.txt
       --file 1.2=${ordex_examples}/rasante.txt --file 1.3=${ordex_examples}/secciones.txt --layers all
  SAY "TREE PAGE1@Hz eje ok" "TREE PAGE1@Vt rasante ok" "TREE PAGE1@Cr secciones ok"
      "RESULT 1 Horizontal alignment: end chainage 362.500000 m."
      "RESULT 1 Cross sections: end chainage 100.000000 m."
  NOT_SAY "BOX" "DRIVE"
  OUTPUT ${KT_E2E_OUT}/ordex_eje.xml
  GOLDEN ${ordex_data}/eje_golden.xml)
set_tests_properties(e2e_ordex_plan_profile_and_sections PROPERTIES ENVIRONMENT "${ordex_env}")

# Without the sections the output is checked against the schema.
kt_e2e(e2e_ordex_plan_and_profile_schema
  ARGS ordex --out ${KT_E2E_OUT}/ordex_schema.xml --file 1.1=${ordex_examples}/eje.txt
       --file 1.2=${ordex_examples}/rasante.txt
  SAY "TREE PAGE1@Hz eje ok" "TREE PAGE1@Vt rasante ok"
  NOT_SAY "BOX" "DRIVE" "Cross sections"
  OUTPUT ${KT_E2E_OUT}/ordex_schema.xml
  CONTAINS "<Alignment name=\"eje\" length=\"362.500000\"" "radiusStart=\"INF\" radiusEnd=\"450.000000\""
  SCHEMA ${xsd12})

# Touching curves with the grade line of no length between them as a row of
# its own: the curves meet at its chainage.
kt_e2e(e2e_ordex_touching_curves
  ARGS ordex --out ${KT_E2E_OUT}/ordex_touching.xml --file 1.1=${ordex_examples}/eje.txt
       --file 1.2=${ordex_data}/rasante_touching.txt
  SAY "TREE PAGE1@Hz eje ok" "TREE PAGE1@Vt rasante_touching ok"
      "RESULT 1 Vertical alignment: end chainage 362.500000 m."
  NOT_SAY "BOX" "DRIVE"
  OUTPUT ${KT_E2E_OUT}/ordex_touching.xml
  CONTAINS "<ParaCurve length=\"40.000000\" desc=\"-2000.000000\">70.000000 101.400000</ParaCurve>"
           "<ParaCurve length=\"40.000000\" desc=\"2000.000000\">110.000000 101.400000</ParaCurve>"
  SCHEMA ${xsd12})

kt_e2e(e2e_ordex_short_row_refused
  ARGS ordex --out ${KT_E2E_OUT}/ordex_short.xml --file 1.1=${ordex_data}/short_plan.txt
       --file 1.2=${ordex_examples}/rasante.txt
  EXIT 1223
  SAY "BOX Critical: Unhandler Error in ImportHzAligment\\nLine 2 is not a valid plan row"
      "TREE PAGE1@Hz short_plan error" "TREE PAGE1@Vt rasante ok"
      "BOX Exclamation: These files could not be imported or have faults:"
  NOT_SAY "RESULT"
  OUTPUT ${KT_E2E_OUT}/ordex_short.xml
  LACKS "<")

kt_e2e(e2e_ordex_missing_plan
  ARGS ordex --out ${KT_E2E_OUT}/ordex_missing.xml --file 1.1=${ordex_data}/no-such-plan.txt
       --file 1.2=${ordex_examples}/rasante.txt
  EXIT 1223
  SAY "BOX Exclamation: File not found:"
  NOT_SAY "TREE"
  OUTPUT ${KT_E2E_OUT}/ordex_missing.xml
  LACKS "<")

# A profile may end in a curve (after a row of no length, as printed): the
# curve is written with its exit grade and end from the curve itself.
kt_e2e(e2e_ordex_profile_ends_in_a_circular_curve
  ARGS ordex --out ${KT_E2E_OUT}/ordex_circle_last.xml --file 1.1=${ordex_examples}/eje.txt
       --file 1.2=${ordex_data}/rasante_circle_last.txt
  SAY "TREE PAGE1@Hz eje ok" "TREE PAGE1@Vt rasante_circle_last ok"
      "RESULT 1 Vertical alignment: end chainage 350.000000 m."
  NOT_SAY "BOX" "DRIVE"
  OUTPUT ${KT_E2E_OUT}/ordex_circle_last.xml
  CONTAINS "<CircCurve length=\"150.000000\" radius=\"15000.000000\">275.009380 105.500188</CircCurve>"
           "<PVI>350.000000 107.750619</PVI>"
  SCHEMA ${xsd12})

kt_e2e(e2e_ordex_profile_ends_in_a_parabola
  ARGS ordex --out ${KT_E2E_OUT}/ordex_parabola_last.xml --file 1.1=${ordex_examples}/eje.txt
       --file 1.2=${ordex_data}/rasante_parabola_last.txt
  SAY "TREE PAGE1@Hz eje ok" "TREE PAGE1@Vt rasante_parabola_last ok"
      "RESULT 1 Vertical alignment: end chainage 300.000000 m."
  NOT_SAY "BOX" "DRIVE"
  OUTPUT ${KT_E2E_OUT}/ordex_parabola_last.xml
  CONTAINS "<ParaCurve length=\"100.000000\" desc=\"-5000.000000\">250.000000 105.000000</ParaCurve>"
           "<PVI>300.000000 105.000000</PVI>"
  SCHEMA ${xsd12})
