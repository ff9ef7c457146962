#include "sdk/core/fps.h"

#include <cstdio>

#include "engine/core/time.h"
#include "engine/platform/device.h"

namespace zanu {

void FPS::start() {
    m_timeleft = updateInterval;
    m_boxTop = 0.1f * static_cast<float>(eng::Device::instance().screenHeight());
}

void FPS::update() {
    const eng::Time& t = eng::Time::current();
    m_timeleft -= t.deltaTime;
    if (t.deltaTime > 0) m_accum += t.timeScale / t.deltaTime;
    ++m_frames;
    if (m_timeleft > 0) return;
    m_value = m_frames > 0 ? m_accum / static_cast<float>(m_frames) : 0.0f;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.2f FPS", static_cast<double>(m_value));
    m_text = buffer;
    if (mDL_onText) mDL_onText(m_text);
    m_timeleft = updateInterval;
    m_accum = 0;
    m_frames = 0;
}

} // namespace zanu
