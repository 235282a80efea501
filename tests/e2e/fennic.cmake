# Whole-converter cases of Fennic through kt_drive.
set(fennic_examples ${PROJECT_SOURCE_DIR}/examples/fennic)
set(fennic_data ${KT_TEST_DATA_DIR}/fennic)
set(xsd12 ${KT_REFERENCE_DIR}/landxml/LandXML-1.2.xsd)
# The LandXML author is the user's name: fixed so that the output can be compared whole.
set(fennic_env "QT_QPA_PLATFORM=offscreen;USER=kestrun;LOGNAME=kestrun")

# Road, profile and surfaces: the stringlines in their surfaces' layers, the
# slip road of the plan file as a stringline of regular geometry, which the
# layer block names as excluded.
kt_e2e(e2e_fennic_road_and_stringlines
  ARGS fennic --out ${KT_E2E_OUT}/fennic_road.xml --file 1.1=${fennic_examples}/road_plan.xml
       --file 1.2=${fennic_examples}/road_profile.xml --file 1.3=${fennic_examples}/surface.xml
  SAY "TREE PAGE1@Hz road_plan ok" "TREE PAGE1@Vt road_profile ok" "TREE PAGE1@Cr surface ok"
  NOT_SAY "BOX" "DRIVE"
  OUTPUT ${KT_E2E_OUT}/fennic_road.xml
  GOLDEN ${fennic_data}/road_golden.xml)
set_tests_properties(e2e_fennic_road_and_stringlines PROPERTIES ENVIRONMENT "${fennic_env}")

kt_e2e(e2e_fennic_extension_block
  ARGS fennic --out ${KT_E2E_OUT}/fennic_road_ostr.xml --file 1.1=${fennic_examples}/road_plan.xml
       --file 1.2=${fennic_examples}/road_profile.xml --file 1.3=${fennic_examples}/surface.xml --ostr
  NOT_SAY "BOX" "DRIVE"
  OUTPUT ${KT_E2E_OUT}/fennic_road_ostr.xml
  GOLDEN ${fennic_data}/road_ostr_golden.xml
  SCHEMA ${xsd12})
set_tests_properties(e2e_fennic_extension_block PROPERTIES ENVIRONMENT "${fennic_env}")

# Only some layers ticked: the others stay out. (The stringline row is
# offered once the profile row is ticked.)
kt_e2e(e2e_fennic_chosen_layers
  ARGS fennic --out ${KT_E2E_OUT}/fennic_layers.xml --file 1.1=${fennic_examples}/road_plan.xml
       --file 1.2=${fennic_examples}/road_profile.xml --file 1.3=${fennic_examples}/surface.xml --layers Formation --ostr
  NOT_SAY "BOX" "DRIVE"
  OUTPUT ${KT_E2E_OUT}/fennic_layers.xml
  CONTAINS "<Alignment name=\"Formation CL\"" "<Alignment name=\"Main Road\""
  LACKS "Edge R" "Spot Heights" "Kerb L" "Slip Road"
  SCHEMA ${xsd12})

# The plan file also as stringline file: its breakline once, not as a second
# piece running back over the first.
kt_e2e(e2e_fennic_plan_file_as_stringline_file
  ARGS fennic --out ${KT_E2E_OUT}/fennic_same.xml --file 1.1=${fennic_examples}/road_plan.xml
       --file 1.2=${fennic_examples}/road_profile.xml --file 1.3=${fennic_examples}/road_plan.xml --ostr
  SAY "TREE PAGE1@Cr road_plan ok"
  NOT_SAY "BOX"
  OUTPUT ${KT_E2E_OUT}/fennic_same.xml
  CONTAINS "<Alignment name=\"Kerb L\"" "<Alignment name=\"Slip Road\"" "inclStringlines=\"Main Road,Kerb L,Slip Road\""
  LACKS "Kerb L_1"
  SCHEMA ${xsd12})

# Without a stringline file: the road alone, no layer block of stringlines.
kt_e2e(e2e_fennic_road_only
  ARGS fennic --out ${KT_E2E_OUT}/fennic_road_only.xml --file 1.1=${fennic_examples}/road_plan.xml
       --file 1.2=${fennic_examples}/road_profile.xml
  SAY "RESULT 1 Horizontal alignment: end chainage 157.079633 m."
  NOT_SAY "BOX" "@Cr"
  OUTPUT ${KT_E2E_OUT}/fennic_road_only.xml
  CONTAINS "<Alignment name=\"Main Road\""
  LACKS "Kerb L" "Slip Road" "KT Stringline Layer"
  SCHEMA ${xsd12})

# A stringline file that is not well-formed: the reader's box, the node faulty, no output.
kt_e2e(e2e_fennic_broken_stringline_file
  ARGS fennic --out ${KT_E2E_OUT}/fennic_broken.xml --file 1.1=${fennic_examples}/road_plan.xml
       --file 1.2=${fennic_examples}/road_profile.xml --file 1.3=${fennic_data}/broken.xml
  EXIT 1223
  SAY "BOX None: Error n:7" "TREE PAGE1@Hz road_plan ok" "TREE PAGE1@Cr broken error"
      "BOX Exclamation: These files could not be imported or have faults:"
  NOT_SAY "RESULT" "Unhandler"
  OUTPUT ${KT_E2E_OUT}/fennic_broken.xml
  LACKS "<")

# Breaklines of two surfaces under one name, plan-only data points, a
# one-point breakline, and the road file's other alignments: one stringline
# per name in each layer, plan points without a profile.
kt_e2e(e2e_fennic_surfaces_and_other_alignments
  ARGS fennic --out ${KT_E2E_OUT}/fennic_surfaces.xml --file 1.1=${fennic_data}/road.xml
       --file 1.2=${fennic_data}/road.xml --file 1.3=${fennic_data}/strings.xml --ostr
  SAY "TREE PAGE1@Hz road ok" "TREE PAGE1@Cr strings ok"
  NOT_SAY "BOX"
  OUTPUT ${KT_E2E_OUT}/fennic_surfaces.xml
  CONTAINS "<KTStringLineLayer name=\"Top\" inclStringlines=\"Road,Edge,Spots\""
           "<KTStringLineLayer name=\"Sub\" inclStringlines=\"Road,Edge,Base\""
           "<KTStringLineLayer name=\"Design\" inclStringlines=\"Road,Kerb L,Ramp A,Ramp B\" centreLine=\"Road\" excluded=\"Road,Ramp A,Ramp B\""
           "<ProfAlign name=\"Edge_2\">"
  LACKS "Ditch" "Empty" "<Alignment name=\"Not read here\"" "-999.000000"
  SCHEMA ${xsd12})

# Files in single-byte code pages other than Latin-1: the names beyond ASCII
# come out in UTF-8.
foreach(enc cp1250 iso8859_2)
  kt_e2e(e2e_fennic_code_page_${enc}
    ARGS fennic --out ${KT_E2E_OUT}/fennic_${enc}.xml --file 1.1=${fennic_data}/road_${enc}.xml
         --file 1.2=${fennic_data}/road_${enc}.xml --file 1.3=${fennic_data}/road_${enc}.xml --ostr
    SAY "TREE PAGE1@Hz road_${enc} ok" "TREE PAGE1@Vt road_${enc} ok" "TREE PAGE1@Cr road_${enc} ok"
    NOT_SAY "BOX"
    OUTPUT ${KT_E2E_OUT}/fennic_${enc}.xml
    CONTAINS "<Alignment name=\"Žabčí Hůrka ŠĎ\"" "<Alignment name=\"Obrubník š\"" "Okraj ľavý"
    SCHEMA ${xsd12})
  set_tests_properties(e2e_fennic_code_page_${enc} PROPERTIES ENVIRONMENT "${fennic_env}")
endforeach()
