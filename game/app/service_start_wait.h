#pragma once
// A headless run steps its frames as fast as it can, but the service layer's start-up
// answers come in real time (over the network, or from the plug-in's thread). While the
// first level waits for that start-up, each headless frame waits for them too, a little,
// so the run shows the same screens on a fast and a slow machine.
#include <chrono>

namespace eng {
class IHttp;
}

namespace game {

/// Blocks for at most `limit` while the preloader or the level controller waits for the SDK: until a
/// transfer of `http` has news, or (with none in flight) until a main-thread action is posted.
void WaitForServiceStart(eng::IHttp& http, std::chrono::milliseconds limit);

} // namespace game
