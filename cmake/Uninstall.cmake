# Removes what an install listed:
#   cmake -DMANIFEST=<install_manifest.txt> -DGAME_DIR=<dir> [-DDATA_DIR=<dir>] -P Uninstall.cmake
#
# MANIFEST lists one installed path per line, without DESTDIR: give the uninstall the same DESTDIR
# (environment) as the install. Every listed file and link is removed; then the game's own
# directories with the empty directories left below them: GAME_DIR, the executable's (such as
# lib/nurubero), and DATA_DIR, the one holding data/ when it lies elsewhere (such as
# share/games/nurubero); both relative to the prefix or absolute. Nothing else is touched: bin/,
# share/applications/ and the icon theme are shared with other programs.
if(NOT MANIFEST OR NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "No install manifest at '${MANIFEST}': nothing was installed from this build")
endif()

# The executable is listed as <prefix>/<GAME_DIR>/nurubero: its directory is the game's.
string(REGEX REPLACE "^/+" "" game_dir "${GAME_DIR}")
set(executable_tail "/${game_dir}/nurubero")
string(LENGTH "${executable_tail}" tail_length)

file(STRINGS "${MANIFEST}" files)
set(game_root "")
set(prefix "")
foreach(listed IN LISTS files)
  set(path "$ENV{DESTDIR}${listed}")
  string(LENGTH "${path}" length)
  if(game_dir AND length GREATER tail_length)
    math(EXPR start "${length} - ${tail_length}")
    string(SUBSTRING "${path}" ${start} -1 tail)
    if(tail STREQUAL executable_tail)
      math(EXPR root_length "${length} - 9")  # without "/nurubero"
      string(SUBSTRING "${path}" 0 ${root_length} game_root)
      string(SUBSTRING "${path}" 0 ${start} prefix)
    endif()
  endif()
  if(IS_SYMLINK "${path}" OR EXISTS "${path}")
    file(REMOVE "${path}")
    if(IS_SYMLINK "${path}" OR EXISTS "${path}")
      message(FATAL_ERROR "Could not remove ${path}")
    endif()
    message(STATUS "Removed ${path}")
  else()
    message(STATUS "Already gone: ${path}")
  endif()
endforeach()

# The game's directories go when nothing but empty directories is left in them.
set(own_dirs "${game_root}")
if(game_root AND DATA_DIR)
  if(IS_ABSOLUTE "${DATA_DIR}")
    list(APPEND own_dirs "$ENV{DESTDIR}${DATA_DIR}")
  else()
    list(APPEND own_dirs "${prefix}/${DATA_DIR}")
  endif()
endif()
list(REMOVE_DUPLICATES own_dirs)
foreach(own IN LISTS own_dirs)
  if(own AND IS_DIRECTORY "${own}")
    file(GLOB_RECURSE left LIST_DIRECTORIES false "${own}/*")
    if(left)
      message(STATUS "Kept ${own}: it holds files that were not installed from here")
    else()
      file(REMOVE_RECURSE "${own}")
      message(STATUS "Removed ${own}")
    endif()
  endif()
endforeach()
