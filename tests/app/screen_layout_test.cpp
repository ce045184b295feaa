#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/application.hpp"
#include "game-state/global_script.hpp"
#include "platform/advert_overlay.hpp"
#include "platform/sdl/window_front.hpp"
#include "platform/ui_layout.hpp"

namespace vandor {
namespace {

namespace fs = std::filesystem;

// What covers the screen from above the scene's own UI: the F3 overlay and the advert banners
// at their anchors, all of which the game shows.
struct Cover {
    const char* name;
    UiRect (*rect)(const CanvasFrame& frame);
};

UiRect banner(const CanvasFrame& frame, Vec2 size, AdvertAnchor anchor) {
    return AdvertOverlay::banner_rect(AdvertBanner{size, anchor, ""}, frame);
}

const Cover kOverlay{"the F3 overlay", &WindowFront::overlay_rect};
const Cover kLargeBanner{"the 300x250 banner", [](const CanvasFrame& f) {
                             return banner(f, Vec2(300.0f, 250.0f), AdvertAnchor::TopLeft);
                         }};
const Cover kTopBanner{"the top banner", [](const CanvasFrame& f) {
                           return banner(f, Vec2(320.0f, 50.0f), AdvertAnchor::Top);
                       }};
const Cover kBottomBanner{"the bottom banner", [](const CanvasFrame& f) {
                              return banner(f, Vec2(320.0f, 50.0f), AdvertAnchor::Bottom);
                          }};

// The shipped scenes laid out in a 1280x720 window and in a wider one: the controls and read-outs
// a player needs stay clear of everything drawn over the UI.
TEST(ScreenLayout, TheHudAndTheBackButtonsStayClearOfTheOverlayAndTheBanners) {
    struct Case {
        const char* scene;
        const char* path;
        std::vector<Cover> clear_of;
    };
    const std::vector<Case> cases = {
        {"WeaponShop_Scene", "UI/Back", {kOverlay, kBottomBanner}},
        {"WeaponShop_Scene", "UI/Select", {kOverlay, kBottomBanner}},
        {"LevelSelection_Scene", "UI/Back", {kOverlay, kBottomBanner}},
        {"Vandor_Scene", "Canvas/Hud/Kills", {kOverlay, kLargeBanner, kTopBanner}},
        {"Vandor_Scene", "Canvas/Hud/Coins", {kOverlay, kLargeBanner, kTopBanner}},
        {"Vandor_Scene", "Canvas/Hud/Timer", {kOverlay, kLargeBanner, kTopBanner}},
        {"Vandor_Scene", "Canvas/Hud/Health", {kOverlay, kLargeBanner, kTopBanner}},
    };
    const fs::path data =
        fs::temp_directory_path() / ("vandor-screen-layout-" + std::to_string(::getpid()));
    Options options;
    options.headless = true;
    options.scenes_dir = VANDOR_SOURCE_SCENES;
    options.data_dir = data;
    Application app(options);
    ASSERT_FALSE(app.prepare());
    for (const Vec2 window : {Vec2(1280.0f, 720.0f), Vec2(1920.0f, 800.0f)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.scene) + " " + c.path + " in a " +
                         std::to_string(static_cast<int>(window.x)) + " wide window");
            Global_Script::CurrLevelIndex = 0;
            ASSERT_TRUE(app.launch(c.scene));
            app.frame();
            GameObject* object = app.engine().find_path(c.path);
            ASSERT_NE(object, nullptr);
            // Where it stands when it shows (a level's story hides the HUD for a while).
            for (GameObject* o = object; o; o = o->parent()) o->set_active(true);
            UiLayout layout;
            layout.build(app.engine(), window);
            const UiElement* element = layout.find(*object);
            ASSERT_NE(element, nullptr) << "not drawn";
            for (const Cover& cover : c.clear_of) {
                const UiRect over = cover.rect(layout.overlay_frame());
                EXPECT_FALSE(element->rect.overlaps(over))
                    << "covered by " << cover.name << ": " << element->rect.min.x << ","
                    << element->rect.min.y << " - " << element->rect.max.x << ","
                    << element->rect.max.y;
            }
            app.quit();
        }
    }
    fs::remove_all(data);
}

}  // namespace
}  // namespace vandor
