# A new player plays three levels, keeping each card; the third fills the pack bar, and the free
# pack and the second pack (for a video) are opened to their ends through their buttons and the
# swipe, as a player would:
#   cmake -DPROGRAM=deckrunner -DSCENARIOS=dir -DDATA=dir -P card_pack_opening.cmake

include(${CMAKE_CURRENT_LIST_DIR}/scenario_helpers.cmake)
set(play_args --headless --seed 5 --data-dir ${DATA}/save
              --remote-config ${SCENARIOS}/card_pack_opening.json)

file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA}/save)
play(${DATA}/out.txt --script ${SCENARIOS}/card_pack_opening.script)
dumps_of(${DATA}/out.txt packs dumps)

# After the first level the bar shows a third.
expect_dump("${dumps}" 0 34.0 packPercentage)
expect_dump("${dumps}" 0 34% bar label)
expect_dump("${dumps}" 0 OFF bar completedPanel)
# After the third it is full and offers the pack; the stored bar starts again.
expect_dump("${dumps}" 1 0.0 savedPackPercentage)
expect_dump("${dumps}" 1 ON bar completedPanel)
# The free pack waits for the swipe, then shows its first card, a duplicate, kept on a first pack;
# the next is a new card.
expect_dump("${dumps}" 2 ON pack waitingForSwipe)
expect_dump("${dumps}" 2 "Card Pack Free" pack name)
expect_dump("${dumps}" 3 ON pack cardShown)
expect_dump("${dumps}" 3 duplicate pack cards 0 slot)
expect_dump("${dumps}" 3 ON pack duplicateButtons)
expect_dump("${dumps}" 4 1 pack packedCardNumber)
expect_dump("${dumps}" 4 ON pack cards 0 answered)
expect_dump("${dumps}" 4 new pack cards 1 slot)
# Its new cards claimed, the free pack is counted and the second pack is offered.
expect_dump("${dumps}" 5 1 packsOpened)
expect_dump("${dumps}" 5 ON bar secondPackPanel)
# The video opens the second pack; once it is done the level ends.
expect_dump("${dumps}" 6 "Card Pack Rv" pack name)
expect_dump("${dumps}" 6 ON pack cardShown)
expect_dump("${dumps}" 7 2 packsOpened)
expect_dump("${dumps}" 7 OFF bar secondPackPanel)
dumps_of(${DATA}/out.txt game games)
list(GET games -1 last)
string(JSON state GET "${last}" playingState)
if(NOT state STREQUAL "Winning")
  fail("after the pack the game is ${state}, not Winning")
endif()
