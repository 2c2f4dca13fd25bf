# Plays level endings with the real program, tapping the end-of-level buttons as a player would,
# and checks them in the state dumps and the save file:
#   cmake -DPROGRAM=deckrunner -DSCENARIOS=dir -DDATA=dir -P level_completion.cmake
# keep  a new player's first level: the card is kept, the win panel's button starts level 2
# sell  a level-5 save: the card is sold through the video button, the next level is 6

function(fail message)
  message(FATAL_ERROR "${message}\n${report}")
endfunction()

set(report "")
# Runs the game headless on the scenario's data folder; its standard output goes to `out`.
function(play out)
  execute_process(COMMAND ${PROGRAM} --headless --seed 5 --data-dir ${DATA}/save
                          --remote-config ${SCENARIOS}/level_completion.json ${ARGN}
                  RESULT_VARIABLE code OUTPUT_FILE ${out} ERROR_VARIABLE err)
  file(READ ${out} text)
  string(APPEND report "${PROGRAM} ${ARGN}\nexit code ${code}\nstdout:\n${text}\nstderr:\n${err}\n")
  set(report "${report}" PARENT_SCOPE)
  if(NOT code EQUAL 0)
    fail("the game failed")
  endif()
endfunction()

# The `game` parts of the dumps in `out`, in order, as JSON texts in `var`.
function(game_dumps out var)
  file(STRINGS ${out} lines REGEX "^{.*\"game\":")
  set(parts)
  foreach(line IN LISTS lines)
    string(JSON part GET "${line}" game)
    list(APPEND parts "${part}")
  endforeach()
  set(${var} "${parts}" PARENT_SCOPE)
endfunction()

# Fails unless the field of dump `index` reads `expected`.
function(expect dumps index field expected)
  list(LENGTH dumps count)
  if(index GREATER_EQUAL count)
    fail("there are ${count} game dumps, not ${index} + 1")
  endif()
  list(GET dumps ${index} part)
  string(JSON actual GET "${part}" ${field})
  if(NOT actual STREQUAL expected)
    fail("game dump ${index}: ${field} is ${actual}, expected ${expected}")
  endif()
endfunction()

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
game_dumps(${DATA}/keep.txt keep)
expect("${keep}" 0 levelNo 1)
expect("${keep}" 1 playingState Eol)
expect("${keep}" 2 playingState Winning)
expect("${keep}" 2 levelNo 2)
expect("${keep}" 3 playingState Idle)
expect("${keep}" 3 levelNo 2)
expect_next_course(${DATA}/keep.txt)

execute_process(COMMAND ${PROGRAM} save rewrite ${DATA}/save/cardSave.save --level 5 --money 500
                RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  fail("save rewrite failed: ${err}")
endif()
play(${DATA}/sell.txt --script ${SCENARIOS}/level_completion_sell.script)
game_dumps(${DATA}/sell.txt sell)
expect("${sell}" 0 levelNo 5)
expect("${sell}" 1 playingState Eol)
expect("${sell}" 2 playingState Winning)
expect("${sell}" 2 levelNo 6)
expect("${sell}" 3 levelNo 6)
expect("${sell}" 3 playingState Idle)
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
