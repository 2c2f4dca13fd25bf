# Two launches of the real program on one data folder, with the files checked in between:
#   cmake -DPROGRAM=deckrunner -DSCENARIOS=dir -DDATA=dir [-DSPEED=X] -P launch_twice.cmake
# Each launch runs a script that waits for the runner scene and dumps the "startup" state.

include(${CMAKE_CURRENT_LIST_DIR}/scenario_helpers.cmake)

# Runs one launch and leaves its "startup" dump in the variable `startup`.
function(launch name)
  execute_process(
    COMMAND ${PROGRAM} --headless --seed 5 --data-dir ${DATA}
            --remote-config ${SCENARIOS}/${name}.json --script ${SCENARIOS}/${name}.script
            ${speed_args}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(report "launch: ${name}\nexit code: ${code}\nstdout:\n${out}\nstderr:\n${err}")
  set(report "${report}" PARENT_SCOPE)
  if(NOT code EQUAL 0)
    fail("the ${name} run failed")
  endif()
  string(REGEX MATCH "{[^\n]*\"startup\"[^\n]*}" dump "${out}")
  if(dump STREQUAL "")
    fail("no startup dump")
  endif()
  string(JSON startup GET "${dump}" startup)
  set(startup "${startup}" PARENT_SCOPE)
endfunction()

function(expect json key expected)
  string(JSON actual ERROR_VARIABLE error GET "${json}" ${key})
  if(error)
    fail("${key}: ${error}")
  elseif(NOT actual STREQUAL "${expected}")
    fail("${key} is \"${actual}\", expected \"${expected}\"")
  endif()
endfunction()

function(expect_preference key expected)
  file(READ ${DATA}/prefs.json prefs)
  expect("${prefs}" "ints;${key}" ${expected})
endfunction()

# A save file, once the game has written one, must read back.
function(check_save_file)
  if(EXISTS ${DATA}/cardSave.save)
    execute_process(COMMAND ${PROGRAM} save check ${DATA}/cardSave.save
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT code EQUAL 0)
      fail("the save file does not read: ${out}${err}")
    endif()
  endif()
endfunction()

file(REMOVE_RECURSE ${DATA})

launch(first_launch)
expect("${startup}" varfoldInitialized ON)
expect("${startup}" connectingPanel OFF)
expect("${startup}" noConnectionPanel OFF)
expect("${startup}" gameReady ON)
expect("${startup}" saveLoaded ON)
expect("${startup}" totalLevelAttempts 0)
# The remote variant reached the game state.
expect("${startup}" ui_re_design OFF)
expect("${startup}" int_level_start 9)
expect_preference(Use_GDPR 1)
check_save_file()

launch(second_launch)
expect("${startup}" varfoldInitialized ON)
expect("${startup}" gameReady ON)
expect("${startup}" ui_re_design ON)
# No run has been started yet, so this launch takes the remote variant again.
expect("${startup}" int_level_start 11)
# Written on the first launch only, whatever the region says now.
expect_preference(Use_GDPR 1)
check_save_file()
