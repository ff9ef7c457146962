// The carwash program: parses the command line and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/app_runner.h"
#include "engine/app/command_line.h"
#include "game/app/game_setup.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = eng::CommandLine::parse(args, error);
    if (!cl) {
        std::fprintf(stderr, "carwash: %s\n%s", error.c_str(), eng::CommandLine::usage("carwash").c_str());
        return 2;
    }
    if (cl->help) {
        std::printf("%s", eng::CommandLine::usage("carwash").c_str());
        return 0;
    }
    if (cl->version) {
        std::printf("carwash %s\n", CARWASH_VERSION);
        return 0;
    }
    eng::AppRunner runner(*cl);
    return runner.run([](eng::AppContext& context) { game::InstallGame(context); });
}
