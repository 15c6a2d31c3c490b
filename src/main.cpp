/*
 * Runs the agent relay if --mcp is among the arguments, and otherwise the desktop application.
 */
#include <algorithm>

#include "agent/relay.hpp"
#include "lib/run.hpp"

int main(int argc, char** argv) {
  if (std::find(argv, argv + argc, std::string_view("--mcp")) != argv + argc) return pelmarsh_lib::agent::relay_main();
  // With an argc of 0 the list is empty; starting at argv + 1 would pass its end.
  pelmarsh_lib::run({argv + std::min(argc, 1), argv + argc});
}
