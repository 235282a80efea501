# Whole-converter cases of Bosko through kt_drive: a rail single-track job
# whose centre line and rails are chosen on the stringline-selection page.
set(bosko_examples ${PROJECT_SOURCE_DIR}/examples/bosko)
set(bosko_data ${KT_TEST_DATA_DIR}/bosko)
set(xsd12 ${KT_REFERENCE_DIR}/landxml/LandXML-1.2.xsd)
# The LandXML author is the user's name: fixed so that the output can be compared whole.
set(bosko_env "QT_QPA_PLATFORM=offscreen;USER=kestrun;LOGNAME=kestrun")
set(bosko_genio_choice --choose 1.1=C001 --choose 1.2=RL01 --choose 1.3=RR01)
set(bosko_xml_choice --choose 1.1=Axis --choose 1.2=Left --choose 1.3=Right)

# GENIO: a 12-dimension centre line (straight, clothoid, arc, clothoid,
# straight, a vertical curve), a polyline and a 6-dimension rail.
kt_e2e(e2e_bosko_genio
  ARGS bosko --job single --out ${KT_E2E_OUT}/bosko_track.xml --file 1.1=${bosko_examples}/track.txt
       ${bosko_genio_choice}
  SAY "TREE PAGE1@Hz track ok" "RESULT 1 Horizontal alignment: end chainage 400.000000 m."
  NOT_SAY "BOX" "DRIVE"
  OUTPUT ${KT_E2E_OUT}/bosko_track.xml
  GOLDEN ${bosko_data}/track_golden.xml)
set_tests_properties(e2e_bosko_genio PROPERTIES ENVIRONMENT "${bosko_env}")

# The same job in the extension form, which the LandXML schema takes whole
# (the plain form's stringline layer is Feature text).
kt_e2e(e2e_bosko_genio_schema
  ARGS bosko --job single --ostr --out ${KT_E2E_OUT}/bosko_track_ostr.xml --file 1.1=${bosko_examples}/track.txt
       ${bosko_genio_choice}
  NOT_SAY "BOX" "DRIVE"
  OUTPUT ${KT_E2E_OUT}/bosko_track_ostr.xml
  CONTAINS "spiType=\"clothoid\" constant=\"173.205081\"" "<ParaCurve length=\"160.000000\" desc=\"-8000.000000\">"
           "inclStringlines=\"C001,RL01,RR01\" centreLine=\"C001\""
  SCHEMA ${xsd12})

# LandXML: an alignment and a surface's breaklines; the file's unit (meter)
# is fixed on the preferences page.
kt_e2e(e2e_bosko_landxml
  ARGS bosko --job single --out ${KT_E2E_OUT}/bosko_surface.xml --file 1.1=${bosko_examples}/surface.xml
       ${bosko_xml_choice} --unit 5
  SAY "TREE PAGE1@Hz surface ok" "DRIVE the unit is fixed by the input files"
      "RESULT 1 Horizontal alignment: end chainage 150.000000 m."
  NOT_SAY "BOX"
  OUTPUT ${KT_E2E_OUT}/bosko_surface.xml
  GOLDEN ${bosko_data}/surface_golden.xml)
set_tests_properties(e2e_bosko_landxml PROPERTIES ENVIRONMENT "${bosko_env}")

kt_e2e(e2e_bosko_landxml_schema
  ARGS bosko --job single --ostr --out ${KT_E2E_OUT}/bosko_surface_ostr.xml --file 1.1=${bosko_examples}/surface.xml
       ${bosko_xml_choice}
  NOT_SAY "BOX" "DRIVE"
  OUTPUT ${KT_E2E_OUT}/bosko_surface_ostr.xml
  CONTAINS "<Alignment name=\"Left\"" "<PVI>100.000000 51.100000</PVI>"
  SCHEMA ${xsd12})

# A file of only "999" holds no stringline: the node is faulty, the wizard
# stays on the importing page and nothing is written.
kt_e2e(e2e_bosko_no_string
  ARGS bosko --job single --out ${KT_E2E_OUT}/bosko_999.xml --file 1.1=${bosko_data}/only999.txt
  EXIT 1223
  SAY "BOX Exclamation: The file is not valid for this conversion." "TREE PAGE1@Hz only999 error"
      "BOX Exclamation: These files could not be imported or have faults:"
  NOT_SAY "RESULT"
  OUTPUT ${KT_E2E_OUT}/bosko_999.xml
  LACKS "<")

kt_e2e(e2e_bosko_missing_file
  ARGS bosko --job single --out ${KT_E2E_OUT}/bosko_missing.xml --file 1.1=${bosko_data}/no-such-track.txt
  EXIT 1223
  SAY "BOX Exclamation: File not found:"
  NOT_SAY "TREE" "RESULT"
  OUTPUT ${KT_E2E_OUT}/bosko_missing.xml
  LACKS "<")

# A double-track job: the centre line from the LandXML file, the left track
# (with its rails) from the GENIO file, the right track from the LandXML file.
kt_e2e(e2e_bosko_double_track
  ARGS bosko --job double --ostr --out ${KT_E2E_OUT}/bosko_double.xml --file 1.1=${bosko_examples}/surface.xml
       --file 2.1=${bosko_examples}/track.txt --file 3.1=${bosko_examples}/surface.xml
       --choose 1.1=Axis --choose 2.1=C001 --choose 2.2=RL01 --choose 2.3=RR01 --choose 3.1=Right
  SAY "TREE PAGE1@Hz surface ok" "TREE PAGE2@Hz track ok" "TREE PAGE3@Hz surface ok"
      "RESULT 2 Horizontal alignment: end chainage 400.000000 m."
  NOT_SAY "BOX" "DRIVE"
  OUTPUT ${KT_E2E_OUT}/bosko_double.xml
  CONTAINS "inclStringlines=\"RL01,C001,RR01,Axis\" centreLine=\"C001\"" "inclStringlines=\"Axis,Right\" centreLine=\"Right\""
  SCHEMA ${xsd12})

# An empty file is refused without a box of its own: the node is faulty and
# the importing page names it.
kt_e2e(e2e_bosko_empty_file
  ARGS bosko --job single --out ${KT_E2E_OUT}/bosko_empty.xml --file 1.1=${bosko_data}/empty.txt
  EXIT 1223
  SAY "TREE PAGE1@Hz empty error" "BOX Exclamation: These files could not be imported or have faults: empty (Alignment)."
  NOT_SAY "RESULT" "Unhandler" "BOX Critical"
  OUTPUT ${KT_E2E_OUT}/bosko_empty.xml
  LACKS "<")

# A number beyond range refuses the file with one box, never leaves a string
# out of a file marked ok: a breakline reaching 1e308 followed by one of its
# name (which links to its end), a GENIO string whose chainage overflows.
kt_e2e(e2e_bosko_breakline_beyond_range_refused
  ARGS bosko --job single --out ${KT_E2E_OUT}/bosko_overflow_breakline.xml
       --file 1.1=${bosko_data}/overflow_breakline.xml --choose 1.1=Right
  EXIT 1223
  SAY "BOX Critical: Unhandler Error in ReadBoskoXml\\nOverflow in line Left" "TREE PAGE1@Hz overflow_breakline error"
  NOT_SAY "ChangeGenio2StringLines" "RESULT")
kt_e2e(e2e_bosko_genio_string_beyond_range_refused
  ARGS bosko --job single --out ${KT_E2E_OUT}/bosko_overflow_string.xml
       --file 1.1=${bosko_data}/overflow_string.txt --choose 1.1=RL02
  EXIT 1223
  SAY "BOX Critical: Unhandler Error in ReadBosko\\nOverflow in line RL01" "TREE PAGE1@Hz overflow_string error"
  NOT_SAY "ChangeGenio2StringLines" "RESULT")

# A stringline whose profile goes back (a hand-edited file) is refused on the
# importing page, where the user can mend it, not when the LandXML is written.
kt_e2e(e2e_bosko_stringline_profile_going_back_refused
  ARGS bosko --job single --out ${KT_E2E_OUT}/bosko_going_back.xml
       --file 1.1=${bosko_data}/profile_going_back.xml --choose 1.1=Axis
  EXIT 1223
  SAY "TREE PAGE1@Hz profile_going_back error" "stringline 1 (Axis): Profile element"
      "the reader stored elements going back"
  NOT_SAY "RESULT" "The profile goes back"
  OUTPUT ${KT_E2E_OUT}/bosko_going_back.xml
  LACKS "<")
