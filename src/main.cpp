#include <algorithm>

#include "lib/run.hpp"

int main(int argc, char** argv) {
  pelmarsh_lib::run({argv + std::min(argc, 1), argv + argc});
}
