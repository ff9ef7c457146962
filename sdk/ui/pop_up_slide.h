#pragma once
// The slide of a pop-up page over the settings panel (language list, legal details): the page
// root rises from local y 0 to 2 along Layouts' pop-up curve while its background fades in, or
// the reverse. `_speed` is progress per second; at the end the root rests at 2 (in) or 0 (out)
// and the background is on (in) or off (out).
#include "engine/flow/routine.h"
#include "sdk/ui/y_image.h"

namespace eng {
class Node;
}

namespace zanu {

eng::Routine SlidePopUp(eng::Node& _root, YImage& _background, float _speed, bool _in);

} // namespace zanu
