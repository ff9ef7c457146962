#include <gtest/gtest.h>

#include "engine/render/webgl_renderer_rule.h"

namespace eng {
namespace {

// What browsers report, as seen in the wild: software rasterisers go to our renderer, real GPUs
// (however the browser words them) keep WebGL.
TEST(WebGlRendererRule, SoftwareRasterisersGetOursRealGpusKeepWebGl) {
    struct Case {
        const char* unmasked;
        bool software;
    };
    for (const Case& c : {
             // Headless Chromium and Chromium without a usable GPU.
             Case{"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", true},
             Case{"Google SwiftShader", true},
             // Mesa's CPU drivers behind ANGLE or Firefox.
             Case{"ANGLE (Mesa, llvmpipe (LLVM 15.0.6, 256 bits), OpenGL 4.5)", true},
             Case{"llvmpipe, or similar", true},
             Case{"ANGLE (Mesa, lavapipe (LLVM 15.0.6, 256 bits), Vulkan 1.3)", true},
             // Windows without a GPU driver, macOS's software renderer.
             Case{"ANGLE (Microsoft, Microsoft Basic Render Driver Direct3D11 vs_5_0 ps_5_0, D3D11)", true},
             Case{"Apple Software Renderer", true},
             Case{"ANGLE (NVIDIA, NVIDIA GeForce RTX 3060 Direct3D11 vs_5_0 ps_5_0, D3D11)", false},
             Case{"ANGLE (Intel, Mesa Intel(R) UHD Graphics 620 (KBL GT2), OpenGL 4.6)", false},
             Case{"ANGLE (Apple, ANGLE Metal Renderer: Apple M1, Unspecified Version)", false},
             Case{"Apple GPU", false},
             Case{"Adreno (TM) 650", false},
             Case{"Mali-G78", false},
         }) {
        const WebRendererDecision decision = decideWebRenderer({.available = true, .unmaskedRenderer = c.unmasked,
                                                                .renderer = "WebKit WebGL"});
        EXPECT_EQ(decision.software, c.software) << c.unmasked;
        EXPECT_NE(decision.why.find(c.unmasked), std::string::npos) << decision.why;
    }
}

// Without the name, or without WebGL, the browser's other signals decide.
TEST(WebGlRendererRule, WithoutTheUnmaskedNameThePerformanceCaveatAndThePlainNameDecide) {
    struct Case {
        WebGlFacts facts;
        bool software;
        const char* why;
    };
    for (const Case& c : {
             Case{{.available = false}, true, "no WebGL"},
             Case{{.available = true, .performanceCaveat = true, .renderer = "WebKit WebGL"}, true, "performance caveat"},
             // A GPU's name does not outweigh the browser's own warning.
             Case{{.available = true, .performanceCaveat = true, .unmaskedRenderer = "Mali-G78", .renderer = "WebKit WebGL"},
                  true, "performance caveat"},
             Case{{.available = true, .renderer = "WebKit WebGL"}, false, "does not name its GPU"},
             // Firefox names the renderer in the plain RENDERER as well.
             Case{{.available = true, .renderer = "llvmpipe, or similar"}, true, "draws on the CPU"},
         }) {
        const WebRendererDecision decision = decideWebRenderer(c.facts);
        EXPECT_EQ(decision.software, c.software) << decision.why;
        EXPECT_NE(decision.why.find(c.why), std::string::npos) << decision.why;
    }
}

} // namespace
} // namespace eng
