#pragma once
// Drag scrolling of a legal document: the content moves with the finger, up until the bottom
// marker has risen to 0.21 above the reference object, down until the content is back at its top
// (local y m_posTop, where it starts). The limit is tested before each move, so one move may carry
// the content slightly past it.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace zanu {

class Scroll : public eng::Component {
public:
    /// Authored: the content's local y with the document's top in view.
    float m_posTop = 0;

    eng::Ref<eng::Node> mh_transFrameLegalDetails;
    eng::Ref<eng::Node> mh_transScroll;

    void SetPositionDefault(eng::Node* _transMaxDown);
    void ResetPosition(eng::Node* _transMaxDown);
    void Down(float _posStart_Y);
    void Moving(float _posY);

private:
    void SetY(float _y);
    float m_posStart_Y = 0;
    float m_posDown_Y = 0;
    eng::Ref<eng::Node> m_transMaxDown;
};

} // namespace zanu
