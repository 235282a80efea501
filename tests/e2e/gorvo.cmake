# Whole-converter cases of Gorvo through kt_drive: one GDX file in both slots,
# the vertical slot's filter index naming the vertical rule.
include(${CMAKE_CURRENT_SOURCE_DIR}/RailE2e.cmake)
set(gorvo_examples ${PROJECT_SOURCE_DIR}/examples/gorvo)
set(gorvo_data ${KT_TEST_DATA_DIR}/gorvo)
set(xsd12 ${KT_REFERENCE_DIR}/landxml/LandXML-1.2.xsd)

# Version 10 rows are vertices: rule 2 finds that rule 1 does not join up and
# takes the vertex rule.
kt_rail_e2e(e2e_gorvo_vertex_rows_by_rule_2
  ARGS gorvo --out ${KT_E2E_OUT}/gorvo_line1.xml --job single --file 1.1=${gorvo_examples}/line1.gdx
       --file 1.2=${gorvo_examples}/line1.gdx --filter 1.2=2
  SAY "TREE PAGE1@Hz line1 ok" "TREE PAGE1@Vt line1 ok" "RESULT 1 Vertical alignment: end chainage 1490.000000 m."
  NOT_SAY "BOX" "DRIVE"
  OUTPUT ${KT_E2E_OUT}/gorvo_line1.xml
  GOLDEN ${gorvo_data}/line1_golden.xml
  XSD ${xsd12})

# Version 9 rows are element starts; rule 1 and rule 2 agree on them.
foreach(rule 1 2)
  kt_rail_e2e(e2e_gorvo_element_rows_by_rule_${rule}
    ARGS gorvo --out ${KT_E2E_OUT}/gorvo_v9_${rule}.xml --job single --file 1.1=${gorvo_examples}/line1_v9.gdx
         --file 1.2=${gorvo_examples}/line1_v9.gdx --filter 1.2=${rule}
    SAY "TREE PAGE1@Hz line1_v9 ok" "TREE PAGE1@Vt line1_v9 ok"
    NOT_SAY "BOX"
    OUTPUT ${KT_E2E_OUT}/gorvo_v9_${rule}.xml
    CONTAINS "<ParaCurve length=\"120.000000\" desc=\"-4000.000000\">1150.000000 103.000000</ParaCurve>"
             "<CircCurve length=\"60.000000\" radius=\"3000.000000\">1300.000000 101.500000</CircCurve>"
    XSD ${xsd12})
endforeach()

# Rule 1 on vertex rows: the curves miss the next rows and the check says so.
kt_e2e(e2e_gorvo_vertex_rows_by_rule_1_fail_the_check
  ARGS gorvo --out ${KT_E2E_OUT}/gorvo_wrong_rule.xml --job single --file 1.1=${gorvo_examples}/line1.gdx
       --file 1.2=${gorvo_examples}/line1.gdx --filter 1.2=1
  EXIT 1223
  SAY "TREE PAGE1@Hz line1 ok" "TREE PAGE1@Vt line1 error")

# The cant file of the example gives the rails.
kt_rail_e2e(e2e_gorvo_rails_from_the_cant_file
  ARGS gorvo --out ${KT_E2E_OUT}/gorvo_rails.xml --job single --file 1.1=${gorvo_examples}/line1.gdx
       --file 1.2=${gorvo_examples}/line1.gdx --filter 1.2=2 --file 1.4=${gorvo_examples}/cant.xml
  SAY "TREE PAGE1@Cr cant ok" "RESULT 1 Rails: start chainage 1000.000000 m." "RESULT 1 Rails: end chainage 1390.000000 m."
  NOT_SAY "BOX"
  OUTPUT ${KT_E2E_OUT}/gorvo_rails.xml
  CONTAINS "<CrossSects>" "<Alignment name=\"line1\" length=\"490.000000\" staStart=\"1000.000000\">"
  XSD ${xsd12})

# Double track: each track's page reads its own GDX file (the filter index
# stays the default on both pages: the files page keeps a chosen filter only
# for the page shown when the focus leaves it).
kt_rail_e2e(e2e_gorvo_double_track
  ARGS gorvo --out ${KT_E2E_OUT}/gorvo_double.xml --job double --file 1.1=${gorvo_examples}/line1_v9.gdx
       --file 1.2=${gorvo_examples}/line1_v9.gdx --file 2.1=${gorvo_examples}/line1.gdx
       --file 2.2=${gorvo_examples}/line1_v9.gdx
  SAY "TREE PAGE1@Hz line1_v9 ok" "TREE PAGE1@Vt line1_v9 ok" "TREE PAGE2@Hz line1 ok" "TREE PAGE2@Vt line1_v9 ok"
  NOT_SAY "BOX"
  OUTPUT ${KT_E2E_OUT}/gorvo_double.xml
  CONTAINS "<Alignment name=\"line1_v9_CCL\"" "<Alignment name=\"line1\""
  XSD ${xsd12})

# An axis without start station: both imports fail without a message.
kt_e2e(e2e_gorvo_axis_without_start_station
  ARGS gorvo --out ${KT_E2E_OUT}/gorvo_nostation.xml --job single --file 1.1=${gorvo_data}/no_station.gdx
       --file 1.2=${gorvo_data}/no_station.gdx
  EXIT 1223
  SAY "TREE PAGE1@Hz no_station error" "TREE PAGE1@Vt no_station error"
      "BOX Exclamation: These files could not be imported or have faults:"
  NOT_SAY "BOX Critical"
  OUTPUT ${KT_E2E_OUT}/gorvo_nostation.xml
  LACKS "<")

kt_e2e(e2e_gorvo_missing_file
  ARGS gorvo --out ${KT_E2E_OUT}/gorvo_missing.xml --job single --file 1.1=${gorvo_data}/no-such-file.gdx
       --file 1.2=${gorvo_examples}/line1.gdx
  EXIT 1223
  SAY "BOX Exclamation: File not found:"
  NOT_SAY "TREE")

# A file of another kind (the README) is not valid for the conversion: no box
# of an internal error, the node faulty, nothing written.
kt_e2e(e2e_gorvo_not_a_gdx_file
  ARGS gorvo --out ${KT_E2E_OUT}/gorvo_readme.xml --job single --file 1.1=${PROJECT_SOURCE_DIR}/README.md
       --file 1.2=${PROJECT_SOURCE_DIR}/README.md
  EXIT 1223
  SAY "BOX Exclamation: The file is not valid for this conversion." "TREE PAGE1@Hz README error"
  NOT_SAY "RESULT" "Unhandler"
  OUTPUT ${KT_E2E_OUT}/gorvo_readme.xml
  LACKS "<")

# A height of 1e308 reads, but its curve overflows: the check names the
# element as a fault, without a box of its own.
kt_e2e(e2e_gorvo_profile_beyond_range_is_a_fault_of_its_element
  ARGS gorvo --out ${KT_E2E_OUT}/gorvo_huge_height.xml --job single --file 1.1=${gorvo_data}/huge_height.gdx
       --file 1.2=${gorvo_data}/huge_height.gdx --filter 1.2=1
  EXIT 1223
  SAY "TREE PAGE1@Vt huge_height error" "FAULT huge_height: The element cannot be computed from its values: Overflow"
  NOT_SAY "BOX Critical" "RESULT")

# Blank lines in the header, the axis and the blocks (one after every line of
# the example) are page lines: the same LandXML as the example.
kt_rail_e2e(e2e_gorvo_blank_lines_read_as_without_them
  ARGS gorvo --out ${KT_E2E_OUT}/gorvo_blank_lines.xml --job single --file 1.1=${gorvo_data}/blank_lines/line1.gdx
       --file 1.2=${gorvo_data}/blank_lines/line1.gdx --filter 1.2=2
  SAY "TREE PAGE1@Hz line1 ok" "TREE PAGE1@Vt line1 ok"
  NOT_SAY "BOX"
  OUTPUT ${KT_E2E_OUT}/gorvo_blank_lines.xml
  GOLDEN ${gorvo_data}/line1_golden.xml
  XSD ${xsd12})
