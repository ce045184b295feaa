/*
 * Keeps a fixed pool of arcs, each holding the world point a shot came from rather than an angle,
 * so every paint works out the bearing afresh from the live player's view. awake builds the dots
 * hidden, show picks an arc and fills it, and update fades and repaints it until its strength is
 * 0. The newest_ queries read the same arcs, ranked by the hit count stamped on each.
 */
#include "fps-kit/damage_arcs.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "fps-kit/player_controller.hpp"
#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor {

namespace {

// A hit this close to an arc's bearing is the same shooter again, or one beside it.
constexpr float kSameArcDegrees = 25.0f;

}  // namespace

const char* damage_side_name(DamageSide side) {
    switch (side) {
        case DamageSide::Ahead:
            return "ahead";
        case DamageSide::Right:
            return "right";
        case DamageSide::Behind:
            return "behind";
        case DamageSide::Left:
            return "left";
    }
    return "ahead";
}

float DamageArcs::bearing(const Vec3& eye, const Vec3& view_direction, const Vec3& point) {
    Vec3 forward(view_direction.x, 0.0f, view_direction.z);
    // A view straight up or down has no heading on the ground, so +Z stands in rather than
    // normalizing a zero vector.
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : Vec3(0.0f, 0.0f, 1.0f);
    // Forward turned a quarter clockwise seen from above: for forward +Z this is +X, so a point
    // towards +X comes out at 90 degrees.
    const Vec3 right(forward.z, 0.0f, -forward.x);
    const Vec3 to_point(point.x - eye.x, 0.0f, point.z - eye.z);
    if (glm::length(to_point) < 1e-4f) return 0.0f;
    return glm::degrees(std::atan2(glm::dot(to_point, right), glm::dot(to_point, forward)));
}

DamageSide DamageArcs::side_of(float bearing_degrees) {
    // Wraps the angle first, so 350 becomes -10 and counts as Ahead. Exactly 45 is still Ahead and
    // exactly 135 already Behind.
    const float b = std::remainder(bearing_degrees, 360.0f);
    if (std::abs(b) <= 45.0f) return DamageSide::Ahead;
    if (std::abs(b) >= 135.0f) return DamageSide::Behind;
    return b > 0.0f ? DamageSide::Right : DamageSide::Left;
}

void DamageArcs::awake() {
    make_dots();
}

void DamageArcs::make_dots() {
    for (std::size_t a = 0; a < kMaxArcs; ++a) {
        for (int d = 0; d < kDotsPerArc; ++d) {
            GameObject& dot = engine().create_object(
                "Arc" + std::to_string(a) + "Dot" + std::to_string(d), &game_object());
            RectTransform& rect = dot.add_rect();
            rect.size = Vec2(dot_size);
            UiImage& image = dot.add_image();
            image.sprite = "circle";
            image.color = color;
            // Hidden until paint finds its arc has strength.
            dot.set_active(false);
            arcs_[a].dots[static_cast<std::size_t>(d)] = &dot;
        }
    }
}

std::optional<float> DamageArcs::bearing_from_view(const Vec3& point) const {
    const PlayerController* player = PlayerController::live(engine());
    if (!player) return std::nullopt;
    return bearing(player->eye_position(), player->view_direction(), point);
}

void DamageArcs::show(const Vec3& from) {
    const std::optional<float> at = bearing_from_view(from);
    Arc* chosen = nullptr;
    for (Arc& arc : arcs_) {
        if (arc.strength <= 0.0f) continue;
        const std::optional<float> other = bearing_from_view(arc.from);
        // Compares bearings as they are now, so two shooters in line share an arc whatever their
        // distance. The remainder handles the seam behind the player: 170 and -170 are 20 degrees
        // apart, hence the same arc.
        if (at && other && std::abs(std::remainder(*at - *other, 360.0f)) < kSameArcDegrees)
            chosen = &arc;
    }
    // Faded arcs have strength 0, so the minimum picks a free one while there is one, and
    // otherwise the faintest. Without a player no bearing matches, and the hit still takes an arc
    // this way.
    if (!chosen)
        chosen = &*std::min_element(arcs_.begin(), arcs_.end(), [](const Arc& a, const Arc& b) {
            return a.strength < b.strength;
        });
    chosen->from = from;
    chosen->strength = 1.0f;
    // A renewed arc gets a new number too, so it becomes the newest again.
    chosen->order = ++hits_;
    paint(*chosen);
}

std::optional<float> DamageArcs::newest_bearing() const {
    const Arc* newest = nullptr;
    for (const Arc& arc : arcs_)
        if (arc.strength > 0.0f && (!newest || arc.order > newest->order)) newest = &arc;
    if (!newest) return std::nullopt;
    return bearing_from_view(newest->from);
}

std::optional<DamageSide> DamageArcs::newest_side() const {
    const std::optional<float> at = newest_bearing();
    if (!at) return std::nullopt;
    return side_of(*at);
}

void DamageArcs::update() {
    const auto step = static_cast<float>(engine().clock().unscaled_delta_time());
    for (Arc& arc : arcs_) {
        if (arc.strength <= 0.0f) continue;
        // With 1.5 seconds, a step of 0.15 takes off 0.1. The clamp to exactly 0 marks the arc
        // free, and the paint that follows hides its dots; later frames skip it.
        arc.strength = seconds > 0.0f ? std::max(0.0f, arc.strength - step / seconds) : 0.0f;
        paint(arc);
    }
}

// The dots sit along the ring across the arc's width, the middle ones larger, so the arc reads
// as a crescent aimed at the shooter.
void DamageArcs::paint(Arc& arc) {
    const std::optional<float> at = bearing_from_view(arc.from);
    // Without a live player the dots hide, but the arc goes on fading.
    const bool shown = arc.strength > 0.0f && at;
    for (int d = 0; d < kDotsPerArc; ++d) {
        GameObject* dot = arc.dots[static_cast<std::size_t>(d)];
        if (!dot) continue;
        if (dot->active_self() != shown) dot->set_active(shown);
        if (!shown) continue;
        // Runs from -0.5 to 0.5 across the arc: with 9 dots and 50 degrees, the first sits 25
        // degrees before the bearing, the fifth on it. The outermost dots shrink to 0.6 of
        // dot_size.
        const float along =
            kDotsPerArc > 1 ? static_cast<float>(d) / (kDotsPerArc - 1) - 0.5f : 0.0f;
        const float angle = glm::radians(*at + along * arc_degrees);
        RectTransform& rect = *dot->rect();
        // Sine for x and cosine for y put bearing 0 at the top and 90 at the right.
        rect.position = Vec2(std::sin(angle), std::cos(angle)) * radius;
        rect.size = Vec2(dot_size * (1.0f - 0.8f * std::abs(along)));
        Color c = color;
        c.a *= arc.strength;
        dot->image()->color = c;
    }
}

void register_damage_arcs() {
    TypeRegistry::global()
        .component<DamageArcs>("DamageArcs")
        .field("seconds", &DamageArcs::seconds)
        .field("radius", &DamageArcs::radius)
        .field("arc_degrees", &DamageArcs::arc_degrees)
        .field("dot_size", &DamageArcs::dot_size)
        .field("color", &DamageArcs::color);
}

}  // namespace vandor
