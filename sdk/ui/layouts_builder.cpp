/*
 * Assembles the node tree that Layouts works on and wires the parts into its public fields. The
 * camera node sits under the "Layouts" node and is the parent of the fader, dark background,
 * banner strip and touch blockers, so their z offsets count from the camera, and a smaller z is
 * nearer to it. Textures are loaded last, and one that fails to load leaves its field null without
 * stopping the build.
 */
#include "sdk/ui/layouts_builder.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/platform/resources.h"
#include "engine/render/texture.h"
#include "sdk/ui/collider_for_main_camera_games.h"
#include "sdk/ui/fader.h"
#include "sdk/ui/layout_banner_fon.h"
#include "sdk/ui/layouts.h"

namespace zanu {
namespace {

// The name goes in without folder or extension: "mr_exit" becomes "Zanu/UI/Textures/mr_exit.png".
// A failed load is logged and comes back as null, so users of the field must cope with an empty
// texture.
std::shared_ptr<eng::Texture> LoadTexture(const char* _name) {
    const std::string path = std::string(LayoutsBuilder::kTextureFolder) + _name + ".png";
    auto texture = eng::Resources::current().load<eng::Texture>(path);
    if (!texture) eng::Log::error("Layouts: no texture ", path);
    return texture;
}

} // namespace

Layouts* LayoutsBuilder::Build(eng::Node& _root) {
    eng::Node* node = _root.createChild("Layouts");
    node->setLayer(Layouts::kLayer);
    auto* layouts = node->add<Layouts>();

    eng::Node* cameraNode = node->createChild("UI Camera");
    cameraNode->setLocalPosition({0, 0, kCameraZ});
    auto* camera = cameraNode->add<eng::Camera>();
    // This is half the visible height, so the view spans y from -1 to 1 around the camera.
    camera->orthographicSize = 1;
    camera->depth = kCameraDepth;
    camera->cullingMask = eng::Camera::layerBit(Layouts::kLayer);
    // Keeps the picture the game's cameras have already drawn; clearing here would wipe it before
    // the panels are drawn over it.
    camera->clearFlags = eng::CameraClear::Nothing;
    layouts->mc_camera = eng::Ref<eng::Camera>(camera);

    eng::Node* faderNode = cameraNode->createChild("Fader");
    // At offset 1 the fader is the nearest of the nodes built here: 1 against 5.5, 6 and 9.
    faderNode->setLocalPosition({0, 0, kFaderZ});
    auto* fader = faderNode->add<Fader>();
    fader->mh_sprite = eng::Ref<eng::SpriteRenderer>(faderNode->add<eng::SpriteRenderer>());
    fader->mh_boxCollider = eng::Ref<eng::BoxCollider2D>(faderNode->add<eng::BoxCollider2D>());
    layouts->mc_fader = eng::Ref<Fader>(fader);

    eng::Node* dark = cameraNode->createChild("BackgroundFullDark");
    dark->setLocalPosition({0, 0, kDarkBackgroundZ});
    auto* darkSprite = dark->add<eng::SpriteRenderer>();
    // Black at 70 percent opacity, so what lies behind still shows through at 30 percent.
    darkSprite->color = eng::Color{0, 0, 0, 0.7f};
    layouts->mh_objBackgroundFullDark.m_spRen = eng::Ref<eng::SpriteRenderer>(darkSprite);
    // Starts switched off, so the screen is not dimmed until the node is activated.
    dark->setActive(false);

    eng::Node* fonNode = cameraNode->createChild("LayoutBannerFon");
    fonNode->setLocalPosition({0, 0, kBannerFonZ});
    auto* fon = fonNode->add<LayoutBannerFon>();
    // The strip is a child of its own, so moving or scaling it leaves the depth set on the parent
    // node as it is.
    eng::Node* fonTrans = fonNode->createChild("Strip");
    fon->mh_trans = eng::Ref<eng::Node>(fonTrans);
    fon->mh_spRenFon.m_spRen = eng::Ref<eng::SpriteRenderer>(fonTrans->add<eng::SpriteRenderer>());
    fon->mh_spRenFon.mh_boxCollider2d = eng::Ref<eng::BoxCollider2D>(fonTrans->add<eng::BoxCollider2D>());
    layouts->mc_layoutBannerFon = eng::Ref<LayoutBannerFon>(fon);

    eng::Node* blockersNode = cameraNode->createChild("ColliderForMainCameraGames");
    blockersNode->setLocalPosition({0, 0, kBlockersZ});
    auto* blockers = blockersNode->add<ColliderForMainCameraGames>();
    // Makes one 2D and one 3D collider, each on its own node, and hands them back through the
    // reference parameters. "Banner" gives the nodes Banner_2D and Banner_3D.
    auto pair = [blockersNode](const char* name, eng::Ref<eng::BoxCollider2D>& c2, eng::Ref<eng::BoxCollider3D>& c3) {
        eng::Node* n2 = blockersNode->createChild(std::string(name) + "_2D");
        c2 = eng::Ref<eng::BoxCollider2D>(n2->add<eng::BoxCollider2D>());
        eng::Node* n3 = blockersNode->createChild(std::string(name) + "_3D");
        c3 = eng::Ref<eng::BoxCollider3D>(n3->add<eng::BoxCollider3D>());
    };
    pair("Banner", blockers->mh_colliderBanner_2D, blockers->mh_colliderBanner_3D);
    pair("FullScreen", blockers->mh_colliderFullScreen_2D, blockers->mh_colliderFullScreen_3D);
    layouts->mc_colliderForMainCameraGames = eng::Ref<ColliderForMainCameraGames>(blockers);

    layouts->mr_switchBg.mr_textureOR = LoadTexture("mr_switchBg");
    layouts->mr_switchPoint.mr_textureOR = LoadTexture("mr_switchPoint");
    layouts->mr_music.mr_textureOR = LoadTexture("mr_music");
    layouts->mr_sound.mr_textureOR = LoadTexture("mr_sound");
    layouts->mr_exit.mr_textureOR = LoadTexture("mr_exit");
    layouts->mr_rect_180_angle_0_pivol_center.mr_textureOR = LoadTexture("mr_rect_180_angle_0_pivol_center");
    layouts->mr_rect_180_angle_0_pivol_topLeft.mr_textureOR = LoadTexture("mr_rect_180_angle_0_pivol_topLeft");
    layouts->mr_rect_180_angle_0_pivol_topCenter.mr_textureOR = LoadTexture("mr_rect_180_angle_0_pivol_topCenter");
    layouts->mr_rect_180_angle_0_pivol_bottonCenter.mr_textureOR =
        LoadTexture("mr_rect_180_angle_0_pivol_bottonCenter");
    layouts->mr_rect_180_angle_34_pivol_center.mr_textureOR = LoadTexture("mr_rect_180_angle_34_pivol_center");
    // From here on the fields are plain textures, which the IVariDarTextures getters hand out as
    // they are.
    layouts->mr_bannerInstall = LoadTexture("mr_bannerInstall");
    layouts->mr_variDar = LoadTexture("mr_variDar");
    layouts->mr_interClosed = LoadTexture("mr_interClosed");
    layouts->mr_interClosedIcon = LoadTexture("mr_interClosedIcon");
    layouts->mr_interStar = LoadTexture("mr_interStar");
    layouts->mr_interInstallPortrait = LoadTexture("mr_interInstallPortrait");

    // Has to follow the last createChild, since it reaches only nodes that already exist; the
    // camera's mask would skip a node left on another layer.
    node->setLayerRecursive(Layouts::kLayer);
    return layouts;
}

} // namespace zanu
