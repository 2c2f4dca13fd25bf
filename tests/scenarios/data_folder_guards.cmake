# What stands between a player's data folder and the game, on the real program:
#   cmake -DPROGRAM=deckrunner -DDATA=dir -P data_folder_guards.cmake
# a folder in use, a save that cannot be written, leftovers of interrupted writes, a FIFO in
# place of the save, and numbers too large for a double in the remote settings and preferences.

include(${CMAKE_CURRENT_LIST_DIR}/scenario_helpers.cmake)

# Runs the game headless on DATA with the extra arguments; leaves `code`, `out`, `err`, `report`.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT 120)
  set(report "command: ${ARGN}\nexit code: ${code}\nstdout:\n${out}\nstderr:\n${err}")
  foreach(name code out err report)
    set(${name} "${${name}}" PARENT_SCOPE)
  endforeach()
endfunction()

function(expect_code expected)
  if(NOT code STREQUAL "${expected}")
    fail("expected exit code ${expected}")
  endif()
endfunction()

set(game ${PROGRAM} --headless --seed 5 --data-dir ${DATA})
set(empty_save "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<SaveData />")

# A second program on the folder: the game says which folder and stops.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
run(flock ${DATA}/deckrunner.lock ${game} --frames 1)
expect_code(2)
if(NOT err MATCHES "the data folder [^\n]* is in use by another deckrunner")
  fail("no word of the folder in use")
endif()

# A folder where the backup goes: the save of the first card fails, the player is told, the run
# ends with 3 and the last good file stays.
file(WRITE ${DATA}/cardSave.save "${empty_save}")
file(MAKE_DIRECTORY ${DATA}/cardSave.save.bak/inner)
file(WRITE ${DATA}/dump_objects.script "wait 2\ndump objects\nquit\n")
run(${game} --script ${DATA}/dump_objects.script)
expect_code(3)
if(NOT err MATCHES "the progress of this run could not be saved \\(could not write the save file")
  fail("no word of the failed save")
endif()
if(NOT out MATCHES "\"path\":\"SaveManager/Save Notice\",\"active\":true")
  fail("no notice on screen")
endif()
file(READ ${DATA}/cardSave.save kept)
if(NOT kept STREQUAL "${empty_save}")
  fail("the last good save changed")
endif()

# The obstacle gone, and leftovers of killed runs with this run's process id: the save goes
# through and the leftovers go.
file(REMOVE_RECURSE ${DATA}/cardSave.save.bak)
foreach(count RANGE 0 40)
  file(WRITE ${DATA}/cardSave.save.tmp-1-${count} "left over")
  file(WRITE ${DATA}/cardSave.save.bak.tmp-1-${count} "left over")
endforeach()
run(${game} --script ${DATA}/dump_objects.script)
expect_code(0)
file(GLOB leftovers ${DATA}/*.tmp-*)
if(leftovers)
  fail("temporary files stay: ${leftovers}")
endif()
run(${PROGRAM} save check ${DATA}/cardSave.save)
expect_code(0)

# A FIFO as the save and numbers beyond a double in the settings: the launch neither waits nor
# stops, and the FIFO is moved aside.
file(REMOVE ${DATA}/cardSave.save ${DATA}/cardSave.save.bak)
execute_process(COMMAND mkfifo ${DATA}/cardSave.save)
file(WRITE ${DATA}/remote_config.json "{\"F_PLAYER_SPEED\": 1e400}")
file(WRITE ${DATA}/prefs.json "{\"floats\": {\"Volume\": 1e400}}")
run(${game} --frames 30)
expect_code(0)
foreach(expected "cardSave.save is a FIFO, not a regular file"
                 "remote_config.json is not valid JSON \\(line 1, column 24: number overflow"
                 "prefs.json cannot be read \\(not valid JSON: line 1, column 27: number overflow")
  if(NOT err MATCHES "${expected}")
    fail("the log does not say: ${expected}")
  endif()
endforeach()
file(GLOB aside ${DATA}/cardSave.save.unreadable-*)
if(NOT aside)
  fail("the FIFO was not moved aside")
endif()
