/*
 * Turns the reported WebGL facts into a renderer choice with its reason; the first matching test
 * wins.
 */
#include "engine/render/webgl_renderer_rule.h"

#include "engine/render/cpu_rasteriser_names.h"

namespace eng {

WebRendererDecision decideWebRenderer(const WebGlFacts& facts) {
    if (!facts.available) return {true, "the browser has no WebGL"};
    const std::string& name = facts.unmaskedRenderer.empty() ? facts.renderer : facts.unmaskedRenderer;
    // Tested before the caveat, so when both apply the reason names the CPU rasteriser.
    if (namesCpuRasteriser(name)) return {true, "WebGL draws on the CPU (" + name + ")"};
    if (facts.performanceCaveat)
        return {true, "the browser flags a major performance caveat on its WebGL (" + name + ")"};
    if (facts.unmaskedRenderer.empty())
        return {false, "the browser does not name its GPU (" + name + ") and flags no performance caveat"};
    return {false, "WebGL on " + name};
}

} // namespace eng
