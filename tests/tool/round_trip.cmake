# Round trips through the kloc tool: a value written by `kloc format` in a locale's own
# pattern is read back by `kloc read` with the same pattern, and must give the same
# value, shown in ISO form.   cmake -DTOOL=path -P round_trip.cmake
#
# Each case: locale, encoding, kind, value, pattern item (0: the locale's default).
set(cases
  "en_US single date 2016-06-27 0" "en_US single datetime 2016-06-27T13:45:10 0" "en_US single time 13:45:10 0"
  "en_US single date 1999-02-28 31" "en_US single date 1999-02-28 32" "en_US single date 2039-12-31 29"
  "de_DE single date 2016-06-27 0" "de_DE utf8 datetime 2016-06-27T13:45:10 0" "de_DE single date 1999-02-28 30"
  "fr_FR utf8 date 2016-06-27 0" "fr_FR single datetime 2000-02-29T00:00:01 0" "fr_FR single time 23:59:59 0"
  "ja_JP utf8 date 2016-06-27 0" "ja_JP utf8 datetime 1960-01-01T00:00:00 0" "ja_JP single time 07:05:00 0"
  "sv_SE utf8 date 1600-03-01 0" "sv_SE utf8 datetime 2016-06-27T13:45:10 0"
  "ar_EG utf8 date 2016-06-27 0" "ko_KR utf8 datetime 2016-06-27T13:45:10 0" "ru_RU utf8 date 2016-06-27 0")

function(run_tool out_var)
  execute_process(COMMAND ${TOOL} ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    string(REPLACE ";" " " shown "${ARGN}")
    message(FATAL_ERROR "kloc ${shown}\nexit ${code}\n${out}${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

foreach(case IN LISTS cases)
  string(REPLACE " " ";" fields "${case}")
  list(GET fields 0 locale)
  list(GET fields 1 encoding)
  list(GET fields 2 kind)
  list(GET fields 3 value)
  list(GET fields 4 item)
  set(pattern)
  if(NOT item EQUAL 0)
    set(pattern --item ${item})
  endif()
  set(common --locale ${locale} --encoding ${encoding} ${pattern})

  run_tool(written format ${kind} ${value} ${common})
  if(NOT written MATCHES "^([^\n]*)\n$")
    message(FATAL_ERROR "${case}: unexpected output of format: ${written}")
  endif()
  set(text "${CMAKE_MATCH_1}")
  run_tool(read_back read ${kind} "${text}" ${common})
  if(NOT read_back MATCHES "^${kind} ([^ ]+) = ([^\n]+)\nstatus 0")
    message(FATAL_ERROR "${case}: '${text}' not read back: ${read_back}")
  endif()
  set(iso_read "${CMAKE_MATCH_1}")
  if(NOT iso_read STREQUAL value)
    message(FATAL_ERROR "${case}: written as '${text}', read back as ${iso_read}")
  endif()
endforeach()
list(LENGTH cases count)
message(STATUS "${count} round trips passed")
