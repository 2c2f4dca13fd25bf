# A script that is not a regular file is refused at once, in a run and by check-script: a FIFO
# would wait for a writer that never comes and /dev/zero never ends.
#   cmake -DPROGRAM=deckrunner -DDATA=dir -P special_script_files.cmake

file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
set(fifo ${DATA}/script.fifo)
execute_process(COMMAND mkfifo ${fifo} RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "cannot make a FIFO at ${fifo}")
endif()

foreach(script IN ITEMS ${fifo} /dev/zero)
  if(script STREQUAL "${fifo}")
    set(kind "a FIFO")
  else()
    set(kind "a character device")
  endif()
  foreach(args IN ITEMS "--headless;--data-dir;${DATA};--script;${script}" "check-script;${script}")
    execute_process(COMMAND ${PROGRAM} ${args} TIMEOUT 60
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(report "command: ${PROGRAM} ${args}\nexit code: ${code}\nstdout:\n${out}\nstderr:\n${err}")
    if(NOT code STREQUAL "2")
      message(FATAL_ERROR "expected exit code 2\n${report}")
    endif()
    if(NOT err MATCHES "^[^\n]*${script} is ${kind}, not a regular file\n$")
      message(FATAL_ERROR "expected one line saying the script is ${kind}\n${report}")
    endif()
  endforeach()
endforeach()
