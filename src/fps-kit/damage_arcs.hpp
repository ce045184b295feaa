#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace vandor {

// Where a shot came from, seen from the player's view: within 45 degrees of ahead, of right, of
// behind or of left.
enum class DamageSide { Ahead, Right, Behind, Left };
const char* damage_side_name(DamageSide side);

// The arcs round the crosshair that point at whoever hurt the player, so a shooter out of sight
// can be found. Each hit from a known place shows an arc on a ring of `radius` canvas units round
// the object's centre, at the shooter's bearing from the player's view (ahead at the top, behind
// at the bottom, and every bearing in between), turning as the player turns, and fading over
// `seconds` of real time. A hit from near an arc's bearing renews that arc; a further shooter
// takes a free arc, or the faintest. The arcs are dots the component makes as children of its
// object.
class DamageArcs : public Component {
  public:
    static constexpr std::size_t kMaxArcs = 4;
    static constexpr int kDotsPerArc = 9;

    float seconds = 1.5f;
    float radius = 80.0f;
    float arc_degrees = 50.0f;  // the whole width of one arc
    float dot_size = 13.0f;
    Color color{0.95f, 0.12f, 0.08f, 0.9f};

    // A hit from a shot fired at `from` (a point in the world).
    void show(const Vec3& from);
    // Where the newest arc points now, as bearing() gives it; empty when no arc shows.
    std::optional<float> newest_bearing() const;
    // The side the newest arc points to now; empty when no arc shows.
    std::optional<DamageSide> newest_side() const;

    // Degrees clockwise from the view's ahead to `point`, -180..180, on the ground plane.
    static float bearing(const Vec3& eye, const Vec3& view_direction, const Vec3& point);
    static DamageSide side_of(float bearing_degrees);

  protected:
    void awake() override;
    void update() override;

  private:
    struct Arc {
        Vec3 from{0.0f};
        float strength = 0.0f;  // 1 just after the hit, 0 faded
        std::uint64_t order = 0;
        std::array<GameObject*, kDotsPerArc> dots{};
    };
    // The bearing of `point` from the live player's view; empty without a player.
    std::optional<float> bearing_from_view(const Vec3& point) const;
    void make_dots();
    void paint(Arc& arc);

    std::array<Arc, kMaxArcs> arcs_{};
    std::uint64_t hits_ = 0;
};

void register_damage_arcs();

}  // namespace vandor
