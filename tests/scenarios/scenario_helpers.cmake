# What the scenario scripts share: include() it from a script run with cmake -P.
#   fail(message)                       stops the scenario with the message and `report`
#   play(out ARGS...)                   runs PROGRAM with `play_args` and ARGS, standard output
#                                       into the file `out`; a run that fails stops the scenario
#   dumps_of(out part var)              the `part` parts of the dumps in `out`, in order
#   expect_dump(dumps index expected PATH...)
#                                       stops unless PATH of dump `index` reads `expected`
#   autoplay(levels lines ARGS...)      runs PROGRAM --headless --autoplay `levels` with ARGS;
#                                       stops unless it ends normally with one line per level,
#                                       which it gives in `lines`
# `report` gathers what the runs printed, so that a failure shows it; `speed_args` is --speed SPEED
# when the script was given a SPEED.

set(report "")
set(speed_args)
if(DEFINED SPEED)
  set(speed_args --speed ${SPEED})
endif()

function(fail message)
  message(FATAL_ERROR "${message}\n${report}")
endfunction()

function(play out)
  execute_process(COMMAND ${PROGRAM} ${play_args} ${ARGN}
                  RESULT_VARIABLE code OUTPUT_FILE ${out} ERROR_VARIABLE err)
  file(READ ${out} text)
  string(APPEND report
         "${PROGRAM} ${play_args} ${ARGN}\nexit code ${code}\nstdout:\n${text}\nstderr:\n${err}\n")
  set(report "${report}" PARENT_SCOPE)
  if(NOT code EQUAL 0)
    fail("the game failed")
  endif()
endfunction()

function(dumps_of out part var)
  file(STRINGS ${out} lines REGEX "^{.*\"${part}\":")
  set(parts)
  foreach(line IN LISTS lines)
    string(JSON value GET "${line}" ${part})
    list(APPEND parts "${value}")
  endforeach()
  set(${var} "${parts}" PARENT_SCOPE)
endfunction()

function(expect_dump dumps index expected)
  list(LENGTH dumps count)
  if(index GREATER_EQUAL count)
    fail("there are ${count} dumps, not ${index} + 1")
  endif()
  list(GET dumps ${index} dump)
  string(JSON actual ERROR_VARIABLE error GET "${dump}" ${ARGN})
  string(JOIN " " path ${ARGN})
  if(error)
    fail("dump ${index}: ${path}: ${error}")
  elseif(NOT actual STREQUAL expected)
    fail("dump ${index}: ${path} is ${actual}, expected ${expected}")
  endif()
endfunction()

function(autoplay levels lines)
  execute_process(COMMAND "${PROGRAM}" --headless --autoplay ${levels} ${ARGN}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(APPEND report "${PROGRAM} --headless --autoplay ${levels} ${ARGN}\nexit code: ${code}\n"
         "stdout:\n${out}\nstderr:\n${err}\n")
  set(report "${report}" PARENT_SCOPE)
  if(NOT code EQUAL 0)
    fail("autoplay did not end normally")
  endif()
  string(REGEX MATCHALL "[^\n]+" played "${out}")
  list(LENGTH played count)
  if(NOT count EQUAL levels)
    fail("expected ${levels} level lines, got ${count}")
  endif()
  set(${lines} "${played}" PARENT_SCOPE)
endfunction()
