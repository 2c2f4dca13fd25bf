# Plays level endings with the real program, tapping the end-of-level buttons as a player would,
# and checks them in the state dumps and the save file:
#   cmake -DPROGRAM=deckrunner -DSCENARIOS=dir -DDATA=dir -P level_completion.cmake
# keep  a new player's first level: the card is kept, the win panel's button starts level 2
# sell  a level-5 save: the card is sold through the video button, the next level is 6

include(${CMAKE_CURRENT_LIST_DIR}/scenario_helpers.cmake)
set(play_args --headless --seed 5 --data-dir ${DATA}/save
              --remote-config ${SCENARIOS}/level_completion.json)

# The last `runner` dump shows a fresh course: the run has not started and the course ends in
# its end zone.
function(expect_next_course out)
  file(STRINGS ${out} lines REGEX "^{.*\"runner\":")
  list(GET lines -1 line)
  string(JSON started GET "${line}" runner runStarted)
  string(JSON items LENGTH "${line}" runner course)
  math(EXPR last "${items} - 1")
  string(JSON kind GET "${line}" runner course ${last} kind)
  if(started OR NOT kind STREQUAL "end zone")
    fail("the next level has no fresh course: runStarted ${started}, last item ${kind}")
  endif()
endfunction()

file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA}/save)

play(${DATA}/keep.txt --script ${SCENARIOS}/level_completion_keep.script)
dumps_of(${DATA}/keep.txt game keep)
expect_dump("${keep}" 0 1 levelNo)
expect_dump("${keep}" 1 Eol playingState)
expect_dump("${keep}" 2 Winning playingState)
expect_dump("${keep}" 2 2 levelNo)
expect_dump("${keep}" 3 Idle playingState)
expect_dump("${keep}" 3 2 levelNo)
expect_next_course(${DATA}/keep.txt)

execute_process(COMMAND ${PROGRAM} save rewrite ${DATA}/save/cardSave.save --level 5 --money 500
                RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  fail("save rewrite failed: ${err}")
endif()
play(${DATA}/sell.txt --script ${SCENARIOS}/level_completion_sell.script)
dumps_of(${DATA}/sell.txt game sell)
expect_dump("${sell}" 0 5 levelNo)
expect_dump("${sell}" 1 Eol playingState)
expect_dump("${sell}" 2 Winning playingState)
expect_dump("${sell}" 2 6 levelNo)
expect_dump("${sell}" 3 6 levelNo)
expect_dump("${sell}" 3 Idle playingState)
list(GET sell 1 at_end)
list(GET sell 2 sold)
string(JSON money_at_end GET "${at_end}" currency)
string(JSON money_after GET "${sold}" currency)
string(JSON factor GET "${sold}" rewardSellMultiplier)
string(JSON card_value GET "${at_end}" winningsAmount)
# The choice panels of a level past the first ones offer the keep and the sale for a video.
file(STRINGS ${DATA}/sell.txt eol_lines REGEX "^{.*\"eol\":")
list(GET eol_lines 0 eol_line)
string(JSON choices GET "${eol_line}" eol sale choices)
if(NOT choices MATCHES "keep" OR NOT choices MATCHES "sell for a video")
  fail("the choice panels offered ${choices}")
endif()
string(JSON offered GET "${eol_line}" eol sale plain)
if(offered LESS_EQUAL 0)
  fail("the plain price offered is ${offered}")
endif()
if(factor LESS 2 OR factor GREATER 5)
  fail("the stopped wheel kept the factor ${factor}, not one of x2 to x5")
endif()
# Whole parts only: the amounts may have fractions, which CMake cannot count with.
foreach(amount card_value money_after money_at_end)
  string(REGEX REPLACE "\\..*$" "" ${amount} "${${amount}}")
endforeach()
math(EXPR least "${card_value} * ${factor} - ${factor}")
math(EXPR paid "${money_after} - ${money_at_end} + 1")
if(paid LESS least)
  fail("the sale at x${factor} paid ${paid} for a card worth ${card_value}")
endif()
expect_next_course(${DATA}/sell.txt)

execute_process(COMMAND ${PROGRAM} save check ${DATA}/save/cardSave.save
                RESULT_VARIABLE code OUTPUT_VARIABLE summary ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT summary MATCHES ": level 6,")
  fail("the save after the sale: ${summary}${err}")
endif()
