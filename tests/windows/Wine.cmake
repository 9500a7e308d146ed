# GoogleTest for the Windows build, and the way its programs are run: under Wine (the
# toolchain's emulator), in a prefix of the build folder that the first test makes,
# with Wine's own messages off and the locale C, so that Wine reports the ANSI code
# page 1252 whatever the machine's locale.

if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    message(FATAL_ERROR "wine64 was not found: tools/install-dependencies.sh installs it")
endif()

# GoogleTest from Debian's source package, built for the target.
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

set(KESTRAVA_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
# No Mono or Gecko installers while the prefix is made: .NET and HTML are not used.
set(KESTRAVA_WINE_ENVIRONMENT WINEPREFIX=${KESTRAVA_WINE_PREFIX} WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
    LC_ALL=C)
get_filename_component(KESTRAVA_WINE_FOLDER "${CMAKE_CROSSCOMPILING_EMULATOR}" DIRECTORY)
add_test(NAME Wine.MakesThePrefix
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/make-wine-prefix.sh ${CMAKE_CROSSCOMPILING_EMULATOR}
                 ${KESTRAVA_WINE_FOLDER}/wineserver64)
set_tests_properties(Wine.MakesThePrefix PROPERTIES ENVIRONMENT "${KESTRAVA_WINE_ENVIRONMENT}"
                     FIXTURES_SETUP WinePrefix)

# Runs a test command (a Windows program, or a script that runs one) in the prefix.
function(kestrava_add_wine_test name)
    add_test(NAME ${name} COMMAND ${ARGN} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${KESTRAVA_WINE_ENVIRONMENT}"
                         FIXTURES_REQUIRED WinePrefix)
endfunction()

# Adds the tests of a GoogleTest program: it runs once, whole, since every run starts a
# Windows process.
function(kestrava_add_gtests target)
    kestrava_add_wine_test(${target} ${target})
endfunction()
