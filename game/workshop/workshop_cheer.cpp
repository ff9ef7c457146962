/*
 * Fires one burst of 14 stars and five of 8 confetti pieces from the same point, 54 particles in
 * all, then plays the tune.
 */
#include "game/workshop/workshop_cheer.h"

#include "game/audio/audio_controller.h"
#include "game/toolkit/particle_burst.h"

namespace game {

void Workshop_Cheer::Play(eng::Vec3 at) {
    ParticleBurstStyle stars;
    stars.count = 14;
    stars.lifetime = 1.4f;
    stars.speed = 2.2f;
    stars.spreadAngle = 140;
    stars.gravity = 0.25f;
    stars.size = 0.16f;
    ParticleBurst(node(), at, starSprite, stars);
    // Confetti in the palette's bright colours, one shower each.
    for (std::uint32_t rgb : {0xE63946u, 0xFFBE0Bu, 0x06D6A0u, 0x3A86FFu, 0xFF70A6u}) {
        // A new style for each colour, as a style holds a single one; it starts from the defaults,
        // so no star setting carries over.
        ParticleBurstStyle confetti;
        confetti.count = 8;
        confetti.lifetime = 1.6f;
        confetti.speed = 2.6f;
        confetti.spreadAngle = 120;
        confetti.gravity = 0.35f;
        confetti.size = 0.09f;
        confetti.color = eng::Color::hex(rgb);
        ParticleBurst(node(), at, confettiSprite, confetti);
    }
    if (AudioController* audio = AudioController::Instance()) audio->PlaySound(SOUND_TYPE::cheer);
}

} // namespace game
