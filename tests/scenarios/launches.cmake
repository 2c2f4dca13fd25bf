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
