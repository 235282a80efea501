# Whole-converter cases of Pexin through kt_drive.
set(pexin_examples ${PROJECT_SOURCE_DIR}/examples/pexin)
set(pexin_data ${KT_TEST_DATA_DIR}/pexin)
set(xsd12 ${KT_REFERENCE_DIR}/landxml/LandXML-1.2.xsd)
# The LandXML author is the user's name: fixed so that the output can be compared whole.
set(pexin_env "QT_QPA_PLATFORM=offscreen;USER=kestrun;LOGNAME=kestrun")

kt_e2e(e2e_pexin_plan_profile_and_sections
  ARGS pexin --out ${KT_E2E_OUT}/pexin_axe1.xml --file 1.1=${pexin_examples}/axe1.ptc
       --file 1.2=${pexin_examples}/axe1.lon --file 1.3=${pexin_examples}/axe1.pro
  SAY "TREE PAGE1@Hz axe1 ok" "TREE PAGE1@Vt axe1 ok" "TREE PAGE1@Cr axe1 ok"
      "RESULT 1 Horizontal alignment: end chainage 700.000000 m."
      "RESULT 1 Cross sections: start chainage 50.000000 m."
  NOT_SAY "BOX" "DRIVE"
  OUTPUT ${KT_E2E_OUT}/pexin_axe1.xml
  GOLDEN ${pexin_data}/axe1_golden.xml)
set_tests_properties(e2e_pexin_plan_profile_and_sections PROPERTIES ENVIRONMENT "${pexin_env}")

# Plan and profile alone are schema-valid (the plain-mode cross sections
# carry vertex names as Feature text, outside the schema by design).
kt_e2e(e2e_pexin_plan_and_profile_schema
  ARGS pexin --out ${KT_E2E_OUT}/pexin_schema.xml --file 1.1=${pexin_examples}/axe1.ptc
       --file 1.2=${pexin_examples}/axe1.lon
  SAY "TREE PAGE1@Hz axe1 ok" "TREE PAGE1@Vt axe1 ok" "RESULT 1 Vertical alignment: end chainage 700.000000 m."
  NOT_SAY "BOX" "DRIVE" "Cross sections"
  OUTPUT ${KT_E2E_OUT}/pexin_schema.xml
  CONTAINS "<Project name=\"&lt;axe1.ptc + axe1.lon&gt;\" desc=\"Pexin Converter\" />"
           "<CircCurve length=\"60.000000\" radius=\"3000.000000\">"
  SCHEMA ${xsd12})

# A profile file without records, then cross sections: no profile to take
# their heights from, so the section node is faulty with the reason too,
# and the wizard stays.
kt_e2e(e2e_pexin_sections_without_profile
  ARGS pexin --out ${KT_E2E_OUT}/pexin_noprofile.xml --file 1.1=${pexin_examples}/axe1.ptc
       --file 1.2=${pexin_data}/not_a_profile.lon --file 1.3=${pexin_examples}/axe1.pro
  EXIT 1223
  SAY "BOX Exclamation: The file is not valid for this conversion." "TREE PAGE1@Vt not_a_profile error"
      "BOX Critical: The cross sections take their heights from the profile, but the chosen profile file holds no profile."
      "TREE PAGE1@Hz axe1 ok"
      "TREE PAGE1@Cr axe1 error" "BOX Exclamation: These files could not be imported or have faults:"
  NOT_SAY "RESULT"
  OUTPUT ${KT_E2E_OUT}/pexin_noprofile.xml
  LACKS "<")

# Text of another kind, whose KEY=VALUE lines could read as records of
# elements all at 0: both rows are faulty (the reader refuses the file, or the
# import driver finds that it holds nothing), and a section file after such
# a profile is told that the chosen file holds no profile.
kt_e2e(e2e_pexin_readme_holds_no_plan_and_no_profile
  ARGS pexin --out ${KT_E2E_OUT}/pexin_readme.xml --file 1.1=${PROJECT_SOURCE_DIR}/README.md
       --file 1.2=${PROJECT_SOURCE_DIR}/README.md
  EXIT 1223
  SAY "TREE PAGE1@Hz README error" "TREE PAGE1@Vt README error" "FAULT README: "
  NOT_SAY "RESULT"
  OUTPUT ${KT_E2E_OUT}/pexin_readme.xml
  LACKS "<")

kt_e2e(e2e_pexin_sections_after_a_profile_that_holds_nothing
  ARGS pexin --out ${KT_E2E_OUT}/pexin_readme_sections.xml --file 1.1=${pexin_examples}/axe1.ptc
       --file 1.2=${PROJECT_SOURCE_DIR}/README.md --file 1.3=${pexin_examples}/axe1.pro
  EXIT 1223
  SAY "TREE PAGE1@Vt README error" "TREE PAGE1@Cr axe1 error"
      "BOX Critical: The cross sections take their heights from the profile, but the chosen profile file holds no profile."
  NOT_SAY "no profile was imported"
  OUTPUT ${KT_E2E_OUT}/pexin_readme_sections.xml
  LACKS "<")

kt_e2e(e2e_pexin_missing_plan
  ARGS pexin --out ${KT_E2E_OUT}/pexin_missing.xml --file 1.1=${pexin_data}/no-such-plan.ptc
       --file 1.2=${pexin_examples}/axe1.lon
  EXIT 1223
  SAY "BOX Exclamation: File not found:"
  NOT_SAY "TREE"
  OUTPUT ${KT_E2E_OUT}/pexin_missing.xml
  LACKS "<")
