// The program `slidelock`: the game in a window, the headless runner and its demo.
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    return app::runCommandLine(args, std::cout, std::cerr);
}
