# Whole-program cases of Vexlo through kt_drive.
set(dxf ${KT_TEST_DATA_DIR}/terrain)
set(xsd12 ${KT_REFERENCE_DIR}/landxml/LandXML-1.2.xsd)

kt_e2e(e2e_vexlo_fan
  ARGS vexlo --dxf ${dxf}/fan_crlf.dxf --out ${KT_E2E_OUT}/vexlo_fan.xml
  SAY "LAYER DTM Ground Model" "LAYER DTM GroundModel" "RESULT Faces written: 7."
  NOT_SAY "BOX"
  OUTPUT ${KT_E2E_OUT}/vexlo_fan.xml
  CONTAINS "<Surface name=\"Ground Model\">" "<Surface name=\"GroundModel\">" "<Metric "
  SCHEMA ${xsd12})

kt_e2e(e2e_vexlo_chosen_layer_in_feet
  ARGS vexlo --dxf ${dxf}/fan_crlf.dxf --out ${KT_E2E_OUT}/vexlo_layer.xml --layers GroundModel --unit 2
  SAY "RESULT Faces written: 1."
  OUTPUT ${KT_E2E_OUT}/vexlo_layer.xml
  CONTAINS "<Surface name=\"GroundModel\">" "linearUnit=\"USSurveyFoot\""
  LACKS "Ground Model"
  SCHEMA ${xsd12})

kt_e2e(e2e_vexlo_missing_drawing
  ARGS vexlo --dxf ${dxf}/no-such-drawing.dxf --out ${KT_E2E_OUT}/vexlo_missing.xml
  SAY "BOX Exclamation: The file was not found."
  NOT_SAY "RESULT"
  OUTPUT ${KT_E2E_OUT}/vexlo_missing.xml
  LACKS "<")

kt_e2e(e2e_vexlo_drawing_without_faces
  ARGS vexlo --dxf ${dxf}/no_faces.dxf --out ${KT_E2E_OUT}/vexlo_nofaces.xml
  SAY "BOX Exclamation: The DXF file holds no elements to import."
  NOT_SAY "LAYER" "RESULT")

kt_e2e(e2e_vexlo_unwritable_output
  ARGS vexlo --dxf ${dxf}/fan_crlf.dxf --out ${KT_E2E_OUT}/no-such-folder/out.xml
  SAY "BOX Exclamation: The LandXML file could not be written:"
  NOT_SAY "RESULT")

kt_e2e(e2e_vexlo_points
  ARGS vexlo --points --dxf ${dxf}/entities.dxf --out ${KT_E2E_OUT}/vexlo_points.txt --ends
  SAY "LAYER POINTS Survey Pts" "LAYER LINES Kerb" "LAYER POLYLINES Edge" "LAYER BLOCKS Manholes"
  OUTPUT ${KT_E2E_OUT}/vexlo_points.txt
  CONTAINS "Pt1\t10.0000\t20.0000\t30.5000\t\r\n" "\tCode_Grid\r\n" "Pt12\t2.0000\t3.0000\t12.5000\t\r\n")

# The example's survey, as its README says: points and block references on
# two layers, every row written (the terrain model beside it holds no points).
kt_e2e(e2e_vexlo_points_example
  ARGS vexlo --points --dxf ${PROJECT_SOURCE_DIR}/examples/vexlo/puntos.dxf --out ${KT_E2E_OUT}/vexlo_puntos.txt
  SAY "LAYER BLOCKS Arquetas" "LAYER POINTS Puntos"
  NOT_SAY "BOX"
  OUTPUT ${KT_E2E_OUT}/vexlo_puntos.txt
  CONTAINS "Pt1\t500000.0000\t4200000.0000\t100.0000\t\r\n" "Pt5\t500010.0000\t4200010.0000\t101.2000\t\r\n"
           "Pt6\t500035.0000\t4200005.0000\t98.0000\tCode_ARQ1\r\n"
           "Pt7\t500040.0000\t4200015.0000\t98.0000\tCode_ARQ2\r\n"
  LACKS "Pt8")

kt_e2e(e2e_vexlo_points_of_points_only
  ARGS vexlo --points --dxf ${dxf}/entities.dxf --out ${KT_E2E_OUT}/vexlo_points_only.txt --categories POINTS
  OUTPUT ${KT_E2E_OUT}/vexlo_points_only.txt
  CONTAINS "Pt2\t11.0000\t21.0000\t0.0000\t\r\n"
  LACKS "Pt3")

kt_e2e(e2e_vexlo_points_unwritable_output
  ARGS vexlo --points --dxf ${dxf}/entities.dxf --out ${KT_E2E_OUT}/no-such-folder/points.txt
  EXIT 2
  SAY "BOX Exclamation: The points file could not be written:")

kt_e2e(e2e_vexlo_points_missing_drawing
  ARGS vexlo --points --dxf ${dxf}/no-such-drawing.dxf --out ${KT_E2E_OUT}/vexlo_p.txt
  EXIT 2
  SAY "BOX Exclamation: No such file or directory")

foreach(sample gdal-3dface ezdxf-3dface ezdxf-Minimal_DXF_AC1006)
  set(file ${KT_REFERENCE_DIR}/samples/dxf/${sample}.dxf)
  if(EXISTS ${file})
    kt_e2e(e2e_vexlo_sample_${sample}
      ARGS vexlo --dxf ${file} --out ${KT_E2E_OUT}/vexlo_${sample}.xml
      SAY "RESULT Faces written:"
      OUTPUT ${KT_E2E_OUT}/vexlo_${sample}.xml
      CONTAINS "<F>"
      SCHEMA ${xsd12})
  endif()
endforeach()

# The pictures of every page can be taken headless.
file(MAKE_DIRECTORY ${KT_E2E_OUT}/vexlo_shots)
kt_e2e(e2e_vexlo_shots
  ARGS vexlo --dxf ${dxf}/fan_crlf.dxf --out ${KT_E2E_OUT}/vexlo_shots.xml --shots ${KT_E2E_OUT}/vexlo_shots
  SAY "RESULT Faces written: 7."
  NOT_SAY "SHOT-FAILED")

# A drawing cut short (the example's terrain cut after its line 150, in the
# middle of its faces) is refused naming its last line; the output that
# stood before is left as it was. The wizard ends as after Cancel (exit 0);
# points mode tells its host with exit 13 (invalid data).
kt_e2e(e2e_vexlo_cut_drawing_refused
  ARGS vexlo --dxf ${dxf}/terreno_cut.dxf --out ${KT_E2E_OUT}/vexlo_cut.xml
  SAY "BOX Exclamation: The DXF file could not be read:"
      "line 150, the last line read: the drawing ends inside its ENTITIES section"
  NOT_SAY "LAYER" "RESULT"
  OUTPUT ${KT_E2E_OUT}/vexlo_cut.xml
  OLD_OUTPUT "the surface of yesterday")

kt_e2e(e2e_vexlo_points_cut_drawing_refused
  ARGS vexlo --points --dxf ${dxf}/puntos_cut.dxf --out ${KT_E2E_OUT}/vexlo_points_cut.txt
  EXIT 13
  SAY "BOX Exclamation: The DXF file could not be read:"
      "line 110, the last line read: the drawing ends inside its ENTITIES section"
  NOT_SAY "LAYER"
  OUTPUT ${KT_E2E_OUT}/vexlo_points_cut.txt
  OLD_OUTPUT "the points of yesterday")
