# Installation: the executable and its data/ together in one directory, a launcher link on bin/,
# a desktop entry and the icon. The game finds data/ beside the real executable (/proc/self/exe),
# so the launcher can be a plain symbolic link.
set(NURUBERO_INSTALL_DIR "${CMAKE_INSTALL_LIBDIR}/nurubero")

install(TARGETS nurubero RUNTIME DESTINATION "${NURUBERO_INSTALL_DIR}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/data/" DESTINATION "${NURUBERO_INSTALL_DIR}/data")

# A relative link, made in the build tree and installed as a link, so that DESTDIR, a relocated
# prefix and the install manifest (uninstall) all treat it like any other file.
file(RELATIVE_PATH launcher_target
     "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${NURUBERO_INSTALL_DIR}/nurubero")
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

# Uninstall: remove exactly what the last install listed.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -P "${PROJECT_SOURCE_DIR}/cmake/Uninstall.cmake"
          "${CMAKE_BINARY_DIR}/install_manifest.txt"
  COMMENT "Removing the files listed in install_manifest.txt")
