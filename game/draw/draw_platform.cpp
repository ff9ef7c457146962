/*
 * Chooses the drawing client on first use and keeps it for C_Draw, so getInstanse does not return
 * null.
 */
#include "game/draw/draw_platform.h"

#include "engine/core/log.h"
#include "game/draw/draw_client_android.h"
#include "game/draw/draw_client_dummy.h"

namespace game {

std::unique_ptr<IDrawClient> DrawPlatform::mi_drawClient;

IDrawClient* DrawPlatform::getInstanse() {
    if (!mi_drawClient) {
        if (auto plugin = DrawClientAndroid::Create()) {
            mi_drawClient = std::move(plugin);
        } else {
            eng::Log::info("DrawPlatform: no drawing plug-in; cars are not drawn on");
            mi_drawClient = std::make_unique<DrawClientDummy>();
        }
    }
    return mi_drawClient.get();
}

// The former client is destroyed here, so pointers taken earlier from getInstanse must not be used
// afterwards.
void DrawPlatform::SetClient(std::unique_ptr<IDrawClient> client) { mi_drawClient = std::move(client); }

} // namespace game
