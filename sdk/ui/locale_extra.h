#pragma once
// One language the settings panel can offer: its column in the locale file and its flag.
#include <memory>

#include "engine/render/sprite.h"

namespace zanu {

struct LocaleExtra {
    int m_languageIndex = 0;
    std::shared_ptr<eng::Sprite> m_flag;

    int _languageIndex() const { return m_languageIndex; }
    const std::shared_ptr<eng::Sprite>& _flag() const { return m_flag; }
};

} // namespace zanu
