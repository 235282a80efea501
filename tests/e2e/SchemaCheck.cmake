# kt_check_schema(XSD FILE): FILE must be valid against the LandXML schema
# XSD; skipped, with a status line, where the schema or xmllint is missing.
function(kt_check_schema xsd file)
  if(EXISTS "${xsd}" AND EXISTS /usr/bin/xmllint)
    execute_process(COMMAND /usr/bin/xmllint --noout --nonet --schema "${xsd}" "${file}"
                    RESULT_VARIABLE valid ERROR_VARIABLE why)
    if(NOT valid EQUAL 0)
      message(FATAL_ERROR "schema check failed: ${why}")
    endif()
  else()
    message(STATUS "schema ${xsd} or xmllint not found: validation skipped")
  endif()
endfunction()
