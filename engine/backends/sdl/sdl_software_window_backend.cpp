#include "engine/backends/sdl/sdl_software_window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/log.h"

namespace eng {

namespace {

void drawableSize(SDL_Window* window, int& w, int& h) {
    SDL_GetWindowSizeInPixels(window, &w, &h);
    w = std::max(1, w);
    h = std::max(1, h);
}

/// One row of RGBA bytes into the surface's format.
void convertRow(const Color32* src, void* dst, int count, const SDL_PixelFormat& format) {
    if (format.format == SDL_PIXELFORMAT_RGBA32) {
        std::memcpy(dst, src, static_cast<std::size_t>(count) * 4);
    } else if (format.format == SDL_PIXELFORMAT_ARGB8888 || format.format == SDL_PIXELFORMAT_RGB888) {
        // The usual X11 surface: R and B swap places.
        auto* out = static_cast<Uint32*>(dst);
        const auto* in = reinterpret_cast<const Uint32*>(src);
        int i = 0;
#if defined(__SSE2__)
        const __m128i greenAlpha = _mm_set1_epi32(static_cast<int>(0xFF00FF00u));
        for (; i + 4 <= count; i += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            const __m128i redBlue = _mm_andnot_si128(greenAlpha, p);  // R in bits 0..7, B in 16..23
            const __m128i swapped = _mm_or_si128(_mm_srli_epi32(redBlue, 16), _mm_slli_epi32(redBlue, 16));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(_mm_and_si128(p, greenAlpha), swapped));
        }
#endif
        for (; i < count; ++i) {
            const Uint32 p = in[i];
            out[i] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
        }
    } else {
        SDL_ConvertPixels(count, 1, SDL_PIXELFORMAT_RGBA32, src, count * 4, format.format, dst,
                          count * format.BytesPerPixel);
    }
}

} // namespace

std::unique_ptr<SdlSoftwareWindowBackend> SdlSoftwareWindowBackend::create(SDL_Window* window) {
    if (!window) {
        Log::error("software window: no window");
        return nullptr;
    }
    // SDL would otherwise put a renderer (OpenGL, maybe a software one) behind the surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) {
        Log::error("software window: no window surface (", SDL_GetError(), ")");
        return nullptr;
    }
    int w = 0, h = 0;
    drawableSize(window, w, h);
    return std::unique_ptr<SdlSoftwareWindowBackend>(new SdlSoftwareWindowBackend(window, w, h));
}

SdlSoftwareWindowBackend::SdlSoftwareWindowBackend(SDL_Window* window, int width, int height)
    : window_(window), frame_(width, height) {}

void SdlSoftwareWindowBackend::beginFrame() {
    int w = 0, h = 0;
    drawableSize(window_, w, h);
    if (w != frame_.width() || h != frame_.height()) frame_.resize(w, h);
}

void SdlSoftwareWindowBackend::endFrame() {
    // After a resize SDL hands out a new surface of the new size.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) {
        // Said once until a surface comes back, not sixty times a second.
        if (!surfaceMissing_) Log::error("software window: no window surface (", SDL_GetError(), ")");
        surfaceMissing_ = true;
        return;
    }
    surfaceMissing_ = false;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    // The frame's rows go up from the bottom, the surface's down from the top.
    const int w = std::min(surface->w, frame_.width()), h = std::min(surface->h, frame_.height());
    const Color32* pixels = frame_.pixels().data();
    auto* target = static_cast<Uint8*>(surface->pixels);
    for (int y = 0; y < h; ++y) {
        const Color32* row = pixels + static_cast<std::size_t>(frame_.height() - 1 - y) * frame_.width();
        convertRow(row, target + static_cast<std::size_t>(y) * surface->pitch, w, *surface->format);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(window_);
    ++presented_;
}

} // namespace eng
