# Plays a fixed headless session and compares what it leaves with the committed record: every
# dump line, the card save and the preferences must be byte for byte the same. Work on the engine
# that is meant to leave the game as it was (speed, memory) must keep this passing.
#   cmake -DPROGRAM=deckrunner -DSCENARIOS=dir -DDATA=dir [-DUPDATE=ON] -P same_session.cmake
# When the game's behaviour changes on purpose, UPDATE=ON writes the record again from this build
# (review the difference before committing it).
set(record ${SCENARIOS}/same_session)
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
# Two launches on one data folder: the first level and its card kept, then the next level.
set(out "")
foreach(script same_session same_session_next)
  execute_process(COMMAND ${PROGRAM} --headless --seed 11 --data-dir ${DATA}/save
                          --script ${SCENARIOS}/${script}.script
                  RESULT_VARIABLE code OUTPUT_VARIABLE launch ERROR_VARIABLE err)
  string(APPEND out "${launch}")
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${script}.script failed with exit code ${code}\nstdout:\n${launch}\n"
                        "stderr:\n${err}")
  endif()
endforeach()
file(WRITE ${DATA}/out.txt "${out}")

# The preferences hold the day the game was last played; that part is the calendar's, not the
# game's.
file(READ ${DATA}/save/prefs.json prefs)
string(REGEX REPLACE "\"LastDateTime\": \"[0-9]*\"" "\"LastDateTime\": \"(the day)\"" prefs
                     "${prefs}")
file(WRITE ${DATA}/prefs.json "${prefs}")

set(compared out.txt save/cardSave.save prefs.json)
if(UPDATE)
  file(MAKE_DIRECTORY ${record})
  foreach(name ${compared})
    get_filename_component(leaf ${name} NAME)
    file(COPY_FILE ${DATA}/${name} ${record}/${leaf})
  endforeach()
  message(STATUS "the record in ${record} is written again")
  return()
endif()

set(differences "")
foreach(name ${compared})
  get_filename_component(leaf ${name} NAME)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${DATA}/${name} ${record}/${leaf}
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    string(APPEND differences "  ${DATA}/${name} differs from ${record}/${leaf}\n")
  endif()
endforeach()
if(differences)
  message(FATAL_ERROR
          "the session no longer leaves the recorded dumps and saves:\n${differences}"
          "If the game's behaviour changed on purpose, write the record again with\n"
          "  cmake -DPROGRAM=${PROGRAM} -DSCENARIOS=${SCENARIOS} -DDATA=${DATA} -DUPDATE=ON "
          "-P ${SCENARIOS}/same_session.cmake\nand review the difference.")
endif()
