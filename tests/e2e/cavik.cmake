# Whole-converter cases of Cavik through kt_drive.
set(cavik_examples ${PROJECT_SOURCE_DIR}/examples/cavik)
set(cavik_data ${KT_TEST_DATA_DIR}/cavik)
set(xsd12 ${KT_REFERENCE_DIR}/landxml/LandXML-1.2.xsd)
# The LandXML author is the user's name: fixed so that the output can be compared whole.
set(cavik_env "QT_QPA_PLATFORM=offscreen;USER=kestrun;LOGNAME=kestrun")

kt_e2e(e2e_cavik_plan_and_gradient
  ARGS cavik --out ${KT_E2E_OUT}/cavik_achse1.xml --file 1.1=${cavik_examples}/achse1.040
       --file 1.2=${cavik_examples}/achse1.021
  SAY "TREE PAGE1@Hz achse1 ok" "TREE PAGE1@Vt achse1 ok" "RESULT 1 Horizontal alignment: end chainage 370.000000 m."
  NOT_SAY "BOX" "DRIVE" "AXIS"
  OUTPUT ${KT_E2E_OUT}/cavik_achse1.xml
  GOLDEN ${cavik_data}/achse1_golden.xml
  SCHEMA ${xsd12})
set_tests_properties(e2e_cavik_plan_and_gradient PROPERTIES ENVIRONMENT "${cavik_env}")

# Two axes in each file: the centre-line dialog opens for each and axis 2 is chosen.
kt_e2e(e2e_cavik_second_axis
  ARGS cavik --axis 2 --out ${KT_E2E_OUT}/cavik_zwei.xml --file 1.1=${cavik_examples}/zwei.040
       --file 1.2=${cavik_examples}/zwei.021
  SAY "AXIS zwei.040 1,2" "AXIS zwei.021 1,2" "TREE PAGE1@Hz zwei ok" "TREE PAGE1@Vt zwei ok"
      "RESULT 1 Horizontal alignment: start chainage 1000.000000 m."
      "RESULT 1 Vertical alignment: end chainage 1300.000000 m."
  NOT_SAY "BOX" "DRIVE"
  OUTPUT ${KT_E2E_OUT}/cavik_zwei.xml
  GOLDEN ${cavik_data}/zwei_axis2_golden.xml
  SCHEMA ${xsd12})
set_tests_properties(e2e_cavik_second_axis PROPERTIES ENVIRONMENT "${cavik_env}")

# A gradient file offered as the plan: not a valid file; the wizard stays.
kt_e2e(e2e_cavik_refused_plan
  ARGS cavik --out ${KT_E2E_OUT}/cavik_refused.xml --file 1.1=${cavik_examples}/achse1.021
       --file 1.2=${cavik_examples}/achse1.021
  EXIT 1223
  SAY "BOX Exclamation: The file is not valid for this conversion." "TREE PAGE1@Hz achse1 error" "TREE PAGE1@Vt achse1 ok"
  NOT_SAY "RESULT" "AXIS"
  OUTPUT ${KT_E2E_OUT}/cavik_refused.xml
  LACKS "<")

# The tunnel job beside the tunnel editor's stand-in (Arbel's runner).
if(COMMAND arbel_e2e)
  arbel_e2e(e2e_cavik_tunnel
    ARGS cavik --out ${KT_E2E_OUT}/cavik_tunnel.xml --file 1.1=${cavik_examples}/achse1.040
         --file 1.2=${cavik_examples}/achse1.021 --file 1.3=${cavik_examples}/tunel1.xml
    SAY "TREE PAGE1@Hz achse1 ok" "TREE PAGE1@Vt achse1 ok" "TREE PAGE1@Cr tunel1 ok"
        "RESULT 1 Tunnel profiles: end chainage 300.000000 m."
    NOT_SAY "BOX" "DRIVE"
    BESIDE_EDITOR
    OUTPUT ${KT_E2E_OUT}/cavik_tunnel.xml
    GOLDEN ${cavik_data}/achse1_tunnel_golden.xml
    XSD ${xsd12})
endif()

# Parabolas of 3334 whose tangents overlap by 0.02, within rounding: stored
# touching, so the profile's stations never run back (150.010 then 149.990).
kt_e2e(e2e_cavik_touching_curves
  ARGS cavik --out ${KT_E2E_OUT}/cavik_touching.xml --file 1.1=${cavik_examples}/achse1.040
       --file 1.2=${cavik_data}/touching.021
  SAY "TREE PAGE1@Vt touching ok"
  NOT_SAY "BOX" "DRIVE"
  OUTPUT ${KT_E2E_OUT}/cavik_touching.xml
  CONTAINS "<ParaCurve length=\"100.020000\" desc=\"-3334.000000\">"
  LACKS "<PVI>149.990000"
  SCHEMA ${xsd12})
set_tests_properties(e2e_cavik_touching_curves PROPERTIES ENVIRONMENT "${cavik_env}")
