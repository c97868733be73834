# Shared build helpers.

# ketra_add_gtest(name SOURCES... LIBS...): one GoogleTest executable, one CTest entry per test.
find_package(GTest QUIET)
function(ketra_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  include(GoogleTest)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

# Where an installation keeps the program folder (the program file, System/, Resources/).
include(GNUInstallDirs)
set(KETRA_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/ketra2000)

# ketra_system_library(target): a library of the program in System/, without the "lib" prefix
# since the program finds it by that file name; only what its sources mark for export leaves it.
# It links the one core library (System/libketra_core.so) like every other part of the program, so
# it shares the program's settings store and message boxes. Libraries it links at load time lie
# beside it. Installed into the program folder's System/.
function(ketra_system_library target)
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${KETRA_SYSTEM_DIR}
    AUTOMOC ON
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    INSTALL_RPATH "$ORIGIN")
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/outside/include)
  target_link_options(${target} PRIVATE -Wl,--no-undefined -Wl,--exclude-libs,ALL)
  ketra_version_note(${target})
  install(TARGETS ${target} LIBRARY DESTINATION ${KETRA_INSTALL_PROGRAM_DIR}/System)
endfunction()

# ketra_library_part(target SOURCES... LIBS...): the windows and helpers of a System library as a
# static library, so its tests use the same code; hidden like the library it goes into.
function(ketra_library_part target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}
                                              ${CMAKE_SOURCE_DIR}/outside/include)
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  set_target_properties(${target} PROPERTIES AUTOMOC ON
                        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()
