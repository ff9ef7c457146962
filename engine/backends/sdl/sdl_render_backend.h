#pragma once
// Render backend on SDL's GPU renderer in a window. Textures are copied to SDL textures when they
// are new or dirty (and dropped once the texture is gone); quads are drawn with SDL_RenderGeometry
// in batches of consecutive commands that share a texture. SDL's headers stay in the .cpp.
#include <cstdint>
#include <memory>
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

    /// Makes a renderer for `window`; nullptr (with a logged error) when SDL cannot.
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
};

} // namespace eng
