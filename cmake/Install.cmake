# Installation: the executable in its own directory, its data/ and compiled translations (locale/)
# beside it (in place or through links), a launcher link, the desktop entry, the icons and the
# manual page; `uninstall` removes what the last install listed.
#
# The game reads data/ beside its real executable (found through /proc/self/exe), so every layout
# keeps that, and finds its catalogues in locale/ the same way: with the default layout both lie
# in the program's directory; with a separate data directory (the Debian games layout: program in
# lib/games/nurubero, data in share/games/nurubero, launcher in games) the program's directory
# holds relative links to them.
# All three directories are relative to the prefix, or absolute.
set(NURUBERO_INSTALL_DIR "${CMAKE_INSTALL_LIBDIR}/nurubero" CACHE STRING
    "Directory of the installed executable")
set(NURUBERO_DATA_INSTALL_DIR "${NURUBERO_INSTALL_DIR}" CACHE STRING
    "Directory that receives data/ and locale/; links beside the executable lead there when it differs")
set(NURUBERO_LAUNCHER_INSTALL_DIR "${CMAKE_INSTALL_BINDIR}" CACHE STRING
    "Directory of the launcher link that goes on PATH")

# nurubero_relative_link(<variable> <from directory> <to path>): the text of a symbolic link put
# in <from directory> that leads to <to path>. Directories relative to the prefix give a link that
# holds for any prefix chosen at install time; an absolute one ties it to the prefix configured
# here.
function(nurubero_relative_link variable from to)
  if(IS_ABSOLUTE "${from}" OR IS_ABSOLUTE "${to}")
    foreach(name IN ITEMS from to)
      if(NOT IS_ABSOLUTE "${${name}}")
        set(${name} "${CMAKE_INSTALL_PREFIX}/${${name}}")
      endif()
    endforeach()
    file(RELATIVE_PATH link "${from}" "${to}")
  else()
    file(RELATIVE_PATH link "/prefix/${from}" "/prefix/${to}")
  endif()
  set(${variable} "${link}" PARENT_SCOPE)
endfunction()

# Links are made in the build tree and installed as links, so that DESTDIR, the prefix and the
# install manifest (uninstall) treat them like any other file.
set(link_dir "${CMAKE_BINARY_DIR}/install-links")
file(MAKE_DIRECTORY "${link_dir}")

install(TARGETS nurubero RUNTIME DESTINATION "${NURUBERO_INSTALL_DIR}")
# The pictures and music (data/) and the compiled message catalogues (locale/), both
# architecture-independent: in the data directory, read through the program's directory.
install(DIRECTORY "${PROJECT_SOURCE_DIR}/data/" DESTINATION "${NURUBERO_DATA_INSTALL_DIR}/data")
install(DIRECTORY "${NURUBERO_CATALOGUE_DIR}/" DESTINATION "${NURUBERO_DATA_INSTALL_DIR}/locale")
if(NOT NURUBERO_DATA_INSTALL_DIR STREQUAL NURUBERO_INSTALL_DIR)
  foreach(name IN ITEMS data locale)
    nurubero_relative_link(target "${NURUBERO_INSTALL_DIR}" "${NURUBERO_DATA_INSTALL_DIR}/${name}")
    file(CREATE_LINK "${target}" "${link_dir}/${name}" SYMBOLIC)
    install(FILES "${link_dir}/${name}" DESTINATION "${NURUBERO_INSTALL_DIR}")
  endforeach()
endif()

nurubero_relative_link(launcher_target
  "${NURUBERO_LAUNCHER_INSTALL_DIR}" "${NURUBERO_INSTALL_DIR}/nurubero")
file(CREATE_LINK "${launcher_target}" "${link_dir}/nurubero" SYMBOLIC)
install(FILES "${link_dir}/nurubero" DESTINATION "${NURUBERO_LAUNCHER_INSTALL_DIR}")

install(FILES "${PROJECT_SOURCE_DIR}/packaging/nurubero.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
foreach(size IN ITEMS 32 64 128)
  install(FILES "${PROJECT_SOURCE_DIR}/packaging/icons/nurubero-${size}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
          RENAME nurubero.png)
endforeach()
# The manual page names the installed paths, as configured (an install under another --prefix
# keeps the configured ones).
function(nurubero_full_path variable path)
  if(NOT IS_ABSOLUTE "${path}")
    set(path "${CMAKE_INSTALL_PREFIX}/${path}")
  endif()
  set(${variable} "${path}" PARENT_SCOPE)
endfunction()
nurubero_full_path(NURUBERO_LAUNCHER_PATH "${NURUBERO_LAUNCHER_INSTALL_DIR}/nurubero")
nurubero_full_path(NURUBERO_PROGRAM_PATH "${NURUBERO_INSTALL_DIR}/nurubero")
nurubero_full_path(NURUBERO_DATA_PATH "${NURUBERO_DATA_INSTALL_DIR}")
configure_file("${PROJECT_SOURCE_DIR}/packaging/nurubero.6.in" "${CMAKE_BINARY_DIR}/nurubero.6" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/nurubero.6" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")

# Uninstall: remove exactly the files the last install listed, then the game's own directories
# (the program's and the data's) once they are empty; shared directories such as bin/ and
# share/applications/ stay.
add_custom_target(uninstall
  COMMAND "${CMAKE_COMMAND}"
          "-DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt"
          "-DGAME_DIR=${NURUBERO_INSTALL_DIR}"
          "-DDATA_DIR=${NURUBERO_DATA_INSTALL_DIR}"
          -P "${PROJECT_SOURCE_DIR}/cmake/Uninstall.cmake"
  COMMENT "Removing the files listed in install_manifest.txt"
  VERBATIM)
