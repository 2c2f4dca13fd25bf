# Level endings played by the real program: a keep and a sale through their buttons, each followed
# by the next level, and runs killed at moments of a sale that must leave a whole save.
add_test(NAME scenario.level_completion_keep_and_sell
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:deckrunner> -DSCENARIOS=${CMAKE_CURRENT_SOURCE_DIR}
          -DDATA=${scenario_data}/level_completion -P ${CMAKE_CURRENT_SOURCE_DIR}/level_completion.cmake)
add_test(NAME scenario.level_completion_killed_leaves_a_whole_save
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/level_completion_kill.sh $<TARGET_FILE:deckrunner>
          ${CMAKE_CURRENT_SOURCE_DIR} ${scenario_data}/level_completion_kill)
