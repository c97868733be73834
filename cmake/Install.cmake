# cmake --install: the program folder as the build tree has it (the program, System/, Resources/)
# below <prefix>/lib/ketra2000, a launcher in <prefix>/bin, a desktop entry and an icon.
# The System/ libraries install themselves (ketra_system_library).

install(TARGETS Ketra2000 RUNTIME DESTINATION ${KETRA_INSTALL_PROGRAM_DIR})
# The data the build compiled or copied (definitions, tool pages, templates, help).
install(DIRECTORY ${KETRA_RESOURCES_DIR}/ DESTINATION ${KETRA_INSTALL_PROGRAM_DIR}/Resources)

# The launcher is a link to the program file: the program finds its folder through
# /proc/self/exe, which names the file the link points to.
install(CODE "
  set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(MAKE_DIRECTORY \"\${bin}\")
  file(RELATIVE_PATH target \"\${bin}\"
       \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${KETRA_INSTALL_PROGRAM_DIR}/Ketra2000\")
  file(CREATE_LINK \"\${target}\" \"\${bin}/ketra2000\" SYMBOLIC)
  message(STATUS \"Installing: \${bin}/ketra2000 -> \${target}\")
")

install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/ketra2000.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/ketra2000.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
