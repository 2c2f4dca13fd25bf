# Start-up scenarios: whole launches of the program through the loading scene.

add_test(NAME scenario.first_and_second_launch
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:deckrunner> -DSCENARIOS=${CMAKE_CURRENT_SOURCE_DIR}
          -DDATA=${scenario_data}/first_and_second_launch -P ${CMAKE_CURRENT_SOURCE_DIR}/launch_twice.cmake)
add_test(NAME scenario.first_and_second_launch.at_top_speed
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:deckrunner> -DSCENARIOS=${CMAKE_CURRENT_SOURCE_DIR}
          -DDATA=${scenario_data}/first_and_second_launch.at_top_speed -DSPEED=${top_speed}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/launch_twice.cmake)

dr_scenario(offline_first_launch
  EXPECT -DEXIT_CODE=0
         "-DJSON_CHECKS=scene=Runner Scene Old Ui|startup.noConnectionPanel=ON|startup.varfoldInitialized=OFF|startup.gameReady=OFF|startup.saveLoaded=ON"
  TOP_SPEED -DEXIT_CODE=0
         "-DJSON_CHECKS=scene=Runner Scene Old Ui|startup.noConnectionPanel=ON|startup.varfoldInitialized=OFF|startup.gameReady=OFF|startup.saveLoaded=ON"
  ARGS --headless --data-dir ${scenario_data}/offline_first_launch
       --remote-config ${CMAKE_CURRENT_SOURCE_DIR}/offline_first_launch.json
       --script ${CMAKE_CURRENT_SOURCE_DIR}/offline_first_launch.script)

# A designer plays a variant of the game's own settings from the command line; a name the game
# does not have, or a value of the wrong kind, stops the launch before anything starts.
dr_scenario(game_setting_from_the_command_line
  EXPECT -DEXIT_CODE=0 "-DJSON_CHECKS=GameManager.settings.eol_version=2|GameManager.settings.curve_courses=ON"
  ARGS --headless --data-dir ${scenario_data}/game_setting_from_the_command_line
       --game-setting eol_version=2 --game-setting curve_courses=true
       --script ${CMAKE_CURRENT_SOURCE_DIR}/wait_dump_quit.script)
dr_scenario(unknown_game_setting
  EXPECT -DEXIT_CODE=2
         "-DSTDERR_MATCH=--game-setting: \"eol_versoin\" is not a game setting \\(did you mean eol_version\\?\\)"
  ARGS --headless --frames 1 --data-dir ${scenario_data}/unknown_game_setting
       --game-setting eol_versoin=2)
dr_scenario(game_setting_of_the_wrong_kind
  EXPECT -DEXIT_CODE=2 "-DSTDERR_MATCH=--game-setting: eol_version needs a whole number, got \"two\""
  ARGS --headless --frames 1 --data-dir ${scenario_data}/game_setting_of_the_wrong_kind
       --game-setting eol_version=two)

dr_scenario(collection_in_one_dump
  EXPECT -DEXIT_CODE=0
         "-DJSON_CHECKS=collection.packs.packsOpened=0|collection.album.open=OFF|collection.album.picker.open=OFF|collection.rewards.open=OFF"
  ARGS --headless --data-dir ${scenario_data}/collection_in_one_dump
       --script ${CMAKE_CURRENT_SOURCE_DIR}/collection_dump.script)
