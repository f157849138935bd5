# Removes what an install listed: cmake -DMANIFEST=<install_manifest.txt> -DGAME_DIR=<dir> -P Uninstall.cmake
#
# MANIFEST lists one installed path per line, without DESTDIR: give the uninstall the same DESTDIR
# (environment) as the install. Every listed file and link is removed; then the game's own
# directory (the executable's: GAME_DIR under the prefix, such as lib/nurubero) with the empty
# directories left below it. Nothing else is touched: bin/, share/applications/ and the icon
# theme are shared with other programs.
if(NOT MANIFEST OR NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "No install manifest at '${MANIFEST}': nothing was installed from this build")
endif()

# The executable is listed as <prefix>/<GAME_DIR>/nurubero: its directory is the game's.
string(REGEX REPLACE "^/+" "" game_dir "${GAME_DIR}")
set(executable_tail "/${game_dir}/nurubero")
string(LENGTH "${executable_tail}" tail_length)

file(STRINGS "${MANIFEST}" files)
set(game_root "")
foreach(listed IN LISTS files)
  set(path "$ENV{DESTDIR}${listed}")
  string(LENGTH "${path}" length)
  if(game_dir AND length GREATER tail_length)
    math(EXPR start "${length} - ${tail_length}")
    string(SUBSTRING "${path}" ${start} -1 tail)
    if(tail STREQUAL executable_tail)
      math(EXPR root_length "${length} - 9")  # without "/nurubero"
      string(SUBSTRING "${path}" 0 ${root_length} game_root)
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

# The game's directory goes when nothing but empty directories is left in it.
if(game_root AND IS_DIRECTORY "${game_root}")
  file(GLOB_RECURSE left LIST_DIRECTORIES false "${game_root}/*")
  if(left)
    message(STATUS "Kept ${game_root}: it holds files that were not installed from here")
  else()
    file(REMOVE_RECURSE "${game_root}")
    message(STATUS "Removed ${game_root}")
  endif()
endif()
