#pragma once
// Sounds, music and voices by name. NONE and ALL match every instance in queries.
#include <string>

namespace game {

enum class SOUND_TYPE : int {
    NONE = 0,
    autodrying = 100,
    autowash = 101,
    beep = 102,
    button = 103,
    painting_brush = 104,
    painting_disk = 105,
    painting_sticker = 106,
    washing_brush = 107,
    washing_wisp = 108,
    car_move = 109,
    car_show_complete = 110,
    tank_fire = 111,
    tank_move = 112,
    washing_sprayer = 113,
    clean_ding = 114,
    cheer = 115,
    bush_rustle = 116,
    car_giggle = 117,
    camera_shutter = 118,
    ALL = 999999,
};
enum class MUSIC_TYPE : int { NONE = 0, MUSIC_BACK = 10, ALL = 999999 };
enum class VOICE_TYPE : int { NONE = 0, ALL = 999999 };

/// Every sound type with a clip, in enumeration order.
inline constexpr SOUND_TYPE kAllSoundTypes[] = {
    SOUND_TYPE::autodrying, SOUND_TYPE::autowash, SOUND_TYPE::beep, SOUND_TYPE::button,
    SOUND_TYPE::painting_brush, SOUND_TYPE::painting_disk, SOUND_TYPE::painting_sticker,
    SOUND_TYPE::washing_brush, SOUND_TYPE::washing_wisp, SOUND_TYPE::car_move,
    SOUND_TYPE::car_show_complete, SOUND_TYPE::tank_fire, SOUND_TYPE::tank_move, SOUND_TYPE::washing_sprayer,
    SOUND_TYPE::clean_ding, SOUND_TYPE::cheer, SOUND_TYPE::bush_rustle, SOUND_TYPE::car_giggle,
    SOUND_TYPE::camera_shutter,
};

/// The clip's resource name ("" for NONE and ALL).
std::string GetResourceName(SOUND_TYPE type);
std::string GetResourceName(MUSIC_TYPE type);
/// True when `query` (NONE and ALL match anything) names `actual`.
bool Matches(SOUND_TYPE query, SOUND_TYPE actual);
bool Matches(MUSIC_TYPE query, MUSIC_TYPE actual);
bool Matches(VOICE_TYPE query, VOICE_TYPE actual);

} // namespace game
