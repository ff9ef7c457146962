#include "engine/platform/device.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace eng;

TEST(Device, LanguageCodesFromLocaleNames) {
    const struct {
        const char* locale;
        int code;
    } cases[] = {
        {"af_ZA.UTF-8", 0},  {"ar_EG.UTF-8", 1},  {"eu_ES.UTF-8", 2},  {"be_BY.UTF-8", 3},
        {"bg_BG.UTF-8", 4},  {"ca_ES.UTF-8", 5},  {"zh", 6},           {"cs_CZ.UTF-8", 7},
        {"da_DK.UTF-8", 8},  {"nl_NL.UTF-8", 9},  {"en_US.UTF-8", 10}, {"en_GB", 10},
        {"et_EE.UTF-8", 11}, {"fo_FO.UTF-8", 12}, {"fi_FI.UTF-8", 13}, {"fr_CA.UTF-8", 14},
        {"de_DE.UTF-8@euro", 15}, {"el_GR.UTF-8", 16}, {"he_IL.UTF-8", 17}, {"iw_IL", 17},
        {"hu_HU.UTF-8", 18}, {"is_IS.UTF-8", 19}, {"id_ID.UTF-8", 20}, {"it_IT.UTF-8", 21},
        {"ja_JP.UTF-8", 22}, {"ko_KR.UTF-8", 23}, {"lv_LV.UTF-8", 24}, {"lt_LT.UTF-8", 25},
        {"nb_NO.UTF-8", 26}, {"nn_NO.UTF-8", 26}, {"pl_PL.UTF-8", 27}, {"pt_BR.UTF-8", 28},
        {"pt-PT", 28},       {"ro_RO.UTF-8", 29}, {"ru_RU.UTF-8", 30}, {"sr_RS@latin", 31},
        {"hr_HR.UTF-8", 31}, {"bs_BA.UTF-8", 31}, {"sk_SK.UTF-8", 32}, {"sl_SI.UTF-8", 33},
        {"es_ES.UTF-8", 34}, {"sv_SE.UTF-8", 35}, {"th_TH.UTF-8", 36}, {"tr_TR.UTF-8", 37},
        {"uk_UA.UTF-8", 38}, {"vi_VN.UTF-8", 39}, {"zh_CN.UTF-8", 40}, {"zh_SG.GBK", 40},
        {"zh-Hans", 40},     {"zh_TW.UTF-8", 41}, {"zh_HK.big5hkscs", 41}, {"zh-Hant-TW", 41},
        {"hi_IN.UTF-8", 42}, {"EN_us", 10},       {"C", 43},           {"POSIX", 43},
        {"C.UTF-8", 43},     {"tl_PH.UTF-8", 43}, {"", 43},            {"e", 43},
    };
    for (const auto& c : cases) EXPECT_EQ(Device::languageFromLocale(c.locale), c.code) << c.locale;
}

TEST(Device, LanguageNames) {
    EXPECT_EQ(SystemLanguage::name(0), "Afrikaans");
    EXPECT_EQ(SystemLanguage::name(10), "English");
    EXPECT_EQ(SystemLanguage::name(31), "SerboCroatian");
    EXPECT_EQ(SystemLanguage::name(41), "ChineseTraditional");
    EXPECT_EQ(SystemLanguage::name(43), "Unknown");
    EXPECT_EQ(SystemLanguage::name(-1), "Unknown");
    EXPECT_EQ(SystemLanguage::name(44), "Unknown");
}

TEST(Device, EnvironmentOrderIsLcAllThenLcMessagesThenLang) {
    const struct {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        int code;
    } cases[] = {
        {"fr_FR.UTF-8", "de_DE.UTF-8", "ru_RU.UTF-8", SystemLanguage::French},
        {"", "de_DE.UTF-8", "ru_RU.UTF-8", SystemLanguage::German},
        {nullptr, nullptr, "ru_RU.UTF-8", SystemLanguage::Russian},
        {nullptr, nullptr, nullptr, SystemLanguage::Unknown},
    };
    auto put = [](const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); };
    for (const auto& c : cases) {
        put("LC_ALL", c.lcAll);
        put("LC_MESSAGES", c.lcMessages);
        put("LANG", c.lang);
        EXPECT_EQ(Device::languageFromEnvironment(), c.code) << (c.lang ? c.lang : "(none)");
    }
    Device::instance().reset();
    EXPECT_EQ(Device::instance().systemLanguage(), SystemLanguage::Unknown);
    Device::instance().setSystemLanguage(SystemLanguage::Japanese);
    EXPECT_EQ(Device::instance().systemLanguage(), SystemLanguage::Japanese);
    Device::instance().reset();
}

TEST(Device, OrientationFollowsTheScreenShapeUnlessSet) {
    const struct {
        int width, height, code;
    } cases[] = {
        {1280, 720, ScreenOrientation::LandscapeLeft},
        {720, 1280, ScreenOrientation::Portrait},
        {800, 800, ScreenOrientation::Portrait},
        {0, 0, ScreenOrientation::Unknown},
        {640, 0, ScreenOrientation::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(Device::orientationForSize(c.width, c.height), c.code);

    Device& device = Device::instance();
    device.reset();
    device.setScreenSize(1920, 1080);
    EXPECT_EQ(device.orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(device.safeArea(), Rect(0, 0, 1920, 1080));
    device.setSafeArea(Rect(40, 0, 1840, 1080));
    EXPECT_EQ(device.safeArea(), Rect(40, 0, 1840, 1080));
    device.setOrientation(ScreenOrientation::LandscapeRight);
    device.setScreenSize(600, 900);
    EXPECT_EQ(device.orientation(), ScreenOrientation::LandscapeRight);
    device.setOrientation(std::nullopt);
    EXPECT_EQ(device.orientation(), ScreenOrientation::Portrait);
    device.reset();
    EXPECT_EQ(device.orientation(), ScreenOrientation::Unknown);
    EXPECT_EQ(device.safeArea(), Rect());
}

TEST(Device, BuildAndHardwareFactsAreSettable) {
    Device& device = Device::instance();
    device.reset();
    EXPECT_FALSE(device.make().empty());
    EXPECT_FALSE(device.model().empty());
    EXPECT_FALSE(device.osVersion().empty());
    device.setMake("Maker");
    device.setModel("Model 3");
    device.setOsVersion("13");
    device.setPackageId("com.example.carwash");
    device.setVersion("1.2.3");
    EXPECT_EQ(device.make(), "Maker");
    EXPECT_EQ(device.model(), "Model 3");
    EXPECT_EQ(device.osVersion(), "13");
    EXPECT_EQ(device.packageId(), "com.example.carwash");
    EXPECT_EQ(device.version(), "1.2.3");
    device.reset();
    EXPECT_TRUE(device.packageId().empty());
}
