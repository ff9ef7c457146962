#pragma once
// Render backend on SDL's GPU renderer in a window. Textures are copied to SDL textures when they
// are new or dirty (and dropped once the texture is gone); quads are drawn with SDL_RenderGeometry
// in batches of consecutive commands that share a texture. SDL's headers stay in the .cpp.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/render_backend.h"
#include "engine/render/texture.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class SdlRenderBackend final : public IRenderBackend {
public:
    struct Options {
        bool vsync = true;
        /// SDL's software renderer (works with the dummy video driver in tests).
        bool software = false;
    };

    /// Makes a renderer for `window`; nullptr (with a logged warning) when SDL cannot.
    static std::unique_ptr<SdlRenderBackend> create(SDL_Window* window, Options options);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    int width() const override;
    int height() const override;
    void beginFrame() override;
    void clear(Color color) override;
    void draw(std::span<const DrawCommand> commands) override;
    void endFrame() override;
    [[nodiscard]] bool readPixels(std::vector<Color32>& out) override;

    /// SDL's render driver ("opengl", "opengles2", "software", ...).
    const std::string& driver() const { return driver_; }
    /// What draws behind an OpenGL driver (GL_RENDERER), else empty.
    const std::string& glRenderer() const { return glRenderer_; }
    /// Whether presenting waits for the display's refresh.
    bool vsync() const { return vsync_; }
    /// True when the pixels are drawn on the CPU after all: SDL's software renderer, or an
    /// OpenGL that is a software rasteriser (Mesa's llvmpipe and the like).
    bool softwareRasterizer() const { return isSoftwareRasterizer(driver_, glRenderer_); }
    static bool isSoftwareRasterizer(const std::string& driver, const std::string& glRenderer);

    /// Number of SDL textures held (for tests of the upload cache).
    std::size_t cachedTextureCount() const { return cache_.size(); }
    /// Number of texture uploads so far.
    std::uint64_t uploadCount() const { return uploads_; }

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t revision = 0;
    };

    explicit SdlRenderBackend(SDL_Renderer* renderer);
    SDL_Texture* textureFor(const Texture* texture);
    void dropDeadTextures();

    SDL_Renderer* renderer_;
    SDL_Texture* white_ = nullptr;
    std::unordered_map<Texture::Handle, CachedTexture> cache_;
    std::uint64_t uploads_ = 0;
    std::string driver_;
    std::string glRenderer_;
    bool vsync_ = false;
};

} // namespace eng
