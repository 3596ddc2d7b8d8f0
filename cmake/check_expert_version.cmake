# cmake -DVERSION=... -DEXPERT=<file.mq4> -P check_expert_version.cmake
# The expert's `#property version` must be the program's version: the trader
# sees both, and a package must not pair an expert and a panel of two
# releases under one number. The line lives in the expert's `#ifdef __MQL4__`
# block, which only MetaEditor reads.
file(STRINGS "${EXPERT}" lines)
set(inside OFF)
set(found "")
foreach(line IN LISTS lines)
  if(line MATCHES "^#ifdef __MQL4__")
    set(inside ON)
  elseif(line MATCHES "^#endif")
    set(inside OFF)
  elseif(line MATCHES "^#property version \"([^\"]*)\"")
    if(NOT inside)
      message(FATAL_ERROR "${EXPERT}: #property version outside the #ifdef __MQL4__ block")
    endif()
    list(APPEND found "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(LENGTH found count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "${EXPERT}: ${count} #property version lines, want one")
endif()
if(NOT found STREQUAL VERSION)
  message(FATAL_ERROR "${EXPERT}: #property version \"${found}\", the program is ${VERSION}")
endif()
