// The parental gate's page: the question, the digit buttons and the close button under a
// dimming background. The settings panel and the gate dialog before links out both build it here.
#include "engine/core/node.h"
#include "engine/render/text_mesh.h"
#include "sdk/ui/frame_parent_control.h"
#include "sdk/ui/ui_parts.h"

namespace zanu {
namespace {
const eng::Color kInk{0.2f, 0.22f, 0.3f, 1};
const eng::Color kBlue{0.149f, 0.49f, 0.91f, 1};
const eng::Color kPaper{0.93f, 0.96f, 1, 1};

eng::Ref<eng::TextMesh> RefText(eng::TextMesh* t) { return eng::Ref<eng::TextMesh>(t); }
} // namespace

FrameParentControl* FrameParentControl::Build(eng::Node& panel) {
    eng::Node* page = panel.createChild("FrameParentControl");
    // Pairs with the slide in IEShow and IEHide, which moves the root between y = -1 and 1: at 1
    // it lands on -1 + 1 = 0, the panel's centre, and at -1 it waits two units below.
    page->setLocalPosition({0, -1, -0.5f});
    auto* gate = page->add<FrameParentControl>();
    YImageWithBox dim;
    // A child of the page, not of the root, so it stays put while the question slides. Its y of 1
    // cancels the page's offset, and it starts transparent because IEShow fades it in.
    ui::Image(*page, "dim", {0, 1, 0.1f}, dim, false, eng::Color{0, 0, 0, 0});
    gate->mc_ysBgFon.m_spRen = dim.m_spRen;
    eng::Node* root = page->createChild("Root");
    gate->mh_trans = eng::Ref<eng::Node>(root);
    // Kept apart from the root so that the portrait scale leaves the slide's distance alone.
    eng::Node* scale = root->createChild("Scale");
    gate->mh_transScale = eng::Ref<eng::Node>(scale);
    YImageWithBox frameBg;
    ui::Image(*scale, "panel", {0, 0, 0}, frameBg, false);
    gate->mc_ysFrameBg.m_spRen = frameBg.m_spRen;
    gate->mh_textTitle1 = RefText(ui::Text(*scale, "title1", {0, 0.55f, -0.01f}, 0.1f, kBlue));
    gate->mh_textTitle2 = RefText(ui::Text(*scale, "title2", {0, 0.4f, -0.01f}, 0.07f, kInk));
    eng::Node* numbers = scale->createChild("Numbers");
    numbers->setLocalPosition({0, 0.12f, -0.01f});
    // IEMiss shakes this group, so the digit buttons, which hang on the scale node, stay still.
    gate->mh_transNumbers = eng::Ref<eng::Node>(numbers);
    YImageWithBox example;
    ui::Image(*numbers, "bg", {0, 0, 0}, example, false, kPaper);
    gate->mm_exampleBGs.m_spRen = example.m_spRen;
    gate->mh_textNumber_1 = RefText(ui::Text(*numbers, "a", {-0.4f, 0, -0.01f}, 0.16f, kInk));
    ui::Text(*numbers, "plus", {-0.2f, 0, -0.01f}, 0.16f, kInk)->text = "+";
    gate->mh_textNumber_2 = RefText(ui::Text(*numbers, "b", {0, 0, -0.01f}, 0.16f, kInk));
    ui::Text(*numbers, "equals", {0.2f, 0, -0.01f}, 0.16f, kInk)->text = "=";
    gate->mh_textNumber_answer = RefText(ui::Text(*numbers, "answer", {0.42f, 0, -0.01f}, 0.16f, kBlue));
    for (int i = 0; i < 4; ++i) {
        eng::Node* n = scale->createChild("digit");
        // Four centres at -0.54, -0.18, 0.18 and 0.54, symmetric about the middle.
        n->setLocalPosition({-0.54f + 0.36f * i, -0.32f, -0.01f});
        auto* d = n->add<ButtonFrameParentControl>();
        ui::Image(*n, "bg", {0, 0, 0}, d->mc_ysRenBg, true, kBlue);
        d->mh_text = RefText(ui::Text(*n, "digit", {0, 0, -0.01f}, 0.16f, eng::Color::white()));
        gate->ml_butFrameParentControl.emplace_back(d);
    }
    eng::Node* close = ui::Image(*scale, "close", {0.82f, 0.6f, -0.02f}, gate->mc_ysButBack, true);
    // OnClick turns this type into kClosed; the digit buttons have to report _NONE to be read as
    // answers.
    close->add<AButtonSetting>()->me_button = EButtonSettings::_CLOSED;
    // Captions and digits are still unset here: SetLanguage fills the titles and InitLocal the
    // question.
    return gate;
}

} // namespace zanu
