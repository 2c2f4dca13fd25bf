# Autoplay plays whole levels on a new data folder, one JSON line each, and every line says the
# level it played and that the next one followed:
#   cmake -DPROGRAM=deckrunner -DDATA=folder -DLEVELS=N [-DSPEED=X] [-DSETTING=NAME=VALUE]
#         [-DMIN_BATTLES_WON=N] -P autoplay_levels.cmake
# SETTING is a game setting to launch with; MIN_BATTLES_WON, the battles the last line must count.
set(extra)
if(DEFINED SETTING)
  set(extra --game-setting ${SETTING})
endif()
if(NOT DEFINED SPEED)
  set(SPEED 20)
endif()
file(REMOVE_RECURSE "${DATA}")
execute_process(
  COMMAND "${PROGRAM}" --headless --seed 3 --autoplay ${LEVELS} --speed ${SPEED} --data-dir "${DATA}"
          ${extra}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(report "exit code: ${code}\nstdout:\n${out}\nstderr:\n${err}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "autoplay did not end normally\n${report}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${out}")
list(LENGTH lines count)
if(NOT count EQUAL LEVELS)
  message(FATAL_ERROR "expected ${LEVELS} level lines, got ${count}\n${report}")
endif()
set(level 1)
foreach(line IN LISTS lines)
  math(EXPR next "${level} + 1")
  if(NOT line MATCHES "^{\"level\":${level},\"seconds\":[0-9.]+,\"cardValue\":[0-9.]+,\"cardLevel\":[0-9]+,\"fight\":(\"won\"|\"lost\"|null),\"choice\":(\"kept\"|\"sold\"|\"upgraded\"),\"money\":[0-9.]+,\"gems\":[0-9]+,\"levelAfter\":${next},\"playSeconds\":[0-9.]+,\"keys\":[0-9]+,\"packsOpened\":[0-9]+,\"cardsOwned\":[0-9]+,\"interstitials\":[0-9]+,\"rewardedVideos\":[0-9]+,\"battlesWon\":[0-9]+,\"battlesLost\":[0-9]+}$")
    message(FATAL_ERROR "level ${level} is not reported as played and followed by ${next}: ${line}\n${report}")
  endif()
  set(level ${next})
endforeach()
if(DEFINED MIN_BATTLES_WON)
  list(GET lines -1 last)
  string(JSON won GET "${last}" battlesWon)
  if(won LESS MIN_BATTLES_WON)
    message(FATAL_ERROR "${won} battles won, expected at least ${MIN_BATTLES_WON}\n${report}")
  endif()
endif()
