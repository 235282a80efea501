# Runs scripts/run the way the README shows it, against this build tree
# (KT_RUN_BUILD), so the name check and the start of a deliverable are tested.
# No shell: bash is given the script and its arguments as a list.
set(ENV{KT_RUN_BUILD} "${BUILD}")
set(run ${SOURCE}/scripts/run)
set(failed "")
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")

# The name check must find a deliverable every time, not only when the listing
# happens to finish before the search.
foreach(try RANGE 1 2)
  file(REMOVE "${OUT}/reg${try}.txt")
  execute_process(COMMAND ${BASH} ${run} arbel -reg -o ${OUT}/reg${try}.txt
    WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 1 OR NOT EXISTS "${OUT}/reg${try}.txt")
    string(APPEND failed "try ${try}: scripts/run arbel -reg: exit ${rc}\n${out}${err}\n")
    break()
  endif()
endforeach()
if(EXISTS "${OUT}/reg1.txt")
  file(READ "${OUT}/reg1.txt" reg)
  if(NOT reg MATCHES "\\[Info\\]")
    string(APPEND failed "registration file without [Info]\n")
  endif()
endif()

# A name in any case: the README writes the editors Tovin and Ulmar. The
# program exists, so nothing says it is being built.
file(REMOVE "${OUT}/reg-caps.txt")
execute_process(COMMAND ${BASH} ${run} Arbel -reg -o ${OUT}/reg-caps.txt
  WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT EXISTS "${OUT}/reg-caps.txt" OR err MATCHES "building")
  string(APPEND failed "scripts/run Arbel -reg: exit ${rc}\n${out}${err}\n")
endif()

# No display: one line that says how to go on and a plain failure, from the
# script and from the program itself, never Qt's abort (134).
set(bare ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM)
file(REMOVE "${OUT}/reg-nodisplay.txt")
foreach(start IN ITEMS "${BASH};${run};arbel" "${BUILD}/bin/arbel")
  execute_process(COMMAND ${bare} ${start} -reg -o ${OUT}/reg-nodisplay.txt
    WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(STRIP "${err}" said)
  if(NOT rc EQUAL 1 OR NOT said MATCHES "display" OR NOT said MATCHES "offscreen" OR said MATCHES "\n"
     OR EXISTS "${OUT}/reg-nodisplay.txt")
    string(APPEND failed "${start} without a display: exit ${rc}\n${out}${err}\n")
  endif()
endforeach()

execute_process(COMMAND ${BASH} ${run} nosuch RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "unknown deliverable: nosuch" OR NOT err MATCHES "\n  arbel\n")
  string(APPEND failed "scripts/run nosuch: exit ${rc}\n${err}\n")
endif()

# The script reads the deliverables from the source tree: it lists exactly
# the programs this build makes (PROGRAMS, sorted, then kt_drive), and each
# stands in the program folder under its name in some case.
string(REGEX MATCHALL "\n  [^\n]+" listed "${err}")
list(TRANSFORM listed REPLACE "^\n  " "")
string(REPLACE "@@" ";" expected "${PROGRAMS}")
list(SORT expected)
list(APPEND expected kt_drive)
if(NOT listed STREQUAL expected)
  string(APPEND failed "scripts/run lists\n  ${listed}\nthe build makes\n  ${expected}\n")
endif()
file(GLOB built RELATIVE "${BUILD}/bin" "${BUILD}/bin/*")
string(TOLOWER "${built}" built)
foreach(name IN LISTS listed)
  list(FIND built ${name} at)
  if(at LESS 0)
    string(APPEND failed "scripts/run lists ${name}, which is not in ${BUILD}/bin\n")
  endif()
endforeach()

# The README's headless line, relative input paths and all.
execute_process(COMMAND ${BASH} ${run} kt_drive arbel --out ${OUT}/eje1.xml
    --file 1.1=examples/arbel/eje1.plt --file 1.2=examples/arbel/eje1.alz --shots ${OUT}/shots
  WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "EXIT 0\n$" OR NOT EXISTS "${OUT}/eje1.xml")
  string(APPEND failed "scripts/run kt_drive arbel: exit ${rc}\n${out}${err}\n")
else()
  file(GLOB shots "${OUT}/shots/*.png")
  if(NOT shots)
    string(APPEND failed "no page pictures in ${OUT}/shots\n")
  endif()
endif()

if(failed)
  message(FATAL_ERROR "${failed}")
endif()
