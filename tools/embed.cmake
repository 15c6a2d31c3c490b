# Builds the page and links it, config/ and the platform's scripts into `brindle` as one resource bundle.
# The bundle is assembled, not compiled, so that a change to the page costs little more than the page's own build.

enable_language(ASM)
set(EMBEDDED ${CMAKE_BINARY_DIR}/embedded)

file(GLOB_RECURSE PAGE_SOURCES CONFIGURE_DEPENDS web/*)
list(FILTER PAGE_SOURCES EXCLUDE REGEX "\\.test\\.ts$")
file(GLOB_RECURSE OTHER_FILES CONFIGURE_DEPENDS config/* src/platform/scripts/*)
# Rewritten only when it differs, so that a file that goes away also causes a rebuild.
file(CONFIGURE OUTPUT ${EMBEDDED}/inputs.txt CONTENT "${PAGE_SOURCES};${OTHER_FILES}" @ONLY)

add_custom_command(
  OUTPUT ${EMBEDDED}/bundle.gresource
  COMMAND node_modules/.bin/vite build --logLevel warn
  COMMAND tools/bundle-resources.sh ${EMBEDDED}/bundle.gresource
  DEPENDS ${PAGE_SOURCES} ${OTHER_FILES} ${EMBEDDED}/inputs.txt vite.config.ts package-lock.json tools/package-assets.ts
          tools/bundle-resources.sh
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Building the page")

file(CONFIGURE OUTPUT ${EMBEDDED}/bundle.s CONTENT [[
  .section .rodata
  .balign 16
  .global brindle_resources_begin, brindle_resources_end
brindle_resources_begin:
  .incbin "@EMBEDDED@/bundle.gresource"
brindle_resources_end:
  .section .note.GNU-stack, "", %progbits
]] @ONLY)
set_source_files_properties(${EMBEDDED}/bundle.s PROPERTIES OBJECT_DEPENDS ${EMBEDDED}/bundle.gresource)
add_library(embedded OBJECT ${EMBEDDED}/bundle.s)
target_link_libraries(brindle PRIVATE embedded)
