#pragma once

#include "platform/scene_check.hpp"

namespace vandor {

// Whether the rules of the sequence let each level reach what its data holds (see LevelReach for
// what counts as live). An objective completed by a scene event needs one it can still use: an
// ObjectiveTrigger zone fires once, and a zone is of use to the objectives from the one that
// brings it; in mode 1 that is every objective, as each ragdoll death restarts the first, in
// mode 2 the Secure and Rescue ones. A scripted beat that advances Progress completes the
// objective it acts at, and a control calling LevelsHandler.Progressed can complete any. The
// first objective that cannot complete is listed (a Secure or Rescue one itself; in mode 1 the
// objective that is never reached after it), then every scripted beat keyed to a Progress past
// it, then a kill target higher than the enemies whose kills count that the reachable objectives,
// spawners and scene can bring.
void check_levels(const CheckedScene& scene);

// Every ObjectiveTrigger, in the scene or in a template, has a trigger Collider on its object, or
// the player could never enter its zone.
void check_zones(const CheckedScene& scene);

}  // namespace vandor
