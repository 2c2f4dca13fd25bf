# The service screens played by the real program: the inactivity countdown and its interstitial,
# the no-connection popup with the network switched off and on, and a change of language.
dr_scenario(inactivity_interstitial
  EXPECT -DEXIT_CODE=0
         "-DSTDOUT_MATCH=\"countdownShown\":true,\"countdownText\":\"Ads in 3\"[^\n]*\n[^\n]*\"countdownShown\":false,\"countdownText\":null,\"currentAfkTimer\":0\\.0"
         "-DJSON_CHECKS=AdsManager.interstitialsWatched=1"
  ARGS --headless --seed 3 --data-dir ${scenario_data}/inactivity_interstitial
       --remote-config ${CMAKE_CURRENT_SOURCE_DIR}/inactivity.json
       --script ${CMAKE_CURRENT_SOURCE_DIR}/inactivity_interstitial.script)
