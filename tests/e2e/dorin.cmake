# Whole-converter cases of Dorin through kt_drive: the listing route and the
# DXF route with the stand-in of the outside program.
set(dorin_examples ${PROJECT_SOURCE_DIR}/examples/dorin)
set(dorin_data ${KT_TEST_DATA_DIR}/dorin)
set(xsd12 ${KT_REFERENCE_DIR}/landxml/LandXML-1.2.xsd)
# The LandXML author is the user's name: fixed so that the output can be compared whole.
set(dorin_env "QT_QPA_PLATFORM=offscreen;USER=kestrun;LOGNAME=kestrun")
add_dependencies(kt_drive kt_dorin_dxf_standin)

kt_e2e(e2e_dorin_listings
  ARGS dorin --out ${KT_E2E_OUT}/dorin_listings.xml --file 1.1=${dorin_examples}/alineaciones.lst
       --file 1.2=${dorin_examples}/rasantes.lst --file 1.3=${dorin_examples}/secciones_completas.lst
       --filter 1.3=1 --layers all
  SAY "TREE PAGE1@Hz alineaciones ok" "TREE PAGE1@Vt rasantes ok" "TREE PAGE1@Cr secciones_completas ok"
      "RESULT 1 Horizontal alignment: end chainage 340.000000 m."
      "RESULT 1 Cross sections: end chainage 60.000000 m."
  NOT_SAY "BOX" "DRIVE"
  OUTPUT ${KT_E2E_OUT}/dorin_listings.xml
  GOLDEN ${dorin_data}/listings_golden.xml)
set_tests_properties(e2e_dorin_listings PROPERTIES ENVIRONMENT "${dorin_env}")

# The simple cross-section listing (filter 2); plan and profile checked against the schema alone.
kt_e2e(e2e_dorin_simple_sections
  ARGS dorin --out ${KT_E2E_OUT}/dorin_simple.xml --file 1.1=${dorin_examples}/alineaciones.lst
       --file 1.2=${dorin_examples}/rasantes.lst --file 1.3=${dorin_examples}/secciones_simples.lst
       --filter 1.3=2 --layers all
  SAY "TREE PAGE1@Cr secciones_simples ok" "RESULT 1 Cross sections: end chainage 40.000000 m."
  NOT_SAY "BOX" "DRIVE"
  OUTPUT ${KT_E2E_OUT}/dorin_simple.xml
  CONTAINS "<CrossSect sta=\"20.001000\">" "<CrossSectSurf name=\"2\">")

kt_e2e(e2e_dorin_plan_and_profile_schema
  ARGS dorin --out ${KT_E2E_OUT}/dorin_schema.xml --file 1.1=${dorin_examples}/alineaciones.lst
       --file 1.2=${dorin_examples}/rasantes.lst
  SAY "TREE PAGE1@Hz alineaciones ok" "TREE PAGE1@Vt rasantes ok"
  NOT_SAY "BOX" "DRIVE"
  OUTPUT ${KT_E2E_OUT}/dorin_schema.xml
  CONTAINS "radiusStart=\"INF\" radiusEnd=\"450.000000\""
  SCHEMA ${xsd12})

kt_e2e(e2e_dorin_grade_listing_refused
  ARGS dorin --out ${KT_E2E_OUT}/dorin_refused.xml --file 1.1=${dorin_examples}/alineaciones.lst
       --file 1.2=${dorin_examples}/alineaciones.lst
  EXIT 1223
  SAY "TREE PAGE1@Vt alineaciones error" "BOX Exclamation: These files could not be imported or have faults:"
  NOT_SAY "RESULT"
  OUTPUT ${KT_E2E_OUT}/dorin_refused.xml
  LACKS "<")

# The DXF route: the stand-in writes the fragment, Dorin splices it.
kt_e2e(e2e_dorin_dxf_route
  ARGS dorin --dxf-program-dir ${KT_DORIN_PROGRAM_DIR} --out ${KT_E2E_OUT}/dorin_dxf.xml
       --file 1.1=${dorin_examples}/alineaciones.lst --file 1.2=${dorin_examples}/rasantes.lst
       --file 1.3=${dorin_data}/seccion.dxf --filter 1.3=1
  SAY "TREE PAGE1@Hz alineaciones ok" "TREE PAGE1@Vt rasantes ok" "TREE PAGE1@Cr seccion ok"
      "RESULT 1 Horizontal alignment: end chainage 340.000000 m."
      "RESULT 1 Vertical alignment: end chainage 340.000000 m."
  NOT_SAY "BOX" "DRIVE" "Cross sections"
  OUTPUT ${KT_E2E_OUT}/dorin_dxf.xml
  GOLDEN ${dorin_data}/dxf_golden.xml
  SCHEMA ${xsd12})
set_tests_properties(e2e_dorin_dxf_route PROPERTIES ENVIRONMENT "${dorin_env}")

# A program that ends with 1 marks the cross sections faulty: no output.
kt_e2e(e2e_dorin_dxf_program_fails
  ARGS dorin --dxf-program-dir ${KT_DORIN_PROGRAM_DIR} --out ${KT_E2E_OUT}/dorin_dxf_fail.xml
       --file 1.1=${dorin_examples}/alineaciones.lst --file 1.2=${dorin_examples}/rasantes.lst
       --file 1.3=${dorin_data}/falla.dxf
  EXIT 1223
  SAY "TREE PAGE1@Hz alineaciones ok" "TREE PAGE1@Cr falla error"
      "BOX Exclamation: These files could not be imported or have faults:"
  NOT_SAY "RESULT"
  OUTPUT ${KT_E2E_OUT}/dorin_dxf_fail.xml
  LACKS "<")
