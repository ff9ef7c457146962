#include "engine/backends/sdl/sdl_software_window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>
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
        auto swap = [&](const __m128i p) {
            const __m128i redBlue = _mm_andnot_si128(greenAlpha, p);  // R in bits 0..7, B in 16..23
            const __m128i swapped = _mm_or_si128(_mm_srli_epi32(redBlue, 16), _mm_slli_epi32(redBlue, 16));
            return _mm_or_si128(_mm_and_si128(p, greenAlpha), swapped);
        };
        // The surface is shared with the display server, which reads it next: streaming stores
        // write whole cache lines without first fetching them.
        for (; i < count && (reinterpret_cast<std::uintptr_t>(out + i) & 15) != 0; ++i)
            out[i] = (in[i] & 0xFF00FF00u) | ((in[i] >> 16) & 0xFFu) | ((in[i] & 0xFFu) << 16);
        for (; i + 4 <= count; i += 4)
            _mm_stream_si128(reinterpret_cast<__m128i*>(out + i),
                             swap(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i))));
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
    : SoftwarePresenterBackend(width, height), window_(window) {
    SDL_AddEventWatch(&SdlSoftwareWindowBackend::watchWindowEvents, this);
}

SdlSoftwareWindowBackend::~SdlSoftwareWindowBackend() {
    SDL_DelEventWatch(&SdlSoftwareWindowBackend::watchWindowEvents, this);
}

int SdlSoftwareWindowBackend::watchWindowEvents(void* self, SDL_Event* event) {
    auto* backend = static_cast<SdlSoftwareWindowBackend*>(self);
    if (event->type == SDL_WINDOWEVENT && event->window.windowID == SDL_GetWindowID(backend->window_) &&
        (event->window.event == SDL_WINDOWEVENT_EXPOSED || event->window.event == SDL_WINDOWEVENT_SHOWN ||
         event->window.event == SDL_WINDOWEVENT_RESTORED))
        backend->exposed_ = true;
    return 1;
}

void SdlSoftwareWindowBackend::beginFrame() {
    int w = 0, h = 0;
    drawableSize(window_, w, h);
    beginFrameOfSize(w, h);
}

void SdlSoftwareWindowBackend::endFrame() {
    frame_.endFrame();
    // After a resize SDL hands out a new surface of the new size.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) {
        // Said once until a surface comes back, not sixty times a second.
        if (!surfaceMissing_) Log::error("software window: no window surface (", SDL_GetError(), ")");
        surfaceMissing_ = true;
        shownSurface_ = nullptr;
        return;
    }
    surfaceMissing_ = false;
    const bool whole = frame_.lastFrameWasFull() || exposed_ || surface != shownSurface_ || surface->w != shownWidth_ ||
                       surface->h != shownHeight_;
    const std::span<const PixelRect> regions = regionsToShow(whole);
    exposed_ = false;
    shownSurface_ = surface;
    shownWidth_ = surface->w;
    shownHeight_ = surface->h;
    lastPresentedPixels_ = 0;
    ++presented_;
    if (regions.empty()) return;  // nothing changed: the window shows this frame already
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    // The frame's rows go up from the bottom, the surface's down from the top.
    const int w = std::min(surface->w, frame_.width()), h = std::min(surface->h, frame_.height());
    const Color32* pixels = frame_.pixels().data();
    auto* target = static_cast<Uint8*>(surface->pixels);
    std::vector<SDL_Rect> shown;
    shown.reserve(regions.size());
    for (const PixelRect& r : regions) {
        // Frame rows [r.y, r.yMax()) are surface rows [height − r.yMax(), height − r.y).
        const int x0 = std::min(r.x, w), x1 = std::min(r.xMax(), w);
        const int y0 = std::clamp(frame_.height() - r.yMax(), 0, h), y1 = std::clamp(frame_.height() - r.y, 0, h);
        if (x0 >= x1 || y0 >= y1) continue;
        for (int y = y0; y < y1; ++y) {
            const Color32* row = pixels + static_cast<std::size_t>(frame_.height() - 1 - y) * frame_.width() + x0;
            convertRow(row, target + static_cast<std::size_t>(y) * surface->pitch + static_cast<std::size_t>(x0) *
                                                                                      surface->format->BytesPerPixel,
                       x1 - x0, *surface->format);
        }
        shown.push_back({x0, y0, x1 - x0, y1 - y0});
        lastPresentedPixels_ += static_cast<long>(x1 - x0) * (y1 - y0);
    }
#if defined(__SSE2__)
    _mm_sfence();  // the streamed rows are in memory before the display server is told
#endif
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (whole) SDL_UpdateWindowSurface(window_);
    else if (!shown.empty()) SDL_UpdateWindowSurfaceRects(window_, shown.data(), static_cast<int>(shown.size()));
}

} // namespace eng
