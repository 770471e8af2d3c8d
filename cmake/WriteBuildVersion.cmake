# Writes the build's version header on every build, so a new commit shows in --version
# without configuring again; the header is rewritten only when its text changes, so
# nothing is compiled again when the commit is the same.
# Takes SOURCE_DIR, PROJECT_VERSION, INPUT and OUTPUT.
set(BIRDIVANE_COMMIT "")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${SOURCE_DIR}/.git")
    execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --short=12 HEAD
                    WORKING_DIRECTORY "${SOURCE_DIR}" OUTPUT_VARIABLE BIRDIVANE_COMMIT
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
    if(failed)
        set(BIRDIVANE_COMMIT "")
    else()
        execute_process(COMMAND "${GIT_EXECUTABLE}" diff --quiet HEAD --
                        WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE changed ERROR_QUIET)
        if(changed EQUAL 1)
            string(APPEND BIRDIVANE_COMMIT "-dirty")
        endif()
    endif()
endif()
configure_file("${INPUT}" "${OUTPUT}" @ONLY)
