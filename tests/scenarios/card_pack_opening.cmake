# A new player plays three levels, keeping each card; the third fills the pack bar, and the free
# pack and the second pack (for a video) are opened to their ends through their buttons and the
# swipe, as a player would:
#   cmake -DPROGRAM=deckrunner -DSCENARIOS=dir -DDATA=dir -P card_pack_opening.cmake

function(fail message)
  message(FATAL_ERROR "${message}\n${report}")
endfunction()

file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
execute_process(COMMAND ${PROGRAM} --headless --seed 5 --data-dir ${DATA}
                        --remote-config ${SCENARIOS}/card_pack_opening.json
                        --script ${SCENARIOS}/card_pack_opening.script
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(report "exit code ${code}\nstdout:\n${out}\nstderr:\n${err}")
if(NOT code EQUAL 0)
  fail("the game failed")
endif()

string(REGEX MATCHALL "{[^\n]*\"packs\":[^\n]*" lines "${out}")
set(dumps)
foreach(line IN LISTS lines)
  string(JSON part GET "${line}" packs)
  list(APPEND dumps "${part}")
endforeach()

# Fails unless the field path of packs dump `index` reads `expected`.
function(expect index expected)
  list(LENGTH dumps count)
  if(index GREATER_EQUAL count)
    fail("there are ${count} packs dumps, not ${index} + 1")
  endif()
  list(GET dumps ${index} part)
  string(JSON actual ERROR_VARIABLE error GET "${part}" ${ARGN})
  if(error OR NOT actual STREQUAL expected)
    fail("packs dump ${index}: ${ARGN} is ${actual}${error}, expected ${expected}")
  endif()
endfunction()

# After the first level the bar shows a third.
expect(0 34.0 packPercentage)
expect(0 34% bar label)
expect(0 OFF bar completedPanel)
# After the third it is full and offers the pack; the stored bar starts again.
expect(1 0.0 savedPackPercentage)
expect(1 ON bar completedPanel)
# The free pack waits for the swipe, then shows its first card, a duplicate, kept on a first pack;
# the next is a new card.
expect(2 ON pack waitingForSwipe)
expect(2 "Card Pack Free" pack name)
expect(3 ON pack cardShown)
expect(3 duplicate pack cards 0 slot)
expect(3 ON pack duplicateButtons)
expect(4 1 pack packedCardNumber)
expect(4 ON pack cards 0 answered)
expect(4 new pack cards 1 slot)
# Its new cards claimed, the free pack is counted and the second pack is offered.
expect(5 1 packsOpened)
expect(5 ON bar secondPackPanel)
# The video opens the second pack; once it is done the level ends.
expect(6 "Card Pack Rv" pack name)
expect(6 ON pack cardShown)
expect(7 2 packsOpened)
expect(7 OFF bar secondPackPanel)
string(REGEX MATCHALL "{[^\n]*\"game\":[^\n]*" games "${out}")
list(GET games -1 last)
string(JSON state GET "${last}" game playingState)
if(NOT state STREQUAL "Winning")
  fail("after the pack the game is ${state}, not Winning")
endif()
