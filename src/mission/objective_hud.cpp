/*
 * Shows the player where to go and whom to fight: an objective line, a timed banner, diamond
 * markers and a compass strip. build creates the labels and must come first, since refresh does
 * nothing until the engine is set. Each refresh reads the objective, notes newly seen enemies,
 * measures the other read-outs, places the markers and paints the compass last, because it points
 * at what was marked this frame. Results collect in view_, which outside readers get through
 * hud_view.
 */
#include "mission/objective_hud.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "fps-kit/enemy_damage.hpp"
#include "fps-kit/enemy_senses.hpp"
#include "fps-kit/hit_zone_search.hpp"
#include "fps-kit/player_controller.hpp"
#include "mission/levels_handler.hpp"
#include "mission/objective_trigger.hpp"
#include "platform/desktop_settings.hpp"
#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/canvas.hpp"
#include "platform/ui_layout.hpp"

namespace vandor {

namespace {

constexpr const char* kDiamond = "\xE2\x97\x86";      // a black diamond
constexpr const char* kCompassTick = "\xE2\x96\xBC";  // a down-pointing triangle
// Arrows by direction, counter-clockwise from the right, every 45 degrees.
constexpr const char* kArrows[8] = {"\xE2\x86\x92", "\xE2\x86\x97", "\xE2\x86\x91", "\xE2\x86\x96",
                                    "\xE2\x86\x90", "\xE2\x86\x99", "\xE2\x86\x93", "\xE2\x86\x98"};
// Canvas units kept between the middle of a marker held at the edge and the edge itself: room
// for its distance line beside it.
constexpr float kEdgeMargin = 56.0f;
// Line-of-sight tests per frame, shared round the enemies not yet seen.
constexpr std::size_t kSightTestsPerFrame = 6;
constexpr float kCompassStepDegrees = 15.0f;
// How high over its zone the objective's marker floats, and an enemy's over its head.
constexpr float kMarkerHeight = 2.0f;
constexpr float kEnemyMarkerHeight = 0.6f;
constexpr Color kObjectiveColor{1.0f, 0.82f, 0.25f, 1.0f};
constexpr Color kEnemyColor{1.0f, 0.3f, 0.22f, 1.0f};
constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.6f};

// Where a world point appears through a camera: in view-plane units (-1..1 across the screen
// when it is in view), and whether it lies in front of the camera.
struct Projected {
    Vec2 at{0.0f};
    bool in_front = false;
    Vec3 local{0.0f};  // the point in the camera's own axes
};

// Rotates the offset from the eye into camera axes, where z is depth, then divides by the half
// extent of the view at that depth. With a 90 degree field of view and aspect 2, a point 10 ahead,
// 5 right and 5 up lands at (0.25, 0.5).
Projected project(const Camera& camera, float fov_setting, float aspect, const Vec3& point) {
    const Transform& eye = camera.transform();
    const Vec3 local = glm::inverse(eye.rotation()) * (point - eye.position());
    // The clamp keeps the tangent above zero for the division and away from its blow-up at a half
    // angle of 90 degrees.
    const float tan_half =
        std::tan(glm::radians(std::clamp(camera.vertical_fov(fov_setting), 1.0f, 179.0f)) * 0.5f);
    Projected p;
    p.local = local;
    p.in_front = local.z > 1e-3f;
    // Avoids dividing by zero or a negative depth. For a point behind, `at` is then no real
    // position, so users test in_front first and work from `local`.
    const float depth = p.in_front ? local.z : 1e-3f;
    p.at = Vec2(local.x / (depth * tan_half * aspect), local.y / (depth * tan_half));
    return p;
}

bool on_screen(const Projected& p) {
    return p.in_front && std::abs(p.at.x) <= 1.0f && std::abs(p.at.y) <= 1.0f;
}

// Where a point off screen is held, inside `edge` (-1..1 across the screen): one in front at the
// edge on the line from the middle towards it; one behind at the left or right edge, the way the
// player would turn to it, as high as it stands above or below the eye.
Vec2 held_at(const Projected& p, Vec2 edge, float vertical_fov) {
    if (p.in_front) {
        // Scales by whichever axis meets its edge first: (2, 1) with edge (0.9, 0.8) has factors
        // 0.45 and 0.8, giving (0.9, 0.45). The 1e9 takes an axis near zero out of the choice.
        Vec2 at = p.at;
        return at * std::min(std::abs(at.x) > 1e-6f ? edge.x / std::abs(at.x) : 1e9f,
                             std::abs(at.y) > 1e-6f ? edge.y / std::abs(at.y) : 1e9f);
    }
    // The horizontal distance ignores front and back, so the arctangent is the plain elevation: 15
    // degrees up with a 60 degree view gives 0.5.
    const float across = std::hypot(p.local.x, p.local.z);
    const float up = std::atan2(p.local.y, across) / glm::radians(vertical_fov * 0.5f);
    // A point straight behind, with x at 0, goes to the right edge.
    return Vec2(p.local.x < 0.0f ? -edge.x : edge.x, std::clamp(up, -edge.y, edge.y));
}

// Whether an object shows anything a marker could cover: an image, or a text with words.
bool draws_something(GameObject& o) {
    if (!o.active_in_hierarchy()) return false;
    if (o.image()) return true;
    const UiText* text = o.text();
    return text && !text->text.empty();
}

// The point an enemy is seen at and marked over: its head, or a body's height over its feet.
Vec3 sighting_point(EnemyDamage& enemy) {
    if (HitZone* head = find_hit_zone(enemy, HitZoneKind::Head))
        return hit_zone_centre(head->game_object());
    return enemy.transform().position() + Vec3(0.0f, 1.5f, 0.0f);
}

GameObject& add_label(GameObject& parent, const std::string& name, Vec2 size, Vec2 position,
                      float font_size, Color color, std::string shown = {}) {
    GameObject& o = parent.engine().create_object(name, &parent);
    RectTransform& rect = o.add_rect();
    rect.size = size;
    rect.position = position;
    UiText& text = o.add_text();
    text.font_size = font_size;
    text.color = color;
    text.text = std::move(shown);
    return o;
}

// Can be called every frame: set_active runs just on a change, and a null object, such as a marker
// that was not built, is ignored.
void set_shown(GameObject* o, bool shown) {
    if (o && o->active_self() != shown) o->set_active(shown);
}

}  // namespace

// The sequencer is a static shared by all engines, so one belonging to another engine, or a
// disabled one, yields an empty view rather than foreign data.
HudView hud_view(const Engine& engine) {
    const LevelsHandler* sequencer = LevelsHandler::instance.get();
    if (!sequencer || &sequencer->engine() != &engine || !sequencer->is_active_and_enabled())
        return {};
    return sequencer->hud().view();
}

// The objective line stands for the whole display: while its object is hidden, readers get an
// empty view although view_ keeps its contents.
HudView ObjectiveHud::view() const {
    const GameObject* shown = parts_.line.game_object();
    return shown && shown->active_in_hierarchy() ? view_ : HudView{};
}

float ObjectiveHud::fov_setting() const {
    return static_cast<float>(DesktopSettings(engine_->prefs()).get(DesktopSetting::FieldOfView));
}

// A kill objective with 5 targets and 2 killed reads "Text 2 / 5". The clamp stops a surplus kill
// from showing 6 / 5, and a single target gets no count.
std::string ObjectiveHud::objective_line(const Objective& objective, int killed) {
    const auto count = static_cast<int>(objective.AssociatedObjects.size());
    if (objective.Text.empty() || objective.type != ObjectiveTypes::Kill || count < 2)
        return objective.Text;
    return objective.Text + " " + std::to_string(std::clamp(killed, 0, count)) + " / " +
           std::to_string(count);
}

// Gives a compass bearing from 0 up to 360, so a yaw of -90 becomes 270. A direction straight up
// or down has no bearing and counts as 0.
float ObjectiveHud::heading(const Vec3& direction) {
    if (std::abs(direction.x) < 1e-6f && std::abs(direction.z) < 1e-6f) return 0.0f;
    const float degrees = yaw_degrees(direction);
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

// A missing marker layer or compass strip leaves that part unbuilt, which the drawing methods
// below allow for. The banner stays hidden until an objective with text arrives.
void ObjectiveHud::build(Engine& engine, const Parts& parts) {
    engine_ = &engine;
    parts_ = parts;
    make_markers();
    make_compass();
    if (GameObject* o = parts_.banner.game_object()) o->set_active(false);
}

void ObjectiveHud::make_markers() {
    GameObject* layer = parts_.markers.get();
    if (!layer) return;
    const auto make = [&](const std::string& name, bool large, Color color) {
        Marker m;
        m.root = &engine_->create_object(name, layer);
        RectTransform& rect = m.root->add_rect();
        rect.size = Vec2(large ? 40.0f : 30.0f);
        // Dark copies under the diamond and the distance keep them readable on any wall or sky.
        const float diamond = large ? 30.0f : 24.0f;
        add_label(*m.root, "DiamondShadow", rect.size, Vec2(0.0f), diamond * 1.35f, kShadow,
                  kDiamond);
        add_label(*m.root, "Diamond", rect.size, Vec2(0.0f), diamond, color, kDiamond);
        const Vec2 below(0.0f, large ? -28.0f : -23.0f);
        const float figures = large ? 18.0f : 15.0f;
        m.distance_shadow = &add_label(*m.root, "DistanceShadow", Vec2(100.0f, 22.0f),
                                       below + Vec2(1.5f, -1.5f), figures, kShadow);
        m.distance = &add_label(*m.root, "Distance", Vec2(100.0f, 22.0f), below, figures,
                                Color{1.0f, 1.0f, 1.0f, 0.95f});
        m.arrow =
            &add_label(*m.root, "Arrow", Vec2(30.0f), Vec2(0.0f), large ? 26.0f : 20.0f, color);
        // Hidden until place_marker has given it a position and a distance.
        m.root->set_active(false);
        return m;
    };
    objective_marker_ = make("Objective", true, kObjectiveColor);
    for (std::size_t i = 0; i < kEnemyMarkers; ++i)
        enemy_markers_[i] = make("Enemy" + std::to_string(i), false, kEnemyColor);
}

void ObjectiveHud::make_compass() {
    GameObject* strip = parts_.compass.get();
    if (!strip) return;
    // Steps of 15 make 24 marks, from 0 to 345. These are whole numbers a float holds exactly, so
    // the integer tests below are reliable.
    for (float bearing = 0.0f; bearing < 360.0f; bearing += kCompassStepDegrees) {
        const int at = static_cast<int>(bearing);
        const bool cardinal = at % 90 == 0;
        static constexpr const char* kLetters[4] = {"N", "E", "S", "W"};
        // Quarter turns carry letters, so 270 takes index 3, "W"; eighths get a larger bar than
        // the rest. The x position is left to paint_compass.
        GameObject& mark = add_label(*strip, "Mark" + std::to_string(at), Vec2(30.0f, 28.0f),
                                     Vec2(0.0f), cardinal ? 22.0f : (at % 45 == 0 ? 16.0f : 11.0f),
                                     cardinal ? Color{1, 1, 1, 1} : Color{0.8f, 0.84f, 0.9f, 0.8f},
                                     cardinal ? kLetters[at / 90] : "|");
        compass_marks_.push_back({&mark, bearing});
    }
    compass_objective_tick_ = &add_label(*strip, "ObjectiveTick", Vec2(24.0f, 18.0f),
                                         Vec2(0.0f, 9.0f), 12.0f, kObjectiveColor, kCompassTick);
}

void ObjectiveHud::refresh(const Objective* current, int killed) {
    if (!engine_) return;
    // Read before the camera check, so the objective line stays current even in a frame that has
    // no camera.
    read_objective(current, killed);
    const PlayerController* player = PlayerController::live(*engine_);
    const Camera* camera = active_camera(*engine_);
    if (!camera) return hide_markers();
    // Done before the enemy list is built, so an enemy spotted now is marked in this same frame.
    if (player) remember_seen_enemies(*player, *camera);
    // Distances are measured from the player's eye even when another camera is active, and from
    // the camera when there is no live player.
    const Vec3 eye = player ? player->eye_position() : camera->transform().position();

    if (banner_left_ > 0.0f) {
        banner_left_ -= static_cast<float>(engine_->clock().delta_time());
        if (banner_left_ <= 0.0f) set_shown(parts_.banner.game_object(), false);
    }

    // Must precede placing: markers held at the edge are moved clear of the areas found here.
    find_read_outs(canvas_units());
    if (view_.marker)
        place_marker(objective_marker_, *view_.marker + Vec3(0.0f, kMarkerHeight, 0.0f), *camera,
                     eye);
    else
        set_shown(objective_marker_.root, false);

    // Rebuilt each frame. Without a kill objective it stays empty, and the loop below then hides
    // every enemy marker.
    view_.marked_enemies.clear();
    if (kill_objective_) {
        std::vector<std::pair<float, EnemyDamage*>> marked;
        for (EnemyDamage* enemy : EnemyDamage::live_enemies(*engine_))
            if (enemy->announced || seen_.count(enemy->game_object().id()))
                marked.emplace_back(glm::length(enemy->transform().position() - eye), enemy);
        // Compares distance alone, nearest first, so the cut below drops the farthest. The compass
        // relies on the front entry being the nearest.
        std::sort(marked.begin(), marked.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        if (marked.size() > kEnemyMarkers) marked.resize(kEnemyMarkers);
        for (const auto& [distance, enemy] : marked)
            view_.marked_enemies.push_back(&enemy->game_object());
    }
    // Markers belong to a rank, not to an enemy: two enemies swapping order of distance swap
    // markers.
    for (std::size_t i = 0; i < kEnemyMarkers; ++i) {
        if (i >= view_.marked_enemies.size()) {
            set_shown(enemy_markers_[i].root, false);
            continue;
        }
        // Not null, because the list was filled from EnemyDamage components a moment ago.
        auto* enemy = view_.marked_enemies[i]->get_component<EnemyDamage>();
        place_marker(enemy_markers_[i],
                     sighting_point(*enemy) + Vec3(0.0f, kEnemyMarkerHeight, 0.0f), *camera, eye);
    }
    paint_compass(*camera);
}

void ObjectiveHud::read_objective(const Objective* current, int killed) {
    kill_objective_ = current && current->type == ObjectiveTypes::Kill;
    // Set again below if the zone still deserves a marker, so a reached or deactivated zone loses
    // it at once.
    view_.marker.reset();
    if (!current) {
        view_.objective_line.clear();
        // Forgetting the text lets the same objective show its banner again after a gap without
        // one.
        objective_text_.clear();
        if (UiText* text = parts_.line.get()) text->text.clear();
        return;
    }
    view_.objective_line = objective_line(*current, killed);
    if (UiText* text = parts_.line.get()) text->text = view_.objective_line;
    // Compares the plain text, not the line with its count, so a kill does not bring the banner
    // back.
    if (current->Text != objective_text_) {
        objective_text_ = current->Text;
        if (!objective_text_.empty()) show_banner_for(objective_text_);
    }
    if (GameObject* zone = current->Marker.get(); zone && zone->active_in_hierarchy()) {
        const auto* trigger = zone->get_component<ObjectiveTrigger>();
        // A zone without a trigger cannot be reached and stays marked for as long as it is active.
        if (!trigger || !trigger->reached()) view_.marker = zone->transform().position();
    }
}

// A text arriving while another is up replaces it and starts the full time again.
void ObjectiveHud::show_banner_for(const std::string& text) {
    UiText* shown = parts_.banner.get();
    if (!shown) return;
    shown->text = text;
    set_shown(parts_.banner.game_object(), true);
    banner_left_ = kBannerSeconds;
}

void ObjectiveHud::remember_seen_enemies(const PlayerController& player, const Camera& camera) {
    // Only the player's own eyes see: not an intro, story or kill camera.
    const GameObject* eye_object = player.eye.get();
    if (!eye_object || eye_object->get_component<Camera>() != &camera) return;
    const float fov = fov_setting();
    const float aspect = engine_->device().screen_aspect();
    const Vec3 eye = player.eye_position();
    std::vector<EnemyDamage*> unseen;
    // Announced enemies are marked anyway, and ids in seen_ stay marked after they go out of
    // sight, so neither needs a test.
    for (EnemyDamage* enemy : EnemyDamage::live_enemies(*engine_))
        if (!enemy->announced && !seen_.count(enemy->game_object().id())) unseen.push_back(enemy);
    if (unseen.empty()) return;
    std::size_t tests = 0;
    // Starts where the last frame left off and wraps round. Range and screen checks come first and
    // do not use up the budget, which is for the line tests alone.
    for (std::size_t k = 0; k < unseen.size() && tests < kSightTestsPerFrame; ++k) {
        EnemyDamage& enemy = *unseen[(next_to_look_at_ + k) % unseen.size()];
        const Vec3 point = sighting_point(enemy);
        if (glm::length(point - eye) > kSightRange) continue;
        if (!on_screen(project(camera, fov, aspect, point))) continue;
        ++tests;
        if (enemy_senses::clear_line(engine_->physics(), player.game_object(), eye, point,
                                     enemy.game_object()))
            seen_.insert(enemy.game_object().id());
    }
    // With 10 unseen, a start at 4 and six tests, the next frame starts at 0. A frame without
    // tests leaves the start where it was.
    next_to_look_at_ = (next_to_look_at_ + tests) % std::max<std::size_t>(unseen.size(), 1);
}

void ObjectiveHud::place_marker(Marker& marker, const Vec3& point, const Camera& camera,
                                const Vec3& eye) {
    if (!marker.root) return;
    const float fov = fov_setting();
    const float aspect = engine_->device().screen_aspect();
    const Projected p = project(camera, fov, aspect, point);
    const Vec2 units = canvas_units();
    // The view spans 2 units, hence the doubled margin: on a canvas 1600 wide, 1 - 112 / 1600
    // gives 0.93.
    const Vec2 edge(1.0f - 2.0f * kEdgeMargin / units.x, 1.0f - 2.0f * kEdgeMargin / units.y);
    Vec2 at = p.at;
    // A point still on screen but within the margin is held too, so its distance line is not cut
    // off.
    const bool held = !p.in_front || std::abs(at.x) > edge.x || std::abs(at.y) > edge.y;
    // Has to happen before clear_of_read_outs, which measures the marker by its active children.
    set_shown(marker.arrow, held);
    if (held) {
        at = held_at(p, edge, camera.vertical_fov(fov));
        // Measured in canvas units, since equal view-plane steps are longer across than up on a
        // wide screen and would tilt the arrow.
        const float angle = std::atan2(at.y * units.y, at.x * units.x);
        const int octant = static_cast<int>(std::lround(angle / glm::radians(45.0f)));
        // The double remainder brings negative octants into range: -90 degrees gives -2, which
        // becomes 6, the down arrow.
        marker.arrow->text()->text = kArrows[((octant % 8) + 8) % 8];
        marker.arrow->rect()->position = Vec2(std::cos(angle), std::sin(angle)) * 26.0f;
        // Held markers alone are moved aside; one that sits over its target stays there.
        at = clear_of_read_outs(at, units, marker);
    }
    RectTransform& rect = *marker.root->rect();
    // Both anchors share one point, mapped from -1..1 to 0..1, so the marker keeps its size and
    // just moves.
    rect.anchor_min = rect.anchor_max = (at + Vec2(1.0f)) * 0.5f;
    marker.distance->text()->text = std::to_string(std::lround(glm::length(point - eye))) + " m";
    marker.distance_shadow->text()->text = marker.distance->text()->text;
    set_shown(marker.root, true);
}

// Built from the reference height and the aspect, so the result depends on the screen's shape and
// not on its pixel count.
Vec2 ObjectiveHud::canvas_units() const {
    const float aspect = engine_->device().screen_aspect();
    return CanvasFrame::fit(Vec2(CanvasFrame::kReference.y * aspect, CanvasFrame::kReference.y))
        .size_in_units();
}

void ObjectiveHud::find_read_outs(Vec2 canvas_units) {
    read_outs_.clear();
    std::vector<GameObject*> shown = {parts_.line.game_object(), parts_.compass.get()};
    for (const ObjectRef& part : parts_.keep_clear) shown.push_back(part.get());
    std::vector<GameObject*> chain;
    for (GameObject* part : shown) {
        // A part that is hidden or blank takes no room and blocks no marker.
        if (!part || !draws_something(*part)) continue;
        // Laid out from the canvas down, as the layout does, unscaled.
        chain.clear();
        for (GameObject* o = part; o && !o->get_component<Canvas>(); o = o->parent())
            chain.push_back(o);
        // Begins as the whole canvas and is narrowed by each ancestor in turn; an object without a
        // rect passes its parent's area on unchanged.
        Area area{Vec2(0.0f), canvas_units};
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            if (const RectTransform* rect = (*it)->rect()) {
                const RectPlacement placed = place_rect(*rect, area.min, area.max);
                area = {placed.min, placed.max};
            }
        read_outs_.push_back(area);
    }
}

Vec2 ObjectiveHud::clear_of_read_outs(Vec2 at, Vec2 canvas_units, const Marker& marker) const {
    // The marker's extent round its centre: each shown part (diamond, distance, arrow).
    const Vec2 half = marker.root->rect()->size * 0.5f;
    // Starts at the centre, so the minimum stays at or below zero and the maximum at or above it,
    // even if no part is shown.
    Area extent{Vec2(0.0f), Vec2(0.0f)};
    for (GameObject* part : marker.root->children())
        if (part->active_self() && part->rect()) {
            const RectPlacement placed = place_rect(*part->rect(), -half, half);
            extent.min = glm::min(extent.min, placed.min);
            extent.max = glm::max(extent.max, placed.max);
        }
    constexpr float kGap = 4.0f;
    Vec2 centre = (at + Vec2(1.0f)) * 0.5f * canvas_units;
    // Decided once, before any move: a marker in the upper half goes down and one in the lower
    // half goes up, so it cannot bounce between two read-outs.
    const bool upper = centre.y > canvas_units.y * 0.5f;
    // Each move takes it past one read-out; read-outs stacked down an edge take one each.
    for (std::size_t pass = 0; pass <= read_outs_.size(); ++pass) {
        const Area* covered = nullptr;
        // Strict comparisons, so areas that merely touch do not count as covered. If several
        // overlap, the last is handled in this pass.
        for (const Area& area : read_outs_)
            if (centre.x + extent.min.x < area.max.x && area.min.x < centre.x + extent.max.x &&
                centre.y + extent.min.y < area.max.y && area.min.y < centre.y + extent.max.y)
                covered = &area;
        if (!covered) break;
        // In the upper half, a read-out starting at 900 and a marker reaching 15 above its centre
        // put the centre at 900 - 15 - 4 = 881.
        centre.y =
            upper ? covered->min.y - extent.max.y - kGap : covered->max.y - extent.min.y + kGap;
    }
    return centre / canvas_units * 2.0f - Vec2(1.0f);
}

void ObjectiveHud::paint_compass(const Camera& camera) {
    GameObject* strip = parts_.compass.get();
    // Also covers the marks and the tick, which exist only if there was a strip at build time.
    if (!strip || !strip->rect()) return;
    const float half_width = strip->rect()->size.x * 0.5f;
    const float half_span = kCompassDegrees * 0.5f;
    const float facing = heading(camera.transform().forward());
    // Takes the short way round, from -180 to 180: bearing 350 while facing 10 gives -20, so marks
    // pass north without a jump.
    const auto offset_of = [&](float bearing) { return std::remainder(bearing - facing, 360.0f); };
    for (const CompassMark& mark : compass_marks_) {
        const float offset = offset_of(mark.bearing);
        const bool shown = std::abs(offset) <= half_span;
        set_shown(mark.object, shown);
        // Degrees become strip units from the middle: with a half span of 60 and a half width of
        // 240, an offset of -20 lies at -80.
        if (shown) mark.object->rect()->position.x = offset / half_span * half_width;
    }
    // The objective's zone comes first; without one the tick points at the nearest marked enemy.
    std::optional<Vec3> target = view_.marker;
    if (!target && !view_.marked_enemies.empty())
        target = view_.marked_enemies.front()->transform().position();
    if (target) {
        // An objective behind the strip's span waits at its nearer end.
        const float offset = std::clamp(offset_of(heading(*target - camera.transform().position())),
                                        -half_span, half_span);
        compass_objective_tick_->rect()->position.x = offset / half_span * half_width;
        set_shown(compass_objective_tick_, true);
    } else {
        set_shown(compass_objective_tick_, false);
    }
}

// Clears the marked enemies from the view as well, so readers do not get last frame's list. The
// objective's marker point, read earlier in refresh, is kept.
void ObjectiveHud::hide_markers() {
    set_shown(objective_marker_.root, false);
    for (Marker& m : enemy_markers_) set_shown(m.root, false);
    view_.marked_enemies.clear();
}

}  // namespace vandor
