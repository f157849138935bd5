# Installation: the executable with its data/ and locale/ together in one directory, a launcher link on bin/,
# a desktop entry and the icons; `uninstall` removes what the last install listed.
#
# The game reads data/ beside its real executable (found through /proc/self/exe), so the launcher
# is a plain relative symbolic link.
set(NURUBERO_INSTALL_DIR "${CMAKE_INSTALL_LIBDIR}/nurubero")

install(TARGETS nurubero RUNTIME DESTINATION "${NURUBERO_INSTALL_DIR}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/data/" DESTINATION "${NURUBERO_INSTALL_DIR}/data")
# The compiled message catalogues, in locale/ beside the executable as in the build tree.
install(DIRECTORY "${NURUBERO_CATALOGUE_DIR}/" DESTINATION "${NURUBERO_INSTALL_DIR}/locale")

# The link is made in the build tree and installed as a link, so that DESTDIR, the prefix and
# the install manifest (uninstall) treat it like any other file. Directories relative to the
# prefix give a link that holds for any prefix chosen at install time; an absolute one
# (-DCMAKE_INSTALL_LIBDIR=/opt/...) ties the link to the prefix configured here.
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  file(RELATIVE_PATH launcher_target
       "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_LIBDIR}/nurubero/nurubero")
else()
  file(RELATIVE_PATH launcher_target
       "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${NURUBERO_INSTALL_DIR}/nurubero")
endif()
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/launcher")
file(CREATE_LINK "${launcher_target}" "${CMAKE_BINARY_DIR}/launcher/nurubero" SYMBOLIC)
install(FILES "${CMAKE_BINARY_DIR}/launcher/nurubero" DESTINATION "${CMAKE_INSTALL_BINDIR}")

install(FILES "${PROJECT_SOURCE_DIR}/packaging/nurubero.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
foreach(size IN ITEMS 32 64 128)
  install(FILES "${PROJECT_SOURCE_DIR}/packaging/icons/nurubero-${size}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
          RENAME nurubero.png)
endforeach()

# Uninstall: remove exactly the files the last install listed, then the game's own directory
# (the one named by NURUBERO_INSTALL_DIR) once it is empty; shared directories such as bin/ and
# share/applications/ stay.
add_custom_target(uninstall
  COMMAND "${CMAKE_COMMAND}"
          "-DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt"
          "-DGAME_DIR=${NURUBERO_INSTALL_DIR}"
          -P "${PROJECT_SOURCE_DIR}/cmake/Uninstall.cmake"
  COMMENT "Removing the files listed in install_manifest.txt"
  VERBATIM)
