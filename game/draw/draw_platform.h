#pragma once
// Holds the one active drawing client: the plug-in client where the bridge
// knows the plug-in class, the no-op client where it does not.
#include <memory>

#include "game/draw/i_draw_client.h"

namespace game {

class DrawPlatform {
public:
    /// Made on first use, then kept for the run.
    static IDrawClient* getInstanse();
    /// Replaces the client (tests record the calls this way); null chooses again on next use.
    static void SetClient(std::unique_ptr<IDrawClient> client);

private:
    static std::unique_ptr<IDrawClient> mi_drawClient;
};

} // namespace game
