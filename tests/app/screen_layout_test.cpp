#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/application.hpp"
#include "game-state/global_script.hpp"
#include "platform/advert_overlay.hpp"
#include "platform/scroll_view.hpp"
#include "platform/sdl/font_atlas.hpp"
#include "platform/sdl/rich_text.hpp"
#include "platform/sdl/window_front.hpp"
#include "platform/ui_layout.hpp"
#include "platform/ui_tap.hpp"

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
    // The scene after its entrance (two seconds), with `taps` tapped in turn as soon as each is
    // shown (within ten seconds) and a second apart, then
    // the objects of `shown` shown with their parents and those of `hidden` hidden.
    UiLayout shown(const char* scene, const std::vector<std::string>& taps,
                   const std::vector<std::string>& shown, const std::vector<std::string>& hidden,
                   Vec2 window) {
        if (running_) app_.quit();
        Global_Script::CurrLevelIndex = 0;
        running_ = app_.launch(scene);
        EXPECT_TRUE(running_) << scene;
        run_frames(120);
        for (const std::string& path : taps) {
            GameObject* o = app_.engine().find_path(path);
            for (int frame = 0; o && !o->active_in_hierarchy() && frame < 600; ++frame)
                app_.frame();
            EXPECT_TRUE(o && tap_button(app_.engine(), *o).empty()) << "tap " << path;
            run_frames(60);
        }
        for (const std::string& path : shown)
            for (GameObject* o = app_.engine().find_path(path); o; o = o->parent())
                o->set_active(true);
        for (const std::string& path : hidden)
            if (GameObject* o = app_.engine().find_path(path)) o->set_active(false);
        run_frames(60);  // what was shown makes its entrance
        UiLayout layout;
        layout.build(app_.engine(), window);
        return layout;
    }
    const UiElement* element(const UiLayout& layout, const std::string& path) {
        const GameObject* object = app_.engine().find_path(path);
        return object ? layout.find(*object) : nullptr;
    }

  private:
    void run_frames(int count) {
        for (int i = 0; i < count; ++i) app_.frame();
    }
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

// A phone's 2:1, a tablet's 16:10 and a tall phone's 19.5:9, each with the density of a device
// of that size (a 6" phone, an 8" tablet, a 6.4" phone).
struct Device {
    Vec2 window;
    float dots_per_inch;
};
const Device kDevices[] = {
    {{1440.0f, 720.0f}, 268.0f}, {{1280.0f, 800.0f}, 189.0f}, {{2340.0f, 1080.0f}, 403.0f}};
// The smallest text phone screens use (11 sp, a sixteenth of an inch at 176 dots per inch).
constexpr float kSmallestTextMillimetres = 1.75f;

// One screen as the player sees it: a scene after its entrance, with `taps` tapped and the
// objects of `shown` shown (with their parents) and of `hidden` hidden.
struct Screen {
    const char* name;
    const char* scene;
    std::vector<std::string> taps;
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
};

bool is_widget(GameObject& o) {
    return o.button() || o.slider() || o.scrollbar() || (o.text() && !o.text()->text.empty());
}

bool is_below(const GameObject& o, const GameObject& ancestor) {
    for (const GameObject* p = o.parent(); p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

bool in_scrolled_strip(const GameObject& o) {
    const ScrollView* view = o.get_component_in_parent<ScrollView>();
    return view && &view->game_object() != &o;
}

// What the player sees on top: the widgets drawn after the last element that covers the whole
// window and can be seen (a menu's backdrop, a dialog's veil), which hides everything drawn
// before it.
std::vector<const UiElement*> visible_widgets(const UiLayout& layout, Vec2 window) {
    const auto& elements = layout.elements();
    std::size_t first = 0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const UiRect& r = elements[i].rect;
        const UiImage* image = elements[i].object->image();
        if (image && image->color.a > 0.0f && r.min.x <= 0.5f && r.min.y <= 0.5f &&
            r.max.x >= window.x - 0.5f && r.max.y >= window.y - 0.5f)
            first = i;
    }
    std::vector<const UiElement*> widgets;
    for (std::size_t i = first; i < elements.size(); ++i)
        if (is_widget(*elements[i].object)) widgets.push_back(&elements[i]);
    return widgets;
}

// The game's font, as the window draws it.
const GlyphMetrics& font() {
    static const std::unique_ptr<FontAtlas> atlas = [] {
        std::string error;
        const auto files = FontAtlas::find_files(error);
        auto opened = files ? FontAtlas::open(*files, error) : nullptr;
        if (!opened) throw std::runtime_error(error);
        return opened;
    }();
    return *atlas;
}

// Where a text's letters are drawn, as the window lays them out.
UiRect letters_of(const UiElement& e) {
    const UiText& text = *e.object->text();
    const std::vector<PlacedGlyph> glyphs =
        lay_out_text(parse_rich_text(text.text, TextStyle{text.font_size}), font(), e.rect,
                     text.align, e.pixel_scale.y);
    if (glyphs.empty()) return UiRect{e.rect.center(), e.rect.center()};
    UiRect box{Vec2(1e9f), Vec2(-1e9f)};
    for (const PlacedGlyph& g : glyphs) {
        const float wide = font().advance(g.c, g.bold) * g.pixel_height;
        const float above = font().ascent() * g.pixel_height;
        const float below = (font().line_height() - font().ascent()) * g.pixel_height;
        box.min = glm::min(box.min, Vec2(g.pen.x, g.pen.y - above));
        box.max = glm::max(box.max, Vec2(g.pen.x + wide, g.pen.y + below));
    }
    return box;
}

bool is_control(GameObject& o) {
    return o.button() || o.slider() || o.scrollbar();
}

bool inside(const UiRect& inner, const UiRect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}

// What of a widget the player sees: a text's letters, a control's rect.
UiRect drawn(const UiElement& e) {
    return is_control(*e.object) ? e.rect : letters_of(e);
}

// Whether two widgets may share room: a control with what lies below it, or a text drawn
// wholly on a control (the face of a level's slide carries its name).
bool may_share(const UiElement& a, const UiElement& b) {
    if (is_below(*a.object, *b.object) || is_below(*b.object, *a.object)) return true;
    const auto on = [](const UiElement& text, const UiElement& control) {
        return !is_control(*text.object) && is_control(*control.object) &&
               inside(drawn(text), control.rect);
    };
    return on(a, b) || on(b, a);
}

std::string path_of(const GameObject& o) {
    return o.parent() ? path_of(*o.parent()) + "/" + o.name() : o.name();
}

std::string describe(const UiElement& e) {
    const auto at = [](Vec2 p) {
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    };
    return path_of(*e.object) + " [" + at(e.rect.min) + " - " + at(e.rect.max) + "]";
}

// Every screen laid out for phones and tablets: what the player reads or touches lies inside
// the window, no two of those overlap (a label on its own button aside), and every text is at
// least the smallest size phone screens use at the device's density.
TEST(ScreenLayout, EveryScreenFitsPhonesAndTabletsApartAndLegible) {
    const std::string play = "Canvas/PlayButton";
    const std::vector<Screen> screens = {
        {"splash and consent", "Splash_Scene", {}, {}, {}},
        {"main menu", "MainMenu_Scene", {}, {}, {"UI/DailyReward"}},
        {"daily reward", "MainMenu_Scene", {}, {"UI/DailyReward"}, {}},
        {"settings", "MainMenu_Scene", {}, {"UI/Settings"}, {"UI/DailyReward"}},
        {"controls page", "MainMenu_Scene", {}, {"UI/Controls"}, {"UI/DailyReward"}},
        {"exit dialog", "MainMenu_Scene", {}, {"UI/ExitDialog"}, {"UI/DailyReward"}},
        {"shop, owned weapon", "WeaponShop_Scene", {}, {}, {}},
        {"shop, weapon for sale", "WeaponShop_Scene", {"UI/Right"}, {}, {}},
        {"mode selection", "LevelSelection_Scene", {}, {}, {}},
        {"mode 1 levels", "LevelSelection_Scene", {"UI/Content/Modes/Mode1"}, {}, {}},
        {"mode 2 levels", "LevelSelection_Scene", {"UI/Content/Modes/Mode2"}, {}, {}},
        {"loading", "LevelSelection_Scene", {}, {"UI/Loading"}, {}},
        {"level intro", "Vandor_Scene", {}, {"Canvas/PlayButton"}, {}},
        {"level HUD", "Vandor_Scene", {play}, {}, {}},
        {"pause", "Vandor_Scene", {}, {"Canvas/Dialogs/Paused"}, {}},
        {"success", "Vandor_Scene", {}, {"Canvas/Dialogs/Success"}, {}},
        {"failure", "Vandor_Scene", {}, {"Canvas/Dialogs/Failed"}, {}},
        {"time up", "Vandor_Scene", {play}, {"Canvas/TimeUp"}, {}},
        {"results", "Vandor_Scene", {}, {"Canvas/Dialogs/Figures"}, {}},
    };
    ShippedScreens shipped;
    for (const Device& device : kDevices) {
        const Vec2 window = device.window;
        for (const Screen& screen : screens) {
            SCOPED_TRACE(std::string(screen.name) + " at " +
                         std::to_string(static_cast<int>(window.x)) + "x" +
                         std::to_string(static_cast<int>(window.y)));
            const UiLayout layout =
                shipped.shown(screen.scene, screen.taps, screen.shown, screen.hidden, window);
            const std::vector<const UiElement*> widgets = visible_widgets(layout, window);
            EXPECT_FALSE(widgets.empty());
            const UiRect whole{Vec2(-0.5f), window + Vec2(0.5f)};
            for (std::size_t a = 0; a < widgets.size(); ++a) {
                const UiElement& e = *widgets[a];
                if (!in_scrolled_strip(*e.object)) {
                    const UiRect seen = drawn(e);
                    EXPECT_TRUE(whole.contains(seen.min) && whole.contains(seen.max))
                        << describe(e) << " is cut off";
                }
                // At the size the screen lays it out: scales that animate (a pulse, the level
                // strip's smaller neighbours of the centred slide) come and go.
                if (const UiText* text = e.object->text(); text && !text->text.empty()) {
                    const float millimetres = text->font_size * layout.overlay_frame().scale /
                                              device.dots_per_inch * 25.4f;
                    EXPECT_GE(millimetres, kSmallestTextMillimetres)
                        << describe(e) << " is too small to read: " << millimetres << " mm";
                }
                for (std::size_t b = a + 1; b < widgets.size(); ++b) {
                    const UiElement& f = *widgets[b];
                    if (may_share(e, f)) continue;
                    EXPECT_FALSE(drawn(e).overlaps(drawn(f)))
                        << describe(e) << " overlaps " << describe(f);
                }
            }
        }
    }
}

}  // namespace
}  // namespace vandor
