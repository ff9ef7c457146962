/*
 * Down records where the finger and the content start, and Moving places the content from those
 * two values, so Down must come before the Moving calls of a drag.
 */
#include "sdk/ui/scroll.h"

#include "engine/core/node.h"

namespace zanu {

void Scroll::SetY(float _y) {
    if (eng::Node* c = mh_transScroll.get()) {
        const eng::Vec3 p = c->localPosition();
        c->setLocalPosition({p.x, _y, p.z});
    }
}

void Scroll::SetPositionDefault(eng::Node* _transMaxDown) {
    m_transMaxDown = eng::Ref<eng::Node>(_transMaxDown);
    SetY(m_posTop);
}

void Scroll::ResetPosition(eng::Node* _transMaxDown) {
    m_transMaxDown = eng::Ref<eng::Node>(_transMaxDown);
    SetY(m_posTop);
}

void Scroll::Down(float _posStart_Y) {
    m_posStart_Y = _posStart_Y;
    m_posDown_Y = mh_transScroll ? mh_transScroll->localPosition().y : 0;
}

void Scroll::Moving(float _posY) {
    eng::Node* content = mh_transScroll.get();
    if (!content || _posY == m_posStart_Y) return;
    bool move = false;
    if (_posY > m_posStart_Y) {
        eng::Node* marker = m_transMaxDown.get();
        eng::Node* reference = mh_transFrameLegalDetails.get();
        // Both are world heights. With the reference at 1.0, a marker at 1.2 still allows the move
        // (0.99 < 1.0), one at 1.25 does not.
        move = marker && reference && marker->position().y - 0.21f < reference->position().y;
    } else {
        move = content->localPosition().y > m_posTop;
    }
    // Measured from the start of the drag, so rounding does not build up over many calls.
    if (move) SetY(m_posDown_Y + (_posY - m_posStart_Y));
}

} // namespace zanu
