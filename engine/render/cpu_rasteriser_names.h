#pragma once
// Names under which a graphics driver admits that it draws on the CPU: Mesa's llvmpipe and
// softpipe, the browsers' SwiftShader, Windows' basic render driver and the like. Our own
// software renderer is faster than a GPU interface emulated on the CPU, so where the name of
// what draws says so the software renderer is chosen.
#include <string_view>

namespace eng {

/// True when `rendererName` (an OpenGL GL_RENDERER, a browser's unmasked WebGL renderer) names
/// a software rasteriser. Case does not matter.
bool namesCpuRasteriser(std::string_view rendererName);

} // namespace eng
