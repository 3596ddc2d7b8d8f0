# The layers and the arrows between them, checked at configure time: a
# portable file (not *_win32, not under toolkit/win32/) may include no Windows
# header and no *_win32.h, and only headers of its own layer and of the layers
# it builds on. Each layer is a library linked along the same arrows.

set(WINDOWS_HEADER_REGEX "#include[ \t]*[<\"]([Ww]in[A-Za-z0-9]*|commctrl|shellapi|shlobj|objbase|uxtheme|mmsystem|commdlg)\\.h[>\"]")

# Lists the portable sources and headers under a folder.
function(portable_files dir out)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.h ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  set(kept)
  foreach(file IN LISTS files)
    if(NOT file MATCHES "_win32\\.(h|cpp)$" AND NOT file MATCHES "/toolkit/win32/")
      list(APPEND kept ${file})
    endif()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# check_portable_tree(DIR...): no Windows header and no *_win32.h in the
# portable files of the folders.
function(check_portable_tree)
  foreach(dir IN LISTS ARGN)
    portable_files(${dir} files)
    foreach(file IN LISTS files)
      file(STRINGS ${file} hits REGEX "${WINDOWS_HEADER_REGEX}|#include[ \t]*\"[^\"]*_win32\\.h\"")
      if(hits)
        list(GET hits 0 hit)
        message(FATAL_ERROR "${file} is portable code but includes a Windows-only header: ${hit}")
      endif()
    endforeach()
  endforeach()
endfunction()

# check_layer(LAYER USES...): the portable files of LAYER include headers of
# LAYER and of the layers it uses, and of no other folder of ours.
function(check_layer layer)
  set(allowed ${layer} ${ARGN})
  check_portable_tree(${layer})
  portable_files(${layer} files)
  foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "#include[ \t]*\"[a-z0-9_]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE ".*#include[ \t]*\"([a-z0-9_]+)/.*" "\\1" used "${line}")
      if(NOT used IN_LIST allowed)
        message(FATAL_ERROR "${file} belongs to ${layer}/, which may use only ${allowed}, but includes ${used}/: ${line}")
      endif()
    endforeach()
  endforeach()
endfunction()
