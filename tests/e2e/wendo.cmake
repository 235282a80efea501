# Whole-program cases of Wendo through kt_drive.
set(data ${KT_TEST_DATA_DIR}/terrain)
set(xsd10 ${KT_REFERENCE_DIR}/landxml/LandXML-1.0.xsd)
file(WRITE ${KT_E2E_OUT}/wendo_bad.vorda "410000+X 420000+0 430000+0 440000+0 450000+0\n81..00+1 82..00+2 83..00+3\n81..00+1 82\n")
file(WRITE ${KT_E2E_OUT}/wendo_header_only.vorda "410000+EMPTY 420000+0 430000+0 440000+0 450000+0\n")

kt_e2e(e2e_wendo_two_triangles
  ARGS wendo --in ${data}/two_triangles.vorda --out ${KT_E2E_OUT}/wendo_two.xml
  SAY "RESULT Points written: 4. Triangles written: 2."
  NOT_SAY "BOX"
  OUTPUT ${KT_E2E_OUT}/wendo_two.xml
  CONTAINS "<Surface name=\"GROUND\">" "<F>2 3 4</F>"
  SCHEMA ${xsd10})

kt_e2e(e2e_wendo_bad_corner_line
  ARGS wendo --in ${KT_E2E_OUT}/wendo_bad.vorda --out ${KT_E2E_OUT}/wendo_bad.xml
  SAY "BOX Exclamation: The Vorda file could not be read:" "line 3: a triangle corner needs the words 81, 82 and 83"
  NOT_SAY "RESULT"
  OUTPUT ${KT_E2E_OUT}/wendo_bad.xml
  LACKS "<")

kt_e2e(e2e_wendo_header_only
  ARGS wendo --in ${KT_E2E_OUT}/wendo_header_only.vorda --out ${KT_E2E_OUT}/wendo_empty.xml
  SAY "BOX Exclamation: The file holds no triangles: the surface is empty." "RESULT Points written: 0."
  OUTPUT ${KT_E2E_OUT}/wendo_empty.xml
  CONTAINS "<Surface name=\"EMPTY\">"
  LACKS "<Pnts>"
  SCHEMA ${xsd10})

kt_e2e(e2e_wendo_missing_file
  ARGS wendo --in ${data}/no-such.vorda --out ${KT_E2E_OUT}/wendo_missing.xml
  SAY "BOX Exclamation: The file was not found."
  NOT_SAY "RESULT")

# A corner word whose value is a value mark refuses the file with its line and
# word; the output that stood before is left as it was.
file(WRITE ${KT_E2E_OUT}/wendo_spoilt.vorda
  "410000+X 420000+0 430000+0 440000+0 450000+0\n81..00+1000 82..00+2000 83..00+********\n"
  "81..00+2000 82..00+2000 83..00+3000\n81..00+1000 82..00+3000 83..00+3000\n")
kt_e2e(e2e_wendo_spoilt_corner_word
  ARGS wendo --in ${KT_E2E_OUT}/wendo_spoilt.vorda --out ${KT_E2E_OUT}/wendo_spoilt.xml
  SAY "BOX Exclamation: The Vorda file could not be read:" "line 2: word 83: the value '+********' is no number"
  NOT_SAY "RESULT"
  OUTPUT ${KT_E2E_OUT}/wendo_spoilt.xml
  OLD_OUTPUT "the surface of yesterday")
