/*
 * Holds the single backend pointer that callers fetch, null until one is installed.
 */
#include "game/audio/sound_backend.h"

namespace game {
namespace {
SoundBackend* g_backend = nullptr;
}

SoundBackend* SoundBackend::current() { return g_backend; }
void SoundBackend::setCurrent(SoundBackend* backend) { g_backend = backend; }

} // namespace game
