# A recorded autoplay session of several levels replays to the same end: recorded again while it
# replays, it gives the same inputs in the same frames and the same final state, and it leaves the
# same save, preferences and analytics events (their times and session name aside).
#   cmake -DPROGRAM=deckrunner -DDATA=folder -DLEVELS=N [-DSPEED=X] -P record_replay.cmake
include(${CMAKE_CURRENT_LIST_DIR}/scenario_helpers.cmake)
if(NOT DEFINED SPEED)
  set(SPEED 20)
endif()
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
set(recorded "${DATA}/recorded")
set(replayed "${DATA}/replayed")

autoplay(${LEVELS} lines --seed 11 --speed ${SPEED} --data-dir "${recorded}"
         --record "${DATA}/session.script")

execute_process(
  COMMAND "${PROGRAM}" --headless --seed 11 --speed ${SPEED} --script "${DATA}/session.script"
          --data-dir "${replayed}" --record "${DATA}/replay.script"
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the replay did not end normally (${code})\n${out}\n${err}")
endif()

# The inputs and the final state, without the header (it names the file) and the clock lines (the
# replay's recorder hears the recorded clock being set).
function(session_body file into)
  file(STRINGS "${file}" all)
  set(body)
  foreach(line IN LISTS all)
    if(line MATCHES "^at [0-9]+ clock " OR line MATCHES "^clock " OR line MATCHES "^# Deckrunner"
       OR line MATCHES "^#   deckrunner" OR line MATCHES "^# from a")
      continue()
    endif()
    list(APPEND body "${line}")
  endforeach()
  set(${into} "${body}" PARENT_SCOPE)
endfunction()
session_body("${DATA}/session.script" first)
session_body("${DATA}/replay.script" second)
list(LENGTH first inputs)
if(inputs LESS 50)
  message(FATAL_ERROR "the recording holds only ${inputs} lines:\n${first}")
endif()
if(NOT first STREQUAL second)
  string(REPLACE ";" "\n" a "${first}")
  string(REPLACE ";" "\n" b "${second}")
  file(WRITE "${DATA}/recorded.body" "${a}\n")
  file(WRITE "${DATA}/replayed.body" "${b}\n")
  message(FATAL_ERROR "the replay differs from the recording: compare ${DATA}/recorded.body and "
                      "${DATA}/replayed.body")
endif()
list(GET first -1 state)
if(NOT state MATCHES "^# final state: {\"frame\":[0-9]+,")
  message(FATAL_ERROR "the recording does not end with the final state: ${state}")
endif()

# Every file the session left: the same bytes, the analytics log without times and session name.
file(GLOB names RELATIVE "${recorded}" "${recorded}/*")
foreach(name IN LISTS names)
  if(name STREQUAL "deckrunner.lock" OR IS_DIRECTORY "${recorded}/${name}")
    continue()
  endif()
  if(NOT EXISTS "${replayed}/${name}")
    message(FATAL_ERROR "the replay left no ${name}")
  endif()
  file(READ "${recorded}/${name}" a)
  file(READ "${replayed}/${name}" b)
  if(name STREQUAL "analytics.jsonl")
    string(REGEX REPLACE "\"(time|session)\":\"[^\"]*\"" "" a "${a}")
    string(REGEX REPLACE "\"(time|session)\":\"[^\"]*\"" "" b "${b}")
    string(REGEX MATCHALL "\n" events "${a}")
    list(LENGTH events eventCount)
    if(eventCount LESS 10)
      message(FATAL_ERROR "the analytics log holds only ${eventCount} events")
    endif()
  endif()
  if(NOT a STREQUAL b)
    message(FATAL_ERROR "${name} differs between the recorded session and its replay")
  endif()
endforeach()
if(NOT EXISTS "${recorded}/cardSave.save")
  message(FATAL_ERROR "the session left no save file")
endif()
