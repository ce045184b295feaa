/*
 * Converts the gun's spread angle into a distance on a canvas 720 units high and moves the ticks
 * out to it. The view angle comes from the main camera, which is handed the field-of-view setting,
 * or is the bare setting when no such camera is found.
 */
#include "fps-kit/spread_crosshair.hpp"

#include <algorithm>

#include "fps-kit/shot_spread.hpp"
#include "fps-kit/weapon.hpp"
#include "platform/desktop_settings.hpp"
#include "platform/engine.hpp"
#include "platform/render/camera.hpp"

namespace vandor {

namespace {

// The height of the canvas the UI is laid out on.
constexpr float kCanvasHeight = 720.0f;

void place(GameObject& crosshair, const char* tick, Vec2 at) {
    GameObject* object = crosshair.find_child(tick);
    if (RectTransform* rect = object ? object->rect() : nullptr) rect->position = at;
}

}  // namespace

float place_crosshair_ticks(Engine& engine, GameObject& crosshair, const Weapon* gun) {
    const GameObject* eye = engine.find_with_tag("MainCamera");
    const Camera* lens = eye ? eye->get_component<Camera>() : nullptr;
    const float fov_setting =
        static_cast<float>(DesktopSettings(engine.prefs()).get(DesktopSetting::FieldOfView));
    const float fov = lens ? lens->vertical_fov(fov_setting) : fov_setting;
    const float spread = gun ? gun->present_spread() : 0.0f;
    // With no gun the spread is 0 and the gap falls to kMinCrosshairGap. A spread of 2 degrees in
    // a 60 degree view gives 360 * tan(2) / tan(30), about 21.8 units.
    const float gap = std::clamp(crosshair_radius(spread, fov, kCanvasHeight), kMinCrosshairGap,
                                 kMaxCrosshairGap);
    place(crosshair, "Top", Vec2(0.0f, gap));
    place(crosshair, "Bottom", Vec2(0.0f, -gap));
    place(crosshair, "Left", Vec2(-gap, 0.0f));
    place(crosshair, "Right", Vec2(gap, 0.0f));
    return gap;
}

}  // namespace vandor
