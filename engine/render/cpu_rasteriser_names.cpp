/*
 * Lower-cases the name and searches it for known substrings, so a version or device text around
 * the word does not prevent a match; an empty name matches nothing.
 */
#include "engine/render/cpu_rasteriser_names.h"

#include <cctype>
#include <string>

namespace eng {

bool namesCpuRasteriser(std::string_view rendererName) {
    std::string lower;
    // std::tolower is undefined for negative values, hence the unsigned cast.
    for (char ch : rendererName) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // "software" covers "Software Rasterizer", "Apple Software Renderer", "Software Adapter".
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "software", "lavapipe", "gdi generic", "swiftshader",
                             "basic render driver"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

} // namespace eng
