#include "fps-kit/spread_crosshair.hpp"

#include <algorithm>

#include "fps-kit/shot_spread.hpp"
#include "fps-kit/weapon.hpp"
#include "fps-kit/weapon_switcher.hpp"
#include "platform/desktop_settings.hpp"
#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/render/camera.hpp"

namespace vandor {

namespace {

// The height of the canvas the UI is laid out on.
constexpr float kCanvasHeight = 720.0f;

void place(const ObjectRef& tick, Vec2 at) {
    GameObject* object = tick.get();
    if (RectTransform* rect = object ? object->rect() : nullptr) rect->position = at;
}

}  // namespace

void SpreadCrosshair::late_update() {
    const WeaponSwitcher* hands = WeaponSwitcher::live(engine());
    const Weapon* gun = hands ? hands->drawn() : nullptr;
    const GameObject* eye = engine().find_with_tag("MainCamera");
    const Camera* lens = eye ? eye->get_component<Camera>() : nullptr;
    const float fov_setting =
        static_cast<float>(DesktopSettings(engine().prefs()).get(DesktopSetting::FieldOfView));
    const float spread = gun ? gun->present_spread() : 0.0f;
    const float fov = lens ? lens->vertical_fov(fov_setting) : fov_setting;
    gap_ = std::clamp(crosshair_radius(spread, fov, kCanvasHeight), min_gap,
                      std::max(min_gap, max_gap));
    place(top, Vec2(0.0f, gap_));
    place(bottom, Vec2(0.0f, -gap_));
    place(left, Vec2(-gap_, 0.0f));
    place(right, Vec2(gap_, 0.0f));
}

void register_spread_crosshair() {
    TypeRegistry::global()
        .component<SpreadCrosshair>("SpreadCrosshair")
        .field("top", &SpreadCrosshair::top)
        .field("bottom", &SpreadCrosshair::bottom)
        .field("left", &SpreadCrosshair::left)
        .field("right", &SpreadCrosshair::right)
        .field("min_gap", &SpreadCrosshair::min_gap, {0, 400})
        .field("max_gap", &SpreadCrosshair::max_gap, {0, 400});
}

}  // namespace vandor
