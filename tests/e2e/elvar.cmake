# Whole-converter cases of Elvar through kt_drive.
set(elvar_examples ${PROJECT_SOURCE_DIR}/examples/elvar)
set(elvar_data ${KT_TEST_DATA_DIR}/elvar)
set(elvar_samples ${KT_REFERENCE_DIR}/samples/landxml)
set(xsd12 ${KT_REFERENCE_DIR}/landxml/LandXML-1.2.xsd)
# The LandXML author is the user's name: fixed so that the output can be compared whole.
set(elvar_env "QT_QPA_PLATFORM=offscreen;USER=kestrun;LOGNAME=kestrun")

kt_e2e(e2e_elvar_plan_and_profile
  ARGS elvar --out ${KT_E2E_OUT}/elvar_track.xml --job single --file 1.1=${elvar_examples}/track_plan.xml
       --file 1.2=${elvar_examples}/track_profile.xml
  SAY "TREE PAGE1@Hz track_plan ok" "TREE PAGE1@Vt track_profile ok"
      "RESULT 1 Horizontal alignment: end chainage 750.000000 m."
  NOT_SAY "BOX" "DRIVE"
  OUTPUT ${KT_E2E_OUT}/elvar_track.xml
  GOLDEN ${elvar_data}/track_golden.xml)
set_tests_properties(e2e_elvar_plan_and_profile PROPERTIES ENVIRONMENT "${elvar_env}")

kt_e2e(e2e_elvar_extension_block
  ARGS elvar --out ${KT_E2E_OUT}/elvar_track_ostr.xml --job single --file 1.1=${elvar_examples}/track_plan.xml
       --file 1.2=${elvar_examples}/track_profile.xml --ostr
  NOT_SAY "BOX" "DRIVE"
  OUTPUT ${KT_E2E_OUT}/elvar_track_ostr.xml
  GOLDEN ${elvar_data}/track_ostr_golden.xml
  SCHEMA ${xsd12})
set_tests_properties(e2e_elvar_extension_block PROPERTIES ENVIRONMENT "${elvar_env}")

# One file in feet for both slots: the unit comes from the file and is fixed,
# the last alignment with geometry is the track.
kt_e2e(e2e_elvar_one_file_in_feet
  ARGS elvar --out ${KT_E2E_OUT}/elvar_feet.xml --job single --file 1.1=${elvar_data}/tracks_ft.xml
       --file 1.2=${elvar_data}/tracks_ft.xml --unit 3 --ostr
  SAY "DRIVE the unit is fixed by the input files" "TREE PAGE1@Hz tracks_ft ok" "TREE PAGE1@Vt tracks_ft ok"
      "RESULT 1 Horizontal alignment: start chainage 1000.000000 fi."
  NOT_SAY "BOX"
  OUTPUT ${KT_E2E_OUT}/elvar_feet.xml
  CONTAINS "linearUnit=\"foot\"" "<Alignment name=\"Track 2\"" "staAhead=\"1600.000000\"" "<ProfAlign name=\"Track 2\">"
  LACKS "Track 1" "Siding"
  SCHEMA ${xsd12})

kt_e2e(e2e_elvar_double_track
  ARGS elvar --out ${KT_E2E_OUT}/elvar_double.xml --job double --file 1.1=${elvar_examples}/track_plan.xml
       --file 1.2=${elvar_examples}/track_profile.xml --file 2.1=${elvar_data}/tracks_ft.xml
       --file 2.2=${elvar_data}/tracks_ft.xml --ostr
  SAY "TREE PAGE1@Hz track_plan ok" "TREE PAGE2@Hz tracks_ft ok" "TREE PAGE2@Vt tracks_ft ok"
  NOT_SAY "BOX"
  OUTPUT ${KT_E2E_OUT}/elvar_double.xml
  CONTAINS "<Alignment name=\"Up Main_CCL\"" "<Alignment name=\"Track 2\""
  SCHEMA ${xsd12})

# A plan that is not well-formed: the reader's box when the preferences page
# asks for the unit and again at the import, the node faulty, no output.
kt_e2e(e2e_elvar_broken_plan
  ARGS elvar --out ${KT_E2E_OUT}/elvar_broken.xml --job single --file 1.1=${elvar_data}/broken.xml
       --file 1.2=${elvar_examples}/track_profile.xml
  EXIT 1223
  SAY "BOX None: Error n:7\\nmismatched tag\\nLin7 Col 5" "TREE PAGE1@Hz broken error"
      "TREE PAGE1@Vt track_profile ok" "BOX Exclamation: These files could not be imported or have faults:"
  NOT_SAY "RESULT" "Unhandler Error in ImportHzAligment" "Unhandler Error in GetLinearUnitsDefault"
  OUTPUT ${KT_E2E_OUT}/elvar_broken.xml
  LACKS "<")

# The real samples through the whole converter: each file for both slots.
foreach(sample Alignment_STN02 BC001_Alignment BC003_AL01_alignments GSG_corridors Mainbruecke_Klingenberg subdivision)
  kt_e2e(e2e_elvar_sample_${sample}
    ARGS elvar --out ${KT_E2E_OUT}/elvar_${sample}.xml --job single --file 1.1=${elvar_samples}/${sample}.xml
         --file 1.2=${elvar_samples}/${sample}.xml --ostr
    SAY "TREE PAGE1@Hz ${sample} ok" "TREE PAGE1@Vt ${sample} ok"
    OUTPUT ${KT_E2E_OUT}/elvar_${sample}.xml
    CONTAINS "<CoordGeom>" "<ProfAlign"
    SCHEMA ${xsd12})
endforeach()

# A survey file (points and parcels, no alignment) given as plan: it says it
# holds no alignment; the node is faulty and nothing is written.
kt_e2e(e2e_elvar_survey_file_as_plan
  ARGS elvar --out ${KT_E2E_OUT}/elvar_survey.xml --job single --file 1.1=${elvar_data}/survey.xml
       --file 1.2=${elvar_examples}/track_profile.xml
  EXIT 1223
  SAY "BOX Critical: The LandXML file holds no alignment, so it cannot give the plan. File:" "TREE PAGE1@Hz survey error"
  NOT_SAY "RESULT" "Start point"
  OUTPUT ${KT_E2E_OUT}/elvar_survey.xml
  LACKS "<")

# An alignment that starts a hair below zero: its start is written and shown as 0.
kt_e2e(e2e_elvar_start_below_zero
  ARGS elvar --out ${KT_E2E_OUT}/elvar_below_zero.xml --job single --file 1.1=${elvar_data}/start_below_zero.xml
       --file 1.2=${elvar_data}/start_below_zero.xml --ostr
  SAY "RESULT 1 Horizontal alignment: start chainage 0.000000 m." "RESULT 1 Vertical alignment: start chainage 0.000000 m."
  NOT_SAY "BOX" "-0.000000"
  OUTPUT ${KT_E2E_OUT}/elvar_below_zero.xml
  CONTAINS "staStart=\"0.000000\""
  LACKS "-0.000000"
  SCHEMA ${xsd12})
set_tests_properties(e2e_elvar_start_below_zero PROPERTIES ENVIRONMENT "${elvar_env}")
