# The targets `shell_tests` and `tidy`. Neither is part of an ordinary build.

find_package(GTest)
if(GTest_FOUND)
  # An archive, so that the tests link only the files they reach and need none of the desktop's functions.
  # The command tables always need those functions, so the tests of the real program cover them instead.
  set(TESTED_SOURCES ${CORE_SOURCES})
  list(FILTER TESTED_SOURCES EXCLUDE REGEX "commands\\.cpp$")
  add_library(core_sanitized STATIC EXCLUDE_FROM_ALL ${TESTED_SOURCES})
  set(SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all)
  target_compile_options(core_sanitized PUBLIC -O0 -g1 -D_GLIBCXX_ASSERTIONS ${SANITIZERS})
  target_link_options(core_sanitized PUBLIC ${SANITIZERS})
  target_link_libraries(core_sanitized PUBLIC common)

  file(GLOB_RECURSE TEST_SOURCES CONFIGURE_DEPENDS tests/shell/*.cpp)
  add_executable(shell_tests EXCLUDE_FROM_ALL ${TEST_SOURCES})
  target_link_libraries(shell_tests PRIVATE core_sanitized GTest::gmock GTest::gtest_main)
  # With a second compile command for a file, clang-tidy would read it twice.
  set_target_properties(core_sanitized shell_tests PROPERTIES EXPORT_COMPILE_COMMANDS OFF)
endif()

# One stamp per source file: the files are checked side by side, and again only when they or a header change.
file(GLOB_RECURSE HEADERS CONFIGURE_DEPENDS src/*.hpp)
foreach(source ${ALL_SOURCES})
  file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR} ${source})
  string(MAKE_C_IDENTIFIER ${name} stamp)
  add_custom_command(
    OUTPUT tidy-stamps/${stamp}
    COMMAND clang-tidy --quiet --extra-arg=-fno-caret-diagnostics -p ${CMAKE_BINARY_DIR} ${source}
    COMMAND ${CMAKE_COMMAND} -E touch tidy-stamps/${stamp}
    DEPENDS ${source} ${HEADERS} .clang-tidy
    COMMENT "clang-tidy ${name}")
  list(APPEND TIDY_STAMPS tidy-stamps/${stamp})
endforeach()
add_custom_target(tidy DEPENDS ${TIDY_STAMPS})
