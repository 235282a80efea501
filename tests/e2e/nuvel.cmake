# Whole-converter cases of Nuvel through kt_drive.
set(nuvel_examples ${PROJECT_SOURCE_DIR}/examples/nuvel)
set(nuvel_data ${KT_TEST_DATA_DIR}/nuvel)
set(xsd12 ${KT_REFERENCE_DIR}/landxml/LandXML-1.2.xsd)

kt_e2e(e2e_nuvel_plan_and_profile
  ARGS nuvel --out ${KT_E2E_OUT}/nuvel_tunel.xml --file 1.1=${nuvel_examples}/tunel.hoz
       --file 1.2=${nuvel_examples}/tunel.ver
  SAY "TREE PAGE1@Hz tunel ok" "TREE PAGE1@Vt tunel ok" "RESULT 1 Vertical alignment: end chainage 372.000000 m."
  NOT_SAY "BOX" "DRIVE"
  OUTPUT ${KT_E2E_OUT}/nuvel_tunel.xml
  GOLDEN ${nuvel_data}/tunel_golden.xml
  SCHEMA ${xsd12})

# With the tunnel profile file, beside the tunnel editor's stand-in.
arbel_e2e(e2e_nuvel_tunnel_profiles
  ARGS nuvel --out ${KT_E2E_OUT}/nuvel_tunnel.xml --file 1.1=${nuvel_examples}/tunel.hoz
       --file 1.2=${nuvel_examples}/tunel.ver --file 1.3=${nuvel_examples}/tunel1.xml
  SAY "TREE PAGE1@Cr tunel1 ok" "RESULT 1 Tunnel profiles: end chainage 300.000000 m."
  NOT_SAY "BOX" "DRIVE"
  BESIDE_EDITOR
  OUTPUT ${KT_E2E_OUT}/nuvel_tunnel.xml
  XSD ${xsd12})

kt_e2e(e2e_nuvel_not_a_plan
  ARGS nuvel --out ${KT_E2E_OUT}/nuvel_bad.xml --file 1.1=${nuvel_examples}/tunel1.xml
  EXIT 1223
  SAY "TREE PAGE1@Hz tunel1 error" "BOX Exclamation: These files could not be imported or have faults:"
  NOT_SAY "RESULT")

# A profile listing of another converter read as HOZ rows: its "radii" make no
# arc between its points; the file is refused, never an unexpected error.
kt_e2e(e2e_nuvel_foreign_rows_refused
  ARGS nuvel --out ${KT_E2E_OUT}/nuvel_foreign.xml --file 1.1=${PROJECT_SOURCE_DIR}/examples/ordex/rasante.txt
  EXIT 1223
  SAY "BOX Exclamation: The file is not valid for this conversion." "TREE PAGE1@Hz rasante error"
  NOT_SAY "Unhandler" "RESULT")
