# Plays runner levels with the real program and checks their state dumps with runner_check:
#   cmake -DPROGRAM=deckrunner -DCHECK=runner_check -DMODE=first-level|curved|same-run
#         -DSCENARIOS=dir -DDATA=dir -P runner_scenario.cmake
# first-level  a new player's first level, from the first touch to the end zone
# curved       a level past the third on a curved course: the save is prepared by a first
#              launch, a course level of 1 and `save rewrite --level 5`
# same-run     a level with no steering after the start, at --speed 1 and at --speed 1000

include(${CMAKE_CURRENT_LIST_DIR}/scenario_helpers.cmake)
set(play_args --headless)

function(check)
  execute_process(COMMAND ${CHECK} ${ARGN} RESULT_VARIABLE code ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    fail("${err}")
  endif()
endfunction()

file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})

if(MODE STREQUAL "first-level")
  play(${DATA}/out.txt --seed 5 --data-dir ${DATA}/save
       --script ${SCENARIOS}/runner_first_level.script)
  check(first-level ${DATA}/out.txt)
elseif(MODE STREQUAL "curved")
  play(${DATA}/prepare.txt --seed 5 --data-dir ${DATA}/save
       --script ${SCENARIOS}/runner_prepare_save.script)
  set(save ${DATA}/save/cardSave.save)
  if(NOT EXISTS ${save})
    fail("the first launch wrote no save file")
  endif()
  # Every card has completed a course, so the card of the level has too.
  file(READ ${save} records)
  string(REPLACE "<courseLevel>0</courseLevel>" "<courseLevel>1</courseLevel>" records "${records}")
  file(WRITE ${save} "${records}")
  execute_process(COMMAND ${PROGRAM} save rewrite ${save} --level 5 RESULT_VARIABLE code
                  ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    fail("save rewrite failed: ${err}")
  endif()
  play(${DATA}/out.txt --seed 5 --data-dir ${DATA}/save
       --remote-config ${SCENARIOS}/runner_curved.json --script ${SCENARIOS}/runner_curved.script)
  check(curved ${DATA}/out.txt)
elseif(MODE STREQUAL "same-run")
  foreach(speed 1 1000)
    play(${DATA}/speed${speed}.txt --seed 5 --speed ${speed} --data-dir ${DATA}/speed${speed}
         --script ${SCENARIOS}/runner_no_steering.script)
  endforeach()
  check(same-run ${DATA}/speed1.txt ${DATA}/speed1000.txt)
else()
  fail("unknown MODE ${MODE}")
endif()
