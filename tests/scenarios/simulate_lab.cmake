# The balance lab plays 2 players x 2 levels of two variants: one CSV row each with every column,
# values the first levels fix (a card kept on each, as many cards owned as levels played, no
# interstitial before level 4), a summary row per variant and level, a replayable session per
# player; an earlier report stays untouched without --force. Then every bad input: exit code 2.
#   cmake -DPROGRAM=deckrunner -DDATA=folder -P simulate_lab.cmake
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
file(WRITE "${DATA}/base.json" "{}\n")
file(WRITE "${DATA}/quick.json" "{\"F_PLAYER_SPEED\": 1.6, \"B_CURVE_COURSES\": false}\n")
set(out "${DATA}/out")
set(lab "${PROGRAM}" simulate --variant "${DATA}/base.json" --variant "${DATA}/quick.json"
        --players 2 --levels 2 --jobs 2)

execute_process(COMMAND ${lab} --out "${out}" RESULT_VARIABLE code OUTPUT_VARIABLE stdout
                ERROR_VARIABLE stderr)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the lab did not finish (${code})\n${stdout}\n${stderr}")
endif()
file(STRINGS "${out}/levels.csv" rows)
list(POP_FRONT rows header)
if(NOT header STREQUAL "variant,player,level,seconds,cardValue,cardLevel,choice,fight,money,gems,keys,packsOpened,cardsOwned,interstitials,rewardedVideos,battlesWon,battlesLost")
  message(FATAL_ERROR "unexpected columns: ${header}")
endif()
set(expected_order "base,1,1" "base,1,2" "base,2,1" "base,2,2" "quick,1,1" "quick,1,2" "quick,2,1" "quick,2,2")
list(LENGTH rows count)
if(NOT count EQUAL 8)
  message(FATAL_ERROR "expected 8 rows, got ${count}:\n${rows}")
endif()
foreach(row expected IN ZIP_LISTS rows expected_order)
  string(REPLACE "," ";" f "${row}")
  list(GET f 2 level)
  list(GET f 3 seconds)
  list(GET f 6 choice)
  list(GET f 8 money)
  list(GET f 12 cards)
  list(GET f 13 interstitials)
  if(NOT row MATCHES "^${expected},")
    message(FATAL_ERROR "rows out of order: ${row} where ${expected} belongs")
  endif()
  if(NOT choice STREQUAL "kept" OR NOT cards EQUAL level OR NOT interstitials EQUAL 0
     OR NOT seconds GREATER 5 OR money LESS 0)
    message(FATAL_ERROR "a first level's row is not what the first levels give: ${row}")
  endif()
endforeach()
file(STRINGS "${out}/summary.csv" summary)
list(LENGTH summary summaryLines)
list(GET summary 3 quickFirst)
if(NOT summaryLines EQUAL 5 OR NOT quickFirst MATCHES "^quick,1,2,0,")
  message(FATAL_ERROR "the summary is not one row per variant and level:\n${summary}")
endif()
file(READ "${out}/lab.json" manifest)
if(NOT manifest MATCHES "\"state\": \"complete\"" OR NOT manifest MATCHES "\"levelsDone\": 8")
  message(FATAL_ERROR "the manifest does not say the lab is complete:\n${manifest}")
endif()
file(STRINGS "${out}/players/quick/2/session.script" session LIMIT_COUNT 2)
if(NOT session MATCHES "--seed 2")
  message(FATAL_ERROR "player 2's session is not recorded with its seed: ${session}")
endif()

# A second run on the same folder refuses and leaves the report as it was.
file(SHA256 "${out}/levels.csv" before)
execute_process(COMMAND ${lab} --out "${out}" RESULT_VARIABLE code ERROR_VARIABLE stderr)
file(SHA256 "${out}/levels.csv" after)
if(NOT code EQUAL 2 OR NOT stderr MATCHES "holds an earlier lab report; give --force"
   OR NOT before STREQUAL after)
  message(FATAL_ERROR "an earlier report was not kept (${code}): ${stderr}")
endif()

# Every bad input is one message and exit code 2, before anything plays.
file(WRITE "${DATA}/broken.json" "{\"B_CURVE_COURSES\": tru")
file(WRITE "${DATA}/typed.json" "{\"I_INT_LEVEL_START\": \"four\"}")
file(WRITE "${DATA}/notes/mine.txt" "not a lab")
file(WRITE "${DATA}/a-file" "x")
# Each case: the arguments after "simulate" separated by ^, then | and what the message says.
set(v "--variant^${DATA}/base.json")
set(cases
  "--variant^${DATA}/broken.json^--out^${DATA}/o1|is not valid JSON: line 1"
  "--variant^${DATA}/typed.json^--out^${DATA}/o1|I_INT_LEVEL_START must be a whole number"
  "--variant^${DATA}/missing.json^--out^${DATA}/o1|there is no variant file"
  "${v}^--players^0^--out^${DATA}/o1|--players needs a whole number from 1 to 100000, got \"0\""
  "${v}^--players^-3^--out^${DATA}/o1|got \"-3\""
  "${v}^--levels^1000000^--out^${DATA}/o1|--levels needs a whole number from 1 to 10000"
  "${v}^--levels^many^--out^${DATA}/o1|--levels needs a whole number"
  "${v}^--out^${DATA}/notes|is not empty and holds no lab report"
  "${v}^--out^${DATA}/a-file/below|cannot create the output folder"
  "${v}^--out^${DATA}/o1^--fast|unknown option \"--fast\""
)
foreach(case IN LISTS cases)
  string(FIND "${case}" "|" bar REVERSE)
  string(SUBSTRING "${case}" 0 ${bar} arguments)
  math(EXPR from "${bar} + 1")
  string(SUBSTRING "${case}" ${from} -1 want)
  string(REPLACE "^" ";" parts "${arguments}")
  execute_process(COMMAND "${PROGRAM}" simulate ${parts} RESULT_VARIABLE code OUTPUT_VARIABLE stdout
                  ERROR_VARIABLE stderr)
  string(REGEX MATCH "^[^\n]*" first "${stderr}")
  string(FIND "${first}" "${want}" at)
  if(NOT code EQUAL 2 OR at EQUAL -1)
    message(FATAL_ERROR "simulate ${parts}: expected exit code 2 and \"${want}\", got ${code}: ${stderr}")
  endif()
endforeach()
if(EXISTS "${DATA}/o1")
  message(FATAL_ERROR "a refused lab left an output folder behind")
endif()
