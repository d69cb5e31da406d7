// vintaro-sim: the headless game for tests, level designers and bug reports (docs/simulator.md).
#include <fstream>
#include <iostream>

#include "tools/sim/simulator.h"

namespace {

constexpr const char* kUsage =
    "usage: vintaro-sim --level N|FILE [--assets DIR] [--seed S] [--script FILE|-] [--no-start]\n"
    "                   [--boosters 1005,1006,1007] [--data-dir DIR]";

int run(const sim::Options& options) {
    sim::Simulator simulator(options);
    if (!simulator.ok()) {
        std::cerr << "vintaro-sim: the level cannot be read\n";
        return 1;
    }
    if (options.start) simulator.startAndWaitForInput();
    int status = 0;
    if (options.script == "-") {
        status = simulator.runScript(std::cin, std::cout, std::cerr);
    } else if (!options.script.empty()) {
        std::ifstream script(options.script);
        if (!script) {
            std::cerr << "vintaro-sim: cannot open the script " << options.script << "\n";
            return 1;
        }
        status = simulator.runScript(script, std::cout, std::cerr);
    }
    std::cout << simulator.dump().dump() << "\n";
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    std::optional<sim::Options> options = sim::parseOptions({argv + 1, argv + argc}, error);
    if (!options) {
        std::cerr << "vintaro-sim: " << error << "\n" << kUsage << "\n";
        return 1;
    }
    if (options->assets.empty()) options->assets = VINTARO_SIM_DEFAULT_ASSETS;
    return run(*options);
}
