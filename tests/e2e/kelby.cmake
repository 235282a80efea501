# Whole-converter cases of Kelby through kt_drive: the plan slot's filter
# index is the unit of its azimuths.
include(${CMAKE_CURRENT_SOURCE_DIR}/RailE2e.cmake)
set(kelby_examples ${PROJECT_SOURCE_DIR}/examples/kelby)
set(kelby_data ${KT_TEST_DATA_DIR}/kelby)
set(xsd12 ${KT_REFERENCE_DIR}/landxml/LandXML-1.2.xsd)

kt_rail_e2e(e2e_kelby_plan_in_gon_and_profile
  ARGS kelby --out ${KT_E2E_OUT}/kelby_track1.xml --job single --file 1.1=${kelby_examples}/track1_gon.asc
       --file 1.2=${kelby_examples}/track1_profile.asc --unit 3
  SAY "TREE PAGE1@Hz track1_gon ok" "TREE PAGE1@Vt track1_profile ok"
      "RESULT 1 Horizontal alignment: end chainage 1490.000000 m."
  NOT_SAY "BOX" "DRIVE"
  OUTPUT ${KT_E2E_OUT}/kelby_track1.xml
  GOLDEN ${kelby_data}/track1_golden.xml
  XSD ${xsd12})

# The same plan with its azimuths in degrees, minutes and seconds (filter 2):
# the same geometry.
kt_rail_e2e(e2e_kelby_plan_in_dms_with_rails
  ARGS kelby --out ${KT_E2E_OUT}/kelby_dms.xml --job single --file 1.1=${kelby_examples}/track1_dms.asc
       --filter 1.1=2 --file 1.2=${kelby_examples}/track1_profile.asc --unit 3
       --file 1.4=${kelby_examples}/cant.xml
  SAY "TREE PAGE1@Hz track1_dms ok" "TREE PAGE1@Cr cant ok" "RESULT 1 Rails: end chainage 1390.000000 m."
  NOT_SAY "BOX"
  OUTPUT ${KT_E2E_OUT}/kelby_dms.xml
  CONTAINS "<Center>2499.700039 5149.996398</Center>" "<End>2903.511009 5472.697215</End>"
           "constant=\"173.205081\"" "<CrossSects>"
  XSD ${xsd12})

# Read with the wrong unit, the elements no longer meet: the check says so.
kt_e2e(e2e_kelby_plan_read_in_the_wrong_unit
  ARGS kelby --out ${KT_E2E_OUT}/kelby_wrong.xml --job single --file 1.1=${kelby_examples}/track1_gon.asc
       --filter 1.1=3 --file 1.2=${kelby_examples}/track1_profile.asc --unit 3
  EXIT 1223
  SAY "TREE PAGE1@Hz track1_gon error" "TREE PAGE1@Vt track1_profile ok")

kt_e2e(e2e_kelby_unknown_element_kind
  ARGS kelby --out ${KT_E2E_OUT}/kelby_unknown.xml --job single --file 1.1=${kelby_data}/unknown_kind.asc
       --file 1.2=${kelby_examples}/track1_profile.asc --unit 3
  EXIT 1223
  SAY "BOX Exclamation: The file is not valid for this conversion." "TREE PAGE1@Hz unknown_kind error"
  OUTPUT ${KT_E2E_OUT}/kelby_unknown.xml
  LACKS "<")

kt_e2e(e2e_kelby_missing_profile
  ARGS kelby --out ${KT_E2E_OUT}/kelby_missing.xml --job single --file 1.1=${kelby_examples}/track1_gon.asc
       --file 1.2=${kelby_data}/no-such-profile.asc
  EXIT 1223
  SAY "BOX Exclamation: File not found:"
  NOT_SAY "TREE")
