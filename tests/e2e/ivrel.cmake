# Whole-converter cases of Ivrel through kt_drive.
set(ivrel_examples ${PROJECT_SOURCE_DIR}/examples/ivrel)
set(ivrel_data ${KT_TEST_DATA_DIR}/ivrel)
set(xsd12 ${KT_REFERENCE_DIR}/landxml/LandXML-1.2.xsd)
# The LandXML author is the user's name: fixed so that the output can be compared whole.
set(ivrel_env "QT_QPA_PLATFORM=offscreen;USER=kestrun;LOGNAME=kestrun")

# The plan listing read as version 4.xx (the second filter of its slot).
kt_e2e(e2e_ivrel_plan_and_profile
  ARGS ivrel --out ${KT_E2E_OUT}/ivrel_eje1.xml --file 1.1=${ivrel_examples}/eje1_planta.txt
       --filter 1.1=2 --file 1.2=${ivrel_examples}/eje1_alzado.txt
  SAY "TREE PAGE1@Hz eje1_planta ok" "TREE PAGE1@Vt eje1_alzado ok"
      "RESULT 1 Horizontal alignment: end chainage 370.000000 m."
  NOT_SAY "BOX" "DRIVE"
  OUTPUT ${KT_E2E_OUT}/ivrel_eje1.xml
  GOLDEN ${ivrel_data}/eje1_golden.xml
  SCHEMA ${xsd12})
set_tests_properties(e2e_ivrel_plan_and_profile PROPERTIES ENVIRONMENT "${ivrel_env}")

# A profile listing offered as the plan: no row of plan numbers; its node
# is marked and the wizard stays on the importing page.
kt_e2e(e2e_ivrel_refused_plan
  ARGS ivrel --out ${KT_E2E_OUT}/ivrel_refused.xml --file 1.1=${ivrel_examples}/eje1_alzado.txt
       --file 1.2=${ivrel_examples}/eje1_alzado.txt
  EXIT 1223
  SAY "TREE PAGE1@Hz eje1_alzado error" "TREE PAGE1@Vt eje1_alzado ok"
      "BOX Exclamation: These files could not be imported or have faults:"
  NOT_SAY "RESULT"
  OUTPUT ${KT_E2E_OUT}/ivrel_refused.xml
  LACKS "<")

# The tunnel job beside the tunnel editor's stand-in (Arbel's runner).
if(COMMAND arbel_e2e)
  arbel_e2e(e2e_ivrel_tunnel
    ARGS ivrel --out ${KT_E2E_OUT}/ivrel_tunnel.xml --file 1.1=${ivrel_examples}/eje1_planta.txt
         --file 1.2=${ivrel_examples}/eje1_alzado.txt --file 1.3=${ivrel_examples}/tunel1.xml
    SAY "TREE PAGE1@Hz eje1_planta ok" "TREE PAGE1@Vt eje1_alzado ok" "TREE PAGE1@Cr tunel1 ok"
        "RESULT 1 Tunnel profiles: end chainage 300.000000 m."
    NOT_SAY "BOX" "DRIVE"
    BESIDE_EDITOR
    OUTPUT ${KT_E2E_OUT}/ivrel_tunnel.xml
    GOLDEN ${ivrel_data}/eje1_tunnel_golden.xml
    XSD ${xsd12})
endif()
