#pragma once
// Opens one of the SDK's panels by name once the SDK has started and the game's first level has
// faded in (for demonstrations and screenshots, from the command line; never reachable by a child).
// Names: "settings", "quit", "rate". An unknown name is logged and nothing opens.
#include <string>

#include "engine/core/component.h"

namespace zanu {

class PanelOpener : public eng::Component {
public:
    /// Seconds after the SDK exists before the panel opens.
    static constexpr float kDelay = 2.5f;
    static bool IsKnown(const std::string& _name);

    std::string m_panel;

protected:
    void start() override;

private:
    eng::Routine Open();
};

} // namespace zanu
