#pragma once
// Whether a page draws with WebGL or with our software renderer (the frame copied to the canvas),
// from what the browser tells about its WebGL. Browsers name their WebGL only "WebKit WebGL";
// the WEBGL_debug_renderer_info extension gives the real name (UNMASKED_RENDERER_WEBGL), and a
// context asked for with failIfMajorPerformanceCaveat is refused where WebGL would be slow
// (Chromium's SwiftShader among others). The rule, in order:
//   - no WebGL at all: software;
//   - a name (the unmasked one, else the plain one) of a software rasteriser: software;
//   - the browser refused the context without a performance caveat: software;
//   - otherwise WebGL. A browser that hides the name and flags no caveat is taken at its word:
//     browsers that hide the name (privacy settings, some mobile ones) do so on real GPUs too,
//     and a wrong guess there costs only speed, never the picture.
#include <string>

namespace eng {

struct WebGlFacts {
    bool available = false;          ///< a WebGL context could be made at all
    bool performanceCaveat = false;  ///< refused with failIfMajorPerformanceCaveat
    std::string unmaskedRenderer;    ///< UNMASKED_RENDERER_WEBGL; empty without the extension
    std::string renderer;            ///< the plain RENDERER ("WebKit WebGL" in most browsers)
};

struct WebRendererDecision {
    bool software = false;
    /// Why, for the log line ("WebGL draws on the CPU (Google SwiftShader)").
    std::string why;
};

WebRendererDecision decideWebRenderer(const WebGlFacts& facts);

} // namespace eng
