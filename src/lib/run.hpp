#pragma once

#include <string>
#include <vector>

namespace pelmarsh_lib {

/// Builds and runs the desktop application. `arguments` is the command line less the program's path.
[[noreturn]] void run(std::vector<std::string> arguments);

}  // namespace pelmarsh_lib
