// The carwash program: parses the command line and runs the frame loop.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/command_line.h"
#include "engine/app/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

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
    eng::World world;
    world.random().seed(cl->seed);
    eng::FrameLoop loop(world);
    const int frames = cl->frames >= 0 ? cl->frames : 600;
    for (int i = 0; i < frames; ++i) loop.step(1.0f / 60.0f);
    eng::Log::info("carwash: ran ", frames, " frames");
    return 0;
}
