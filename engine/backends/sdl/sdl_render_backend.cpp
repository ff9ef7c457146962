/*
 * Draws quads through an SDL renderer, joining consecutive ones that share a texture into one
 * geometry call. create makes the renderer and hands it to the backend, which destroys it.
 * textureFor keeps an SDL copy of each texture in cache_, keyed by handle, and uploads again when
 * the revision differs; beginFrame drops copies whose texture no longer exists. A frame is
 * beginFrame, clear and draw, then endFrame to present it.
 */
#include "engine/backends/sdl/sdl_render_backend.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/log.h"
#include "engine/render/cpu_rasteriser_names.h"

namespace eng {

namespace {

/// What draws behind an OpenGL renderer ("llvmpipe (LLVM 15.0.6, 256 bits)"), read from the
/// renderer's current context; empty for other renderers.
std::string glRendererName(const SDL_RendererInfo& info) {
    const std::string name = info.name ? info.name : "";
    // Searching backwards from position 0 tests only the start of the name, so "opengl" and
    // "opengles2" both pass.
    if (name.rfind("opengl", 0) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    // The function is looked up at run time, so nothing here links against OpenGL; a failed lookup
    // gives an empty name.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

} // namespace

bool SdlRenderBackend::isSoftwareRasterizer(const std::string& driver, const std::string& glRenderer) {
    // The driver name reveals SDL's own software renderer. The second test is for an OpenGL that
    // itself runs on the CPU, where the driver name still reads "opengl".
    return driver == "software" || namesCpuRasteriser(glRenderer);
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::create(SDL_Window* window, Options options) {
    if (!window) {
        Log::error("SDL renderer: no window");
        return nullptr;
    }
    Uint32 flags = options.software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    // Vsync is requested only from an accelerated renderer. It is a request: vsync_ is read back
    // below from the flags SDL reports.
    if (options.vsync && !options.software) flags |= SDL_RENDERER_PRESENTVSYNC;
    // Index -1 lets SDL take the first driver that supports the flags.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer) {
        Log::warning("SDL renderer (", options.software ? "software" : "accelerated", "): ", SDL_GetError());
        return nullptr;
    }
    // From here the backend owns the renderer, so its destructor cleans up on every later path.
    auto backend = std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer));
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        backend->driver_ = info.name ? info.name : "";
        backend->glRenderer_ = glRendererName(info);
        backend->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    return backend;
}

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Flat-colour quads sample one white texel.
    white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    // If this texture could not be made, white_ stays null and draw skips flat-colour quads while
    // textured ones still appear.
    if (white_) {
        const Uint32 white = 0xFFFFFFFFu;
        SDL_UpdateTexture(white_, nullptr, &white, 4);
        SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    }
}

SdlRenderBackend::~SdlRenderBackend() {
    // Textures go before the renderer, because SDL_DestroyRenderer frees the textures that belong
    // to it and would leave these pointers dangling.
    for (auto& [handle, entry] : cache_) SDL_DestroyTexture(entry.texture);
    if (white_) SDL_DestroyTexture(white_);
    SDL_DestroyRenderer(renderer_);
}

int SdlRenderBackend::width() const {
    // Starts at 0 so that a failed query reads as an empty output, which readPixels refuses.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderBackend::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlRenderBackend::beginFrame() { dropDeadTextures(); }

void SdlRenderBackend::dropDeadTextures() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (Texture::find(it->first)) {
            ++it;
        } else {
            SDL_DestroyTexture(it->second.texture);
            // Erasing invalidates the iterator, so the loop continues from the one erase returns.
            it = cache_.erase(it);
        }
    }
}

void SdlRenderBackend::clear(Color color) {
    const Color32 c = Color32::from(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

// Returns the SDL copy of a texture, up to date with its pixels, or white_ when there is no
// texture. Null means SDL has no texture to draw with, and draw then leaves the quad out.
SDL_Texture* SdlRenderBackend::textureFor(const Texture* texture) {
    if (!texture) return white_;
    CachedTexture& entry = cache_[texture->handle()];
    // An SDL texture cannot change size, so a resized one is destroyed and made anew below.
    if (entry.texture && (entry.width != texture->width() || entry.height != texture->height())) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    if (!entry.texture) {
        entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                          texture->width(), texture->height());
        if (!entry.texture) {
            Log::error("SDL texture '", texture->name(), "': ", SDL_GetError());
            // The lookup above inserted a blank entry. Removing it keeps null textures out of the
            // cache, and the next draw tries again. entry dangles from here on, hence the
            // immediate return.
            cache_.erase(texture->handle());
            return nullptr;
        }
        entry.width = texture->width();
        entry.height = texture->height();
        // A new SDL texture has no defined pixels yet; resetting the revision makes the comparison
        // below see it as out of date.
        entry.revision = 0;
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    // Set on each call, outside the revision check, so a changed filter mode needs no upload.
    SDL_SetTextureScaleMode(entry.texture,
                            texture->filterMode() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    if (entry.revision != texture->revision()) {
        // Rows go up as stored: our bottom row is SDL's row 0, so SDL's v equals ours.
        // When only some rows changed since this copy was made, only they go up.
        const int pitch = texture->width() * 4;
        if (const auto rows = texture->dirtyRowsSince(entry.revision)) {
            // Dirty rows 10..12 give a rectangle at y 10 of height 3, and the source pointer skips
            // 10 full rows to match it.
            const SDL_Rect rect{0, rows->first, texture->width(), rows->last - rows->first + 1};
            SDL_UpdateTexture(entry.texture, &rect, texture->pixels().data() + static_cast<std::size_t>(rows->first) *
                                                                                   texture->width(),
                              pitch);
        } else {
            SDL_UpdateTexture(entry.texture, nullptr, texture->pixels().data(), pitch);
        }
        // Recorded after the upload, because dirtyRowsSince needs the revision the old copy had.
        // clearDirty likewise has to wait until those rows have been read.
        entry.revision = texture->revision();
        ++uploads_;
        texture->clearDirty();
    }
    return entry.texture;
}

// Quads are drawn strictly in the order given, so later ones cover earlier ones. Textures A, A, B,
// A therefore take three geometry calls: reordering to save one would change the picture.
void SdlRenderBackend::draw(std::span<const DrawCommand> commands) {
    const float screenHeight = static_cast<float>(height());
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SDL_Texture* batchTexture = nullptr;
    auto flush = [&] {
        if (!indices.empty()) {
            SDL_RenderGeometry(renderer_, batchTexture, vertices.data(), static_cast<int>(vertices.size()),
                               indices.data(), static_cast<int>(indices.size()));
        }
        vertices.clear();
        indices.clear();
    };
    for (const DrawCommand& cmd : commands) {
        // A fully transparent tint leaves the frame as it was under blending, and skipping it here
        // also avoids uploading its texture.
        if (cmd.tint.a == 0) continue;
        SDL_Texture* texture = textureFor(cmd.texture);
        if (!texture) continue;
        if (texture != batchTexture) {
            // The pending quads belong to the previous texture, so they must go out before
            // batchTexture changes.
            flush();
            batchTexture = texture;
        }
        // SDL's screen y runs down; texture v needs no change (see textureFor).
        const float u[4] = {cmd.uv.x, cmd.uv.xMax(), cmd.uv.xMax(), cmd.uv.x};
        const float v[4] = {cmd.uv.y, cmd.uv.y, cmd.uv.yMax(), cmd.uv.yMax()};
        const int base = static_cast<int>(vertices.size());
        for (int i = 0; i < 4; ++i) {
            SDL_Vertex vertex;
            // On a 600 pixel high output, y 100 from the bottom becomes 500 from the top.
            vertex.position = {cmd.corners[i].x, screenHeight - cmd.corners[i].y};
            vertex.color = {cmd.tint.r, cmd.tint.g, cmd.tint.b, cmd.tint.a};
            // Flat quads put all four corners at the middle of the single white texel, so the tint
            // alone sets their colour.
            vertex.tex_coord = cmd.texture ? SDL_FPoint{u[i], v[i]} : SDL_FPoint{0.5f, 0.5f};
            vertices.push_back(vertex);
        }
        // Two triangles share the diagonal from corner 0 to corner 2. The second quad of a batch
        // has base 4 and adds 4, 5, 6 and 4, 6, 7.
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }
    flush();
}

// SDL treats the back buffer as invalid after presenting, so pixels of this frame have to be read
// before this call.
void SdlRenderBackend::endFrame() { SDL_RenderPresent(renderer_); }

bool SdlRenderBackend::readPixels(std::vector<Color32>& out) {
    const int w = width(), h = height();
    // An empty output stops here, since the row copies below index into the buffers. On either
    // failure out is left as it was.
    if (w <= 0 || h <= 0) return false;
    std::vector<Color32> topDown(static_cast<std::size_t>(w) * h);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, topDown.data(), w * 4) != 0) {
        Log::error("SDL read pixels: ", SDL_GetError());
        return false;
    }
    out.resize(topDown.size());
    for (int y = 0; y < h; ++y) {
        // SDL delivers the top row first, while out starts at the bottom: with 3 rows, out's row 0
        // comes from row 2.
        std::memcpy(&out[static_cast<std::size_t>(y) * w], &topDown[static_cast<std::size_t>(h - 1 - y) * w],
                    static_cast<std::size_t>(w) * 4);
    }
    return true;
}

} // namespace eng
