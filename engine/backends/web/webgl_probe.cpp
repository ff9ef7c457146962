#include "engine/backends/web/webgl_probe.h"

#include <emscripten.h>

#include <array>

namespace eng {
namespace {

// 0: no WebGL; 1: WebGL without a caveat; 2: WebGL only with a major performance caveat. The
// names go into the two buffers (empty where the browser gives none). The probing contexts are
// let go at once: browsers hold only a few at a time.
EM_JS(int, carwash_probe_webgl, (char* unmasked, int unmaskedSize, char* plain, int plainSize), {
    var make = function(strict) {
        var canvas = document.createElement('canvas');
        try {
            return canvas.getContext('webgl', strict ? { failIfMajorPerformanceCaveat: true } : {});
        } catch (e) {
            return null;
        }
    };
    var fast = make(true);
    var gl = fast || make(false);
    stringToUTF8("", unmasked, unmaskedSize);
    stringToUTF8("", plain, plainSize);
    if (!gl) return 0;
    var info = gl.getExtension('WEBGL_debug_renderer_info');
    if (info) stringToUTF8(String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL) || ""), unmasked, unmaskedSize);
    stringToUTF8(String(gl.getParameter(gl.RENDERER) || ""), plain, plainSize);
    var lose = gl.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
    return fast ? 1 : 2;
});

} // namespace

WebGlFacts probeWebGl() {
    std::array<char, 512> unmasked{}, plain{};
    const int kind = carwash_probe_webgl(unmasked.data(), static_cast<int>(unmasked.size()), plain.data(),
                                         static_cast<int>(plain.size()));
    WebGlFacts facts;
    facts.available = kind != 0;
    facts.performanceCaveat = kind == 2;
    facts.unmaskedRenderer = unmasked.data();
    facts.renderer = plain.data();
    return facts;
}

} // namespace eng
