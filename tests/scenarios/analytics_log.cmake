# Two headless launches of the real program on one new data folder, then every line of the
# analytics log checked against the game's event names and values:
#   cmake -DPROGRAM=deckrunner -DSCRIPT=file -DDATA=dir [-DSPEED=X] -P analytics_log.cmake

include(${CMAKE_CURRENT_LIST_DIR}/scenario_helpers.cmake)

file(REMOVE_RECURSE ${DATA})
# The remote settings arrive at once, so the later launch plays the same layout as the first.
file(WRITE ${DATA}/remote_config.json "{\"simulation\": {\"remoteDelay\": 0}}\n")
foreach(launch 1 2)
  execute_process(COMMAND ${PROGRAM} --headless --seed 11 --data-dir ${DATA} --script ${SCRIPT}
                          ${speed_args}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(report "${report}launch ${launch}: exit code ${code}\nstderr:\n${err}\n")
  if(NOT code EQUAL 0)
    fail("launch ${launch} failed")
  endif()
  # The session number lives in the save file: without one the next launch is a first launch.
  if(launch EQUAL 1 AND EXISTS ${DATA}/cardSave.save)
    set(saved_in_first TRUE)
  endif()
endforeach()

set(log_file ${DATA}/analytics.jsonl)
if(NOT EXISTS ${log_file})
  fail("there is no analytics log at ${log_file}")
endif()
file(STRINGS ${log_file} lines ENCODING UTF-8)
set(report "${report}analytics log:\n")
foreach(line IN LISTS lines)
  string(APPEND report "  ${line}\n")
endforeach()

# --- the event names -------------------------------------------------------------------------
# Each rule: a name pattern and what its value must be: zero, level (a whole number from 1),
# whole (any whole number), number (any number) or none (no value at all).
set(rarity "(Common|Uncommon|Rare|Epic|Legendary|Heirloom)")
set(decimal "-?[0-9]+(\\.[0-9]+)?")
set(milestone "(Session_time_(5|10|20|30)|Retention_D[1-9][0-9]*|RV_watched_[1-9][0-9]*|IS_watched_[1-9][0-9]*|Level_achieved_[1-9][0-9]*)")
set(design_rules
  "^GameLaunched$=zero"
  "^Session:[1-9][0-9]*:(Started|Played)$=number"
  "^(CardSelected|CardSelling|CardKeeping|CardUnlock):.+_${rarity}$=level"
  "^Runner:(PositiveGates|NegativeGates):-?[0-9]+$=level"
  "^Runner:(HandSkin|CardBackSkin|NewBackgroundGate):(Yes|No)$=level"
  "^Runner:NewCardGate:(Yes|No)$=zero"
  "^EOL_Suggested[1-9][0-9]*$=zero"
  "^EOL_Start:[1-9][0-9]*$=zero"
  "^EOL_(Completed|Failed):[1-9][0-9]*:(-?[1-9][0-9]*)?$=zero"
  "^EOL_Start-?[0-9]+$=zero"
  "^EOL_(Completed|Fail):-?[0-9]+$=whole"
  "^MoneyUsed:(StartValueButton|ResellButton|BuyCard|TournamentEntry)$=level"
  "^MoneySaved:\\$${decimal}$=level"
  "^MoneyEarned:[A-Za-z]+:-?[0-9]+$=zero"
  "^CardStartingValue:\\$${decimal}$=level"
  "^Tournament:(Start|Completed|Forfeited):-?[0-9]+$=zero"
  "^Tournament:Power:(-?[0-9]+(:-?[0-9]+)*)?$=zero"
  "^${milestone}$=none"
  # Sent by the app-open ads and the no-connection popup.
  "^AppOpenAd:(Loaded|Displayed|Closed)$=none"
  "^ForceInternet:(Opened|Closed)$=zero"
  "^ForceInternet:TimeSpent$=number"
  "^ForceInternet:TryAgainCount:Level_[1-9][0-9]*$=level")
set(placements "(Start Value Upgrade Button|Resell Price Upgrade Button|Card Claim From Pack|Second Pack Suggested|Coffer Keys Suggested|Locked Card Pick|Start Rv Unlock Card|Multiplier Button|[0-9]+ Battle Cards to Unlock)")
set(kind_rules
  "attribution|^${milestone}$=none"
  "levelStarted|^Level$=level"
  "levelCompleted|^Level$=level"
  "rewardedAdSuggested|^${placements}$=none"
  "levelChanged|^CurrentLevel$=level"
  "feature|.=none")

function(value_fits rule has_value value result)
  set(fits FALSE)
  if(rule STREQUAL "none")
    if(NOT has_value)
      set(fits TRUE)
    endif()
  elseif(has_value)
    if(rule STREQUAL "zero" AND value MATCHES "^-?0(\\.0+)?$")
      set(fits TRUE)
    elseif(rule STREQUAL "level" AND value MATCHES "^[1-9][0-9]*(\\.0+)?$")
      set(fits TRUE)
    elseif(rule STREQUAL "whole" AND value MATCHES "^-?[0-9]+(\\.0+)?$")
      set(fits TRUE)
    elseif(rule STREQUAL "number" AND value MATCHES "^-?[0-9]+(\\.[0-9]+)?([eE][-+]?[0-9]+)?$")
      set(fits TRUE)
    endif()
  endif()
  set(${result} ${fits} PARENT_SCOPE)
endfunction()

# Checks one line against the rules of its kind; sets `matched` to the rule's value kind.
function(check_line line)
  string(JSON kind ERROR_VARIABLE error GET "${line}" kind)
  if(error)
    fail("not an analytics event: ${line}")
  endif()
  string(JSON name GET "${line}" name)
  string(JSON value ERROR_VARIABLE no_value GET "${line}" value)
  set(has_value TRUE)
  if(no_value)
    set(has_value FALSE)
  endif()
  if(kind STREQUAL "design")
    set(rules ${design_rules})
  else()
    set(rules)
    foreach(entry IN LISTS kind_rules)
      if(entry MATCHES "^${kind}\\|(.*)$")
        list(APPEND rules "${CMAKE_MATCH_1}")
      endif()
    endforeach()
    if(NOT rules)
      fail("an event of an unknown kind \"${kind}\": ${line}")
    endif()
  endif()
  foreach(rule IN LISTS rules)
    string(FIND "${rule}" "=" eq REVERSE)
    string(SUBSTRING "${rule}" 0 ${eq} pattern)
    math(EXPR after "${eq} + 1")
    string(SUBSTRING "${rule}" ${after} -1 value_rule)
    if(name MATCHES "${pattern}")
      value_fits(${value_rule} ${has_value} "${value}" fits)
      if(NOT fits)
        fail("${kind} event \"${name}\" must have a value that is ${value_rule}: ${line}")
      endif()
      return()
    endif()
  endforeach()
  fail("${kind} event \"${name}\" is not a name the game sends: ${line}")
endfunction()

# --- what the two launches must have sent ----------------------------------------------------
set(started)
set(played)
set(launched)
set(previous_session "")
set(session_index -1)
foreach(line IN LISTS lines)
  check_line("${line}")
  string(JSON name GET "${line}" name)
  string(JSON session GET "${line}" session)
  if(NOT session STREQUAL previous_session)
    math(EXPR session_index "${session_index} + 1")
    set(previous_session "${session}")
  endif()
  if(name STREQUAL "GameLaunched")
    list(APPEND launched ${session_index})
  elseif(name MATCHES "^Session:([0-9]+):Started$")
    list(APPEND started "${session_index}:${CMAKE_MATCH_1}")
  elseif(name MATCHES "^Session:([0-9]+):Played$")
    list(APPEND played "${session_index}:${CMAKE_MATCH_1}")
  endif()
endforeach()

# Each launch counts a session, starts it and, on quitting, reports it played; a launch after
# one that left a save file counts on from it, otherwise it is a new player's first launch.
if(saved_in_first)
  set(expected_launched "0")
  set(expected_sessions "0:1;1:2")
else()
  set(expected_launched "0;1")
  set(expected_sessions "0:1;1:1")
endif()
if(NOT launched STREQUAL expected_launched)
  fail("GameLaunched sent by launches \"${launched}\", expected \"${expected_launched}\"")
endif()
if(NOT started STREQUAL expected_sessions)
  fail("sessions started by launch: \"${started}\", expected \"${expected_sessions}\"")
endif()
if(NOT played STREQUAL expected_sessions)
  fail("sessions played by launch: \"${played}\", expected \"${expected_sessions}\"")
endif()
