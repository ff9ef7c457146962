/*
 * Turns calls given by name into drawing on one body surface and its wheel surfaces. Call() picks
 * the handler; mode, tool and colour calls set state, and touches or the water line then change
 * the surfaces, after which Flush() writes the textures and checks whether a part has come clean.
 * The body must be made before its wheels, since making it drops the old ones, and washing mode
 * must be set after both to lay the dirt. Images and patterns are cached by weak pointer, so they
 * live only while something else holds them.
 */
#include "plugins/draw/desktop_draw_plugin.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "plugins/draw/sticker_place.h"

namespace drawplugin {
namespace {

// An argument the caller left out reads as 0, so the handlers need no length checks of their own.
float F(const eng::DeviceArgs& a, std::size_t i) { return i < a.size() ? eng::DeviceFloat(a[i]) : 0.0f; }

// Clamped before scaling, so the narrowing to a byte cannot wrap: 0.5 gives 127.5, which rounds to
// 128, and 1.7 gives 255.
std::uint8_t Unit(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

} // namespace

// The result owns the registration. It holds a null pointer, yet its deleter still runs when the
// last copy goes, and that unregisters the class. So it must be kept for as long as the class is
// wanted, and testing it as a bool says nothing about success.
std::shared_ptr<void> DesktopDrawPlugin::Install() {
    eng::DeviceObjects::RegisterClass(kClassName, [](std::shared_ptr<eng::IDeviceProxy> proxy, const eng::DeviceArgs&) {
        return std::make_shared<DesktopDrawPlugin>(std::move(proxy));
    });
    return std::shared_ptr<void>(nullptr, [](void*) { eng::DeviceObjects::UnregisterClass(kClassName); });
}

std::optional<std::vector<std::uint8_t>> DesktopDrawPlugin::ReadImageFile(const std::string& path) {
    eng::Resources& resources = eng::Resources::current();
    const auto file = resources.resolve(path);
    std::error_code ec;
    // The error_code overloads report a failing query instead of throwing; a path that cannot be
    // examined counts as no image.
    if (!file || !std::filesystem::is_regular_file(*file, ec)) {
        eng::Log::error("DesktopDrawPlugin: no image '", path, "' under the asset root");
        return std::nullopt;
    }
    // When the size cannot be read, file_size returns the largest value and sets ec, so that case
    // is refused here too and logged as too large. A file of exactly 8 MiB passes.
    if (std::filesystem::file_size(*file, ec) > kMaxImageBytes || ec) {
        eng::Log::error("DesktopDrawPlugin: image '", path, "' is too large");
        return std::nullopt;
    }
    return resources.readBytes(path);
}

// A damaged image is logged each time it is met; an oversized one only when insert() finds its
// path new in refused_. Failures are not cached by the loaders, so repeated requests for the same
// file do come back here.
void DesktopDrawPlugin::ReportUndecoded(const std::string& path, const std::string& error, bool oversized) {
    // Its planes would cost several times the picture: refused before any is made, once in the log.
    if (!oversized) eng::Log::error("DesktopDrawPlugin: image '", path, "' does not decode: ", error);
    else if (refused_.insert(path).second) eng::Log::error("DesktopDrawPlugin: image '", path, "': ", error);
}

// A picture that someone still holds is shared. Once the last holder is gone the weak entry has
// expired, and the file is read and decoded again and replaces the entry.
std::shared_ptr<const eng::Image> DesktopDrawPlugin::LoadImage(const std::string& path, const eng::PictureLimit& limit) {
    if (auto it = images_.find(path); it != images_.end())
        if (auto held = it->second.lock()) return held;
    const auto bytes = ReadImageFile(path);
    if (!bytes) return nullptr;
    std::string error;
    bool oversized = false;
    auto image = eng::ImageCodec::decode(*bytes, &error, limit, &oversized);
    if (!image) {
        ReportUndecoded(path, error, oversized);
        return nullptr;
    }
    auto shared = std::make_shared<const eng::Image>(std::move(*image));
    images_[path] = shared;
    return shared;
}

// A held pattern serves only if it covers the asked size: one made for a 120 × 120 wheel will not
// do for an 800 × 400 body. It is then decoded anew at the larger size and takes over the cache
// entry, while surfaces using the smaller one keep it through their own pointers.
std::shared_ptr<const TilePattern> DesktopDrawPlugin::LoadPattern(const std::string& path, Extent surfaces) {
    if (auto it = patterns_.find(path); it != patterns_.end())
        if (auto held = it->second.lock(); held && held->covers(surfaces.columns, surfaces.rows)) return held;
    const auto bytes = ReadImageFile(path);
    if (!bytes) return nullptr;
    std::string error;
    bool oversized = false;
    // Decoded straight into the pattern's rows: the picture is never held beside it.
    auto pattern =
        TilePattern::Decode(*bytes, eng::PictureLimits::pattern, surfaces.columns, surfaces.rows, &error, &oversized);
    if (!pattern) {
        ReportUndecoded(path, error, oversized);
        return nullptr;
    }
    patterns_[path] = pattern;
    return pattern;
}

// Every call answers with the same empty value, even an unknown method or an operation that was
// skipped, so the caller cannot tell from the result whether anything was drawn.
eng::DeviceValue DesktopDrawPlugin::Call(const std::string& m, const eng::DeviceArgs& a) {
    // Touch coordinates are divided by this value, so the floor keeps a missing, zero or negative
    // argument from dividing by zero or mirroring the touches.
    if (m == "init") indexScreen_ = std::max(1e-3f, F(a, 1));
    else if (m == "initBody") InitBody(eng::DeviceInt(a, 0), eng::DeviceInt(a, 1), eng::DeviceString(a, 2),
                                      eng::DeviceString(a, 3), eng::DeviceInt(a, 4));
    else if (m == "initWheel") InitWheel(eng::DeviceInt(a, 0), eng::DeviceInt(a, 1), eng::DeviceString(a, 2),
                                        eng::DeviceInt(a, 3));
    else if (m == "setBodyPosition") {
        if (body_) {
            body_->x = eng::DeviceInt(a, 0);
            body_->y = eng::DeviceInt(a, 1);
        }
    } else if (m == "setWheelPosition") {
        // Wheels are numbered from 0 in the order of their initWheel calls. A number that is
        // missing or past the last wheel moves nothing. Moving a wheel redraws nothing: it changes
        // where later touches and water lines meet it.
        const int n = eng::DeviceInt(a, 2, -1);
        if (n >= 0 && n < static_cast<int>(wheels_.size())) {
            wheels_[static_cast<std::size_t>(n)]->x = eng::DeviceInt(a, 0);
            wheels_[static_cast<std::size_t>(n)]->y = eng::DeviceInt(a, 1);
        }
    } else if (m == "setWashingMode") SetWashingMode(a);
    else if (m == "setAutoWashingMode") {
        mode_ = Mode::autoWashing;
        // The machine only takes dirt off: what is clean by now needs no dirt pattern.
        ReleaseBarePatterns({Layer::mud, Layer::dust});
        // The path is stored only together with a pattern that loaded; after a failure the earlier
        // water and its path stay in use. The surfaces themselves receive the pattern later, in
        // DrawWater().
        if (auto w = LoadPattern(eng::DeviceString(a, 0), SurfaceExtent(true, true))) {
            water_ = w;
            waterPath_ = eng::DeviceString(a, 0);
        }
    } else if (m == "setPaintingMode") SetPaintingMode(a);
    else if (m == "setSticker") {
        if (auto s = LoadImage(eng::DeviceString(a, 0), eng::PictureLimits::sticker)) sticker_ = s;
    } else if (m == "setTool") tool_ = eng::DeviceInt(a, 0);
    else if (m == "setColor") color_ = {Unit(F(a, 0)), Unit(F(a, 1)), Unit(F(a, 2)), Unit(F(a, 3))};
    else if (m == "setStrokeWidth") {
        // The cached tips were made for the old radius. Unless they are dropped here, Tip() would
        // go on returning them and the new width would have no effect.
        strokeWidth_ = std::clamp(F(a, 0), 1.0f, 400.0f);
        tips_.clear();
    } else if (m == "drawWater") DrawWater(F(a, 1));
    else if (m == "touchDown") TouchDown(F(a, 0), F(a, 1));
    else if (m == "touchDragg") TouchDragg(F(a, 0), F(a, 1));
    else if (m == "touchUp") touching_ = false;
    else eng::Log::warning("DesktopDrawPlugin: no method ", m);
    return std::monostate{};
}

namespace {
// The canvas texture's pixels as a straight-alpha picture, when it is that size and shows anything.
// The canvas holds premultiplied colour, so it is divided back out: the picture is premultiplied
// again when the surface is made, and a car kept over many visits keeps its edges.
std::optional<eng::Image> CanvasPicture(int handle, int width, int height) {
    // An unknown handle, another size or a wholly transparent canvas gives no picture, and
    // InitBody() then starts from the body image. A single pixel with alpha above 0 is enough to
    // count. The pixels are copied, so the canvas itself is not changed here.
    const eng::Texture* canvas = eng::Texture::find(static_cast<eng::Texture::Handle>(handle));
    if (!canvas || canvas->width() != width || canvas->height() != height) return std::nullopt;
    const auto pixels = canvas->pixels();
    if (std::none_of(pixels.begin(), pixels.end(), [](eng::Color32 c) { return c.a != 0; })) return std::nullopt;
    eng::Image picture{width, height, {pixels.begin(), pixels.end()}};
    for (eng::Color32& c : picture.pixels) {
        if (c.a == 0 || c.a == 255) continue;
        auto undo = [a = c.a](std::uint8_t v) { return static_cast<std::uint8_t>(std::min(255, (v * 255 + a / 2) / a)); };
        c = {undo(c.r), undo(c.g), undo(c.b), c.a};
    }
    return picture;
}
} // namespace

void DesktopDrawPlugin::InitBody(int x, int y, const std::string& back, const std::string& front, int handle) {
    // Both layers are loaded before any state changes, so if either is missing the previous body,
    // its wheels and their dirt stay as they were.
    auto backImage = LoadImage(back, eng::PictureLimits::carLayer);
    auto frontImage = LoadImage(front, eng::PictureLimits::carLayer);
    if (!backImage || !frontImage) return;
    // The body's shape: the two layers together.
    eng::Image shape = *backImage;
    // The larger alpha wins at each pixel: 40 in the back and 200 in front give 200. A front layer
    // of another size cannot be matched pixel by pixel and adds nothing to the shape.
    if (frontImage->width == shape.width && frontImage->height == shape.height)
        for (std::size_t i = 0; i < shape.pixels.size(); ++i)
            shape.pixels[i].a = std::max(shape.pixels[i].a, frontImage->pixels[i].a);
    // A canvas that already shows the car (as the child left it on an earlier visit) is the
    // picture to go on from; a new, empty canvas takes the body image.
    const std::optional<eng::Image> kept = CanvasPicture(handle, backImage->width, backImage->height);
    // The shape comes from the two layers even when the picture is the kept canvas. The surface
    // copies the alpha it needs, so the local shape may go when this method returns.
    body_ = std::make_unique<PaintSurface>(static_cast<eng::Texture::Handle>(handle), kept ? *kept : *backImage,
                                           &shape, false);
    // Stickers ask only where the front layer covers the body: its alpha is all that is kept.
    bodyFrontAlpha_.reset(frontImage->width, frontImage->height, 0);
    for (std::size_t i = 0; i < frontImage->pixels.size() && i < bodyFrontAlpha_.values.size(); ++i)
        bodyFrontAlpha_.values[i] = frontImage->pixels[i].a;
    body_->x = x;
    body_->y = y;
    wheels_.clear(); // a new body: its wheels follow
    // The watches are indexed like the wheels and must go with them. Clearing dirtied_ below makes
    // the next washing mode lay fresh dirt on the new body.
    wheelWatches_.clear();
    bodyWatch_ = {};
    dirtied_ = false;
}

void DesktopDrawPlugin::InitWheel(int x, int y, const std::string& path, int handle) {
    // The wheel texture the game made is the wheel's private copy: its pixels are the picture.
    eng::Texture* texture = eng::Texture::find(static_cast<eng::Texture::Handle>(handle));
    if (!texture) {
        eng::Log::error("DesktopDrawPlugin: no wheel texture ", handle, " for ", path);
        return;
    }
    eng::Image picture{texture->width(), texture->height(), {texture->pixels().begin(), texture->pixels().end()}};
    auto wheel = std::make_unique<PaintSurface>(static_cast<eng::Texture::Handle>(handle), picture, nullptr, true);
    wheel->x = x;
    wheel->y = y;
    // The position in this list is the wheel's number in setWheelPosition and in the clean report.
    // Its watch is added in the same step, because both lists are walked with one index.
    wheels_.push_back(std::move(wheel));
    wheelWatches_.emplace_back();
    // This holds for the whole car, not just the new wheel: the next washing mode covers the body
    // and every wheel with dirt again, so all wheels should be made before that call.
    dirtied_ = false;
}

// Patterns are replaced on every call, but coverage is filled only on the first one after a body
// or wheel was made. Each pattern is sized for the surfaces that tile it, the water for all of
// them, which keeps the decoded rows as few as possible.
void DesktopDrawPlugin::SetWashingMode(const eng::DeviceArgs& a) {
    mode_ = Mode::washing;
    ReloadWater();
    wheelDirt_ = LoadPattern(eng::DeviceString(a, 0), SurfaceExtent(false, true));
    bodyMud_ = LoadPattern(eng::DeviceString(a, 1), SurfaceExtent(true, false));
    bodyDust_ = LoadPattern(eng::DeviceString(a, 2), SurfaceExtent(true, false));
    foam_ = LoadPattern(eng::DeviceString(a, 3), SurfaceExtent(true, false));
    if (body_) {
        body_->setPattern(Layer::mud, bodyMud_);
        body_->setPattern(Layer::dust, bodyDust_);
        body_->setPattern(Layer::foam, foam_);
        body_->setPattern(Layer::water, water_);
    }
    for (auto& w : wheels_) {
        w->setPattern(Layer::mud, wheelDirt_);
        w->setPattern(Layer::water, water_);
    }
    // A car is dirtied once, when it first meets its dirt; later calls keep what was washed.
    if (!dirtied_) {
        dirtied_ = true;
        if (body_) {
            body_->fill(Layer::mud, 255);
            body_->fill(Layer::dust, 255);
        }
        for (auto& w : wheels_) w->fill(Layer::mud, 255);
        // Comes after the fills, so that the watches start from the full amount of dirt and not
        // from bare planes.
        StartCleanWatch();
    }
    Flush();
}

void DesktopDrawPlugin::StartCleanWatch() {
    if (body_) bodyWatch_.start(body_->dirtLeft());
    for (std::size_t i = 0; i < wheels_.size(); ++i) wheelWatches_[i].start(wheels_[i]->dirtLeft());
}

// Runs at the end of each Flush(). The watches are asked whether or not there is a proxy, so their
// state moves on the same way when nobody listens.
void DesktopDrawPlugin::ReportClean() {
    auto report = [&](const char* part, int number) {
        if (proxy_) proxy_->Invoke(kPartCleanCallback, {std::string(part), number});
    };
    if (body_ && bodyWatch_.becameClean(body_->dirtLeft())) report("body", 0);
    for (std::size_t i = 0; i < wheels_.size(); ++i)
        if (wheelWatches_[i].becameClean(wheels_[i]->dirtLeft())) report("wheel", static_cast<int>(i));
}

void DesktopDrawPlugin::SetPaintingMode(const eng::DeviceArgs& a) {
    mode_ = Mode::painting;
    // The colour starts at argument 1 here, whereas setColor takes it from argument 0.
    color_ = {Unit(F(a, 1)), Unit(F(a, 2)), Unit(F(a, 3)), Unit(F(a, 4))};
    // Painting lays no dirt, foam or water.
    ReleaseBarePatterns({Layer::mud, Layer::dust, Layer::foam, Layer::water});
}

void DesktopDrawPlugin::ReleaseBarePatterns(std::initializer_list<Layer> layers) {
    // A pattern costs a megabyte; a surface still showing its layer keeps it. Washing loads the
    // dirt anew, the water comes back from its path.
    for (Layer layer : layers) {
        // Each surface holds its own pointer to a pattern, so resetting the members below takes
        // nothing from a surface that still shows the layer. The memory goes with the last holder,
        // and the entry in patterns_ then expires.
        if (body_) body_->releasePatternIfBare(layer);
        for (auto& w : wheels_) w->releasePatternIfBare(layer);
        switch (layer) {
        case Layer::mud:
            bodyMud_.reset();
            wheelDirt_.reset();
            break;
        case Layer::dust: bodyDust_.reset(); break;
        case Layer::foam: foam_.reset(); break;
        case Layer::water: water_.reset(); break;
        }
    }
}

// Made on first use for each strength; a width of 80 gives a radius of 40. The map owns tips by
// pointer, so adding a strength leaves earlier references valid. Stroke() relies on this when it
// holds one tip and asks for others. Clearing tips_ ends them all.
const DabStamp& DesktopDrawPlugin::Tip(std::uint8_t strength) {
    std::unique_ptr<DabStamp>& tip = tips_[strength];
    if (!tip) tip = std::make_unique<DabStamp>(strokeWidth_ * 0.5f, strength);
    return *tip;
}

void DesktopDrawPlugin::TouchDown(float sx, float sy) {
    lastX_ = sx / indexScreen_;
    lastY_ = sy / indexScreen_;
    touching_ = true;
    if (mode_ == Mode::painting && tool_ == static_cast<int>(Tool::sticker)) {
        StampSticker();
    } else {
        // Both ends are the same point and the start is included, so that a tap without any drag
        // still leaves its mark.
        Stroke(lastX_, lastY_, lastX_, lastY_, true);
    }
    Flush();
}

void DesktopDrawPlugin::StampSticker() {
    if (!body_ || !sticker_ || sticker_->width <= 0 || sticker_->height <= 0) return;
    std::vector<WheelCircle> wheels;
    // The circles are in the body's own coordinates: with the body at x 100, a wheel 80 wide at x
    // 300 has its centre at 300 - 100 + 40 = 240. They are gathered anew for each sticker, so a
    // moved wheel is taken where it now stands.
    for (const auto& w : wheels_)
        wheels.push_back({static_cast<float>(w->x - body_->x) + 0.5f * static_cast<float>(w->width()),
                          static_cast<float>(w->y - body_->y) + 0.5f * static_cast<float>(w->height()),
                          0.5f * static_cast<float>(std::min(w->width(), w->height()))});
    const A8Plane visible = StickerVisibleArea(body_->shape(), &bodyFrontAlpha_, wheels);
    const StickerPlace at = PlaceSticker(visible, *sticker_, static_cast<int>(std::lround(lastX_)) - body_->x,
                                         static_cast<int>(std::lround(lastY_)) - body_->y,
                                         std::max(sticker_->width, sticker_->height));
    body_->stamp(*sticker_, at.x, at.y);
}

void DesktopDrawPlugin::TouchDragg(float sx, float sy) {
    const float x = sx / indexScreen_, y = sy / indexScreen_;
    // A drag that no touch down preceded becomes one, so no line is drawn from a stale last point.
    if (!touching_) {
        TouchDown(sx, sy);
        return;
    }
    // A sticker is stamped once, at touch down; dragging only moves the last point. For the other
    // tools the segment begins where the previous one ended, so its start is not asked for again.
    if (!(mode_ == Mode::painting && tool_ == static_cast<int>(Tool::sticker))) Stroke(lastX_, lastY_, x, y, false);
    lastX_ = x;
    lastY_ = y;
    Flush();
}

void DesktopDrawPlugin::Stroke(float fromX, float fromY, float toX, float toY, bool withStart) {
    const DabStamp& tip = Tip();
    // Shifts the segment from plug-in units into the surface's own coordinates: with the body at x
    // 100, a touch at x 250 lies at column 150.
    auto on = [&](PaintSurface& s, auto&& op) {
        const float bx = static_cast<float>(s.x), by = static_cast<float>(s.y);
        op(s, fromX - bx, fromY - by, toX - bx, toY - by);
    };
    // The number comes unchecked from the caller. One that matches no branch below draws nothing,
    // as does any touch during the automatic wash.
    const Tool tool = static_cast<Tool>(tool_);
    if (mode_ == Mode::washing) {
        if (body_ && (tool == Tool::wisp || tool == Tool::sprayer))
            on(*body_, [&](PaintSurface& s, float x0, float y0, float x1, float y1) {
                if (tool == Tool::wisp) {
                    s.eraseStroke(Layer::mud, Tip(kWispMud), x0, y0, x1, y1, withStart);
                    s.eraseStroke(Layer::dust, Tip(kWispDust), x0, y0, x1, y1, withStart);
                    s.raiseStroke(Layer::foam, tip, x0, y0, x1, y1, withStart);
                } else {
                    s.rinseStroke(kSprayMud, kSprayDust, kSprayFoam, tip, x0, y0, x1, y1, withStart);
                }
            });
        if (tool == Tool::brush || tool == Tool::sprayer)
            for (auto& w : wheels_)
                on(*w, [&](PaintSurface& s, float x0, float y0, float x1, float y1) {
                    s.eraseStroke(Layer::mud, tip, x0, y0, x1, y1, withStart);
                });
    } else if (mode_ == Mode::painting && tool == Tool::paintBrush && body_) {
        on(*body_, [&](PaintSurface& s, float x0, float y0, float x1, float y1) {
            s.paintStroke(color_, tip, x0, y0, x1, y1, withStart);
        });
    }
}

// Reads the file only when the water is missing or too small for surfaces made since it was
// loaded, so it is cheap to call before every use. Without a stored path it does nothing.
void DesktopDrawPlugin::ReloadWater() {
    const Extent all = SurfaceExtent(true, true);
    if ((!water_ || !water_->covers(all.columns, all.rows)) && !waterPath_.empty()) water_ = LoadPattern(waterPath_, all);
}

// Columns and rows are maximised separately: a body of 800 × 400 and a wheel of 120 × 450 give 800
// × 450, so one pattern covers both.
DesktopDrawPlugin::Extent DesktopDrawPlugin::SurfaceExtent(bool body, bool wheels) const {
    Extent e;
    auto take = [&e](const PaintSurface& s) {
        e.columns = std::max(e.columns, s.width());
        e.rows = std::max(e.rows, s.height());
    };
    if (body && body_) take(*body_);
    if (wheels)
        for (const auto& w : wheels_) take(*w);
    return e;
}

void DesktopDrawPlugin::DrawWater(float y) {
    ReloadWater();
    auto apply = [&](PaintSurface& s) {
        s.setPattern(Layer::water, water_);
        // Higher rows lie above. With y 500 and a surface at y 100, foam starts at row 260, the
        // rinse at row 400 and drying at row 1200, which a surface 600 high clamps to its top, so
        // nothing dries yet. Drying comes last because rinsing wets its new rows: after a large
        // jump, water laid after the drying would stay until the next call.
        s.foamFrom(static_cast<int>(std::ceil(y - kFoamFrontAhead)) - s.y);
        s.rinseFrom(static_cast<int>(std::ceil(y)) - s.y);
        s.dryFrom(static_cast<int>(std::ceil(y + kDryFrontAbove)) - s.y);
    };
    if (body_) apply(*body_);
    for (auto& w : wheels_) apply(*w);
    Flush();
}

// Surfaces with no changes return at once, so every part can be flushed each time. The clean check
// follows the drawing, so a listener is told once the texture is already up to date.
void DesktopDrawPlugin::Flush() {
    if (body_) body_->flush();
    for (auto& w : wheels_) w->flush();
    ReportClean();
}

} // namespace drawplugin
