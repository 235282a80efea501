# Runs kt_bench_run_check (PROGRAM): the sound benchmark alone exits 0; with
# the one whose input is refused the program exits 1 and names it.
set(failed "")
execute_process(COMMAND ${PROGRAM} --benchmark_filter=BM_Sound RESULT_VARIABLE rc OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  string(APPEND failed "sound benchmark: exit ${rc}\n${out}${err}\n")
endif()
execute_process(COMMAND ${PROGRAM} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1)
  string(APPEND failed "with a refused input: exit ${rc}, expected 1\n${out}${err}\n")
endif()
if(NOT err MATCHES "FAILED BM_Refused[^\n]*: not read")
  string(APPEND failed "the refused benchmark is not named on stderr:\n${err}\n")
endif()
if(failed)
  message(FATAL_ERROR "${failed}")
endif()
