/*
 * Turns sound and music types into clip resource names and decides whether a query type covers an
 * actual one.
 */
#include "game/audio/audio_types.h"

namespace game {

// Names can differ from the enumerators: most vehicle sounds carry a "Cars/" prefix, while
// tank_fire is plain "fire".
std::string GetResourceName(SOUND_TYPE type) {
    switch (type) {
    case SOUND_TYPE::autodrying: return "autodrying";
    case SOUND_TYPE::autowash: return "autowash";
    case SOUND_TYPE::beep: return "beep";
    case SOUND_TYPE::button: return "button";
    case SOUND_TYPE::painting_brush: return "painting_brush";
    case SOUND_TYPE::painting_disk: return "painting_disk";
    case SOUND_TYPE::painting_sticker: return "painting_sticker";
    case SOUND_TYPE::washing_brush: return "washing_brush";
    case SOUND_TYPE::washing_wisp: return "washing_wisp";
    case SOUND_TYPE::car_move: return "Cars/Car_Move";
    case SOUND_TYPE::car_show_complete: return "Cars/Car_Show_Complete";
    case SOUND_TYPE::tank_fire: return "fire";
    case SOUND_TYPE::tank_move: return "Cars/Tank_Move";
    case SOUND_TYPE::camera_shutter: return "camera_shutter";
    case SOUND_TYPE::washing_sprayer: return "washing_sprayer";
    case SOUND_TYPE::clean_ding: return "clean_ding";
    case SOUND_TYPE::cheer: return "cheer";
    case SOUND_TYPE::bush_rustle: return "bush_rustle";
    case SOUND_TYPE::car_giggle: return "Cars/Car_Giggle";
    // Listed instead of a default, so a compiler can warn when a new sound type has no name;
    // values outside the enumeration also end at the empty name.
    case SOUND_TYPE::NONE:
    case SOUND_TYPE::ALL: break;
    }
    return "";
}

// "0" is the clip's name as text, not an index.
std::string GetResourceName(MUSIC_TYPE type) { return type == MUSIC_TYPE::MUSIC_BACK ? "0" : ""; }

// Only the first argument is a wildcard, so the order matters: (ALL, beep) matches, but (beep,
// ALL) does not.
bool Matches(SOUND_TYPE q, SOUND_TYPE a) { return q == SOUND_TYPE::NONE || q == SOUND_TYPE::ALL || q == a; }
bool Matches(MUSIC_TYPE q, MUSIC_TYPE a) { return q == MUSIC_TYPE::NONE || q == MUSIC_TYPE::ALL || q == a; }
bool Matches(VOICE_TYPE q, VOICE_TYPE a) { return q == VOICE_TYPE::NONE || q == VOICE_TYPE::ALL || q == a; }

} // namespace game
