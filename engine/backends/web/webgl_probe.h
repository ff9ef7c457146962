#pragma once
// Asks the browser what its WebGL is, on a canvas of its own (the page's canvas stays free for
// whichever context the renderer then takes: a canvas that once gave a WebGL context never
// gives a 2D one).
#include "engine/render/webgl_renderer_rule.h"

namespace eng {

WebGlFacts probeWebGl();

} // namespace eng
