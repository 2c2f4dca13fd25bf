# Runner levels played by the real program; runner_check reads their state dumps.
add_executable(dr_runner_check runner_check.cpp)
target_link_libraries(dr_runner_check PRIVATE nlohmann_json::nlohmann_json)

foreach(mode first-level curved same-run)
  string(REPLACE "-" "_" name ${mode})
  add_test(NAME scenario.runner_${name}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:deckrunner>
            -DCHECK=$<TARGET_FILE:dr_runner_check> -DMODE=${mode}
            -DSCENARIOS=${CMAKE_CURRENT_SOURCE_DIR} -DDATA=${scenario_data}/runner_${name}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/runner_scenario.cmake)
endforeach()
