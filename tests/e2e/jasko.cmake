# Whole-converter cases of Jasko through kt_drive: one TRF file for the plan
# and the profile of a rail job.
set(jasko_examples ${PROJECT_SOURCE_DIR}/examples/jasko)
set(jasko_data ${KT_TEST_DATA_DIR}/jasko)
set(jasko_xsd ${KT_REFERENCE_DIR}/landxml/LandXML-1.2.xsd)
# The LandXML author is the user's name: fixed so that the output can be compared whole.
set(jasko_env "QT_QPA_PLATFORM=offscreen;USER=kestrun;LOGNAME=kestrun")
set(jasko_trf ${jasko_examples}/voie1.trf)

# Plain form: the track's layer block is Feature text, outside the schema.
kt_e2e(e2e_jasko_single_track
  ARGS jasko --out ${KT_E2E_OUT}/jasko_voie1.xml --job single --file 1.1=${jasko_trf} --file 1.2=${jasko_trf}
  SAY "TREE PAGE1@Hz voie1 ok" "TREE PAGE1@Vt voie1 ok"
      "RESULT 1 Horizontal alignment: end chainage 720.000000 m."
      "RESULT 1 Vertical alignment: end chainage 720.000000 m."
  NOT_SAY "BOX" "DRIVE"
  OUTPUT ${KT_E2E_OUT}/jasko_voie1.xml
  GOLDEN ${jasko_data}/voie1_golden.xml)
set_tests_properties(e2e_jasko_single_track PROPERTIES ENVIRONMENT "${jasko_env}")

kt_e2e(e2e_jasko_extension_block
  ARGS jasko --out ${KT_E2E_OUT}/jasko_ostr.xml --job single --file 1.1=${jasko_trf} --file 1.2=${jasko_trf} --ostr
  NOT_SAY "BOX" "DRIVE"
  OUTPUT ${KT_E2E_OUT}/jasko_ostr.xml
  GOLDEN ${jasko_data}/voie1_ostr_golden.xml
  SCHEMA ${jasko_xsd})
set_tests_properties(e2e_jasko_extension_block PROPERTIES ENVIRONMENT "${jasko_env}")

# A file of another format: the plan's node is faulty and the wizard stays.
kt_e2e(e2e_jasko_other_format
  ARGS jasko --out ${KT_E2E_OUT}/jasko_321.xml --job single --file 1.1=${jasko_data}/format321.trf
       --file 1.2=${jasko_trf}
  EXIT 1223
  SAY "BOX Critical: Assurez vous que le fichier TRF est bien au format 320" "TREE PAGE1@Hz format321 error"
      "TREE PAGE1@Vt voie1 ok" "BOX Exclamation: These files could not be imported or have faults:"
  NOT_SAY "RESULT"
  OUTPUT ${KT_E2E_OUT}/jasko_321.xml
  LACKS "<")

kt_e2e(e2e_jasko_missing_file
  ARGS jasko --out ${KT_E2E_OUT}/jasko_missing.xml --job single --file 1.1=${jasko_data}/no-such.trf
       --file 1.2=${jasko_trf}
  EXIT 1223
  SAY "BOX Exclamation: File not found:"
  NOT_SAY "TREE"
  OUTPUT ${KT_E2E_OUT}/jasko_missing.xml
  LACKS "<")

# The last plan element's end chainage written "72O.0000": the file is refused
# with its line and field, not read as a plan that ends at 660.
kt_e2e(e2e_jasko_bad_last_element
  ARGS jasko --out ${KT_E2E_OUT}/jasko_bad_end.xml --job single --file 1.1=${jasko_data}/voie1_bad_end.trf
       --file 1.2=${jasko_trf}
  EXIT 1223
  SAY "BOX Critical: Unhandler Error in ImportHzAligment\\nType mismatch: voie1_bad_end.trf line 31: the end chainage '72O.0000' is not a number"
      "TREE PAGE1@Hz voie1_bad_end error"
  NOT_SAY "RESULT"
  OUTPUT ${KT_E2E_OUT}/jasko_bad_end.xml
  LACKS "<")
