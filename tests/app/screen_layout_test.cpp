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

const Vec2 kWindows[] = {Vec2(1280.0f, 720.0f), Vec2(1920.0f, 800.0f)};

// The shipped scenes, headless, laid out for a window with chosen objects shown where they stand
// when they show (a level's story hides the HUD for a while).
class ShippedScreens {
  public:
    ShippedScreens()
        : data_(fs::temp_directory_path() / ("vandor-screen-layout-" + std::to_string(::getpid()))),
          app_(options(data_)) {
        EXPECT_FALSE(app_.prepare());
    }
    ~ShippedScreens() {
        if (running_) app_.quit();
        fs::remove_all(data_);
    }

    // The layout stays valid until the next call.
    UiLayout laid_out(const char* scene, const std::vector<std::string>& shown, Vec2 window) {
        if (running_) app_.quit();
        Global_Script::CurrLevelIndex = 0;
        running_ = app_.launch(scene);
        EXPECT_TRUE(running_) << scene;
        app_.frame();
        for (const std::string& path : shown)
            for (GameObject* o = app_.engine().find_path(path); o; o = o->parent())
                o->set_active(true);
        UiLayout layout;
        layout.build(app_.engine(), window);
        return layout;
    }
    const UiElement* element(const UiLayout& layout, const std::string& path) {
        const GameObject* object = app_.engine().find_path(path);
        return object ? layout.find(*object) : nullptr;
    }

  private:
    static Options options(const fs::path& data) {
        Options o;
        o.headless = true;
        o.scenes_dir = VANDOR_SOURCE_SCENES;
        o.data_dir = data;
        return o;
    }
    fs::path data_;
    Application app_;
    bool running_ = false;
};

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
        {"Vandor_Scene", "Canvas/Hud/Objective", {kOverlay, kLargeBanner, kTopBanner}},
        {"Vandor_Scene", "Canvas/Hud/Compass", {kOverlay, kLargeBanner, kTopBanner}},
    };
    ShippedScreens screens;
    for (const Vec2 window : kWindows) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.scene) + " " + c.path + " in a " +
                         std::to_string(static_cast<int>(window.x)) + " wide window");
            const UiLayout layout = screens.laid_out(c.scene, {c.path}, window);
            const UiElement* element = screens.element(layout, c.path);
            ASSERT_NE(element, nullptr) << "not drawn";
            for (const Cover& cover : c.clear_of) {
                const UiRect over = cover.rect(layout.overlay_frame());
                EXPECT_FALSE(element->rect.overlaps(over))
                    << "covered by " << cover.name << ": " << element->rect.min.x << ","
                    << element->rect.min.y << " - " << element->rect.max.x << ","
                    << element->rect.max.y;
            }
        }
    }
}

// The gameplay HUD's read-outs at the top of the screen stand clear of one another.
TEST(ScreenLayout, TheHudReadOutsDoNotOverlap) {
    const std::vector<std::string> read_outs = {"Canvas/Hud/Kills",   "Canvas/Hud/Coins",
                                                "Canvas/Hud/Timer",   "Canvas/Hud/Objective",
                                                "Canvas/Hud/Compass", "Canvas/Hud/Statement"};
    ShippedScreens screens;
    for (const Vec2 window : kWindows) {
        const UiLayout layout = screens.laid_out("Vandor_Scene", read_outs, window);
        for (std::size_t a = 0; a < read_outs.size(); ++a)
            for (std::size_t b = a + 1; b < read_outs.size(); ++b) {
                const UiElement* first = screens.element(layout, read_outs[a]);
                const UiElement* second = screens.element(layout, read_outs[b]);
                ASSERT_TRUE(first && second) << read_outs[a] << " or " << read_outs[b];
                EXPECT_FALSE(first->rect.overlaps(second->rect))
                    << read_outs[a] << " and " << read_outs[b] << " in a "
                    << static_cast<int>(window.x) << " wide window";
            }
    }
}

}  // namespace
}  // namespace vandor
