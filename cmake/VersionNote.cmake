# ketra_version_note(target): writes the project version into the target as an ELF note, which
# GetFileVersion reads back from the file without loading it (the version viewer lists them).
set(KETRA_VERSION_NOTE_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/VersionNote.cpp.in)

function(ketra_version_note target)
  set(KETRA_NOTE_MAJOR ${PROJECT_VERSION_MAJOR})
  set(KETRA_NOTE_MINOR ${PROJECT_VERSION_MINOR})
  set(KETRA_NOTE_RELEASE ${PROJECT_VERSION_PATCH})
  set(KETRA_NOTE_BUILD ${PROJECT_VERSION_TWEAK})
  foreach(part MAJOR MINOR RELEASE BUILD)
    if("${KETRA_NOTE_${part}}" STREQUAL "")
      set(KETRA_NOTE_${part} 0)
    endif()
  endforeach()
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_version_note.cpp)
  configure_file(${KETRA_VERSION_NOTE_TEMPLATE} ${source} @ONLY)
  target_sources(${target} PRIVATE ${source})
endfunction()
