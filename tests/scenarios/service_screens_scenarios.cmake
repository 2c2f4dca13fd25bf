# The service screens played by the real program: the inactivity countdown and its interstitial,
# the no-connection popup with the network switched off and on, and a change of language.
dr_scenario(inactivity_interstitial
  EXPECT -DEXIT_CODE=0
         "-DSTDOUT_MATCH=\"countdownShown\":true,\"countdownText\":\"Ads in 3\"[^\n]*\n[^\n]*\"countdownShown\":false,\"countdownText\":null,\"currentAfkTimer\":0\\.0"
         "-DJSON_CHECKS=AdsManager.interstitialsWatched=1"
  ARGS --headless --seed 3 --data-dir ${scenario_data}/inactivity_interstitial
       --remote-config ${CMAKE_CURRENT_SOURCE_DIR}/inactivity.json
       --script ${CMAKE_CURRENT_SOURCE_DIR}/inactivity_interstitial.script)

dr_scenario(forced_internet_popup
  EXPECT -DEXIT_CODE=0
         "-DSTDOUT_MATCH=\"opened\":true[^\n]*\"reachability\":\"NotReachable\"[^\n]*\n[^\n]*\"opened\":true[^\n]*\"tryAgainCount\":1"
         "-DJSON_CHECKS=internet.opened=OFF|internet.tryAgainCount=2|internet.hasShownAtLeastOnce=1"
  ARGS --headless --seed 3 --data-dir ${scenario_data}/forced_internet_popup
       --remote-config ${CMAKE_CURRENT_SOURCE_DIR}/forced_internet.json
       --script ${CMAKE_CURRENT_SOURCE_DIR}/forced_internet_popup.script)

dr_scenario(language_switch
  EXPECT -DEXIT_CODE=0 "-DSTDOUT_MATCH=\"text\":\"HOLD & SWIPE TO STEER\"[^\n]*\n[^\n]*\"text\":\"HALTEN & WISCHEN ZUM LENKEN\""
         "-DJSON_CHECKS=locale.languageId=1|locale.language=German"
  ARGS --headless --seed 3 --data-dir ${scenario_data}/language_switch
       --remote-config ${CMAKE_CURRENT_SOURCE_DIR}/settings_at_once.json
       --script ${CMAKE_CURRENT_SOURCE_DIR}/language_switch.script)

# Each starts from a first launch: the ad and popup counters live in the data folder.
foreach(name inactivity_interstitial forced_internet_popup language_switch)
  add_test(NAME scenario.${name}.fresh_folder
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${scenario_data}/${name})
  set_tests_properties(scenario.${name}.fresh_folder PROPERTIES FIXTURES_SETUP ${name}_folder)
  set_tests_properties(scenario.${name} PROPERTIES FIXTURES_REQUIRED ${name}_folder)
endforeach()
