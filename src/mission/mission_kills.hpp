#pragma once

namespace vandor {

// Installs the mission's handling of the kit's kill reports: enemies join and leave the target
// finder, counted kills reach the kill tally, every death the objective sequencer, the frame after
// a ragdoll took over brings the kill camera on the objective's last enemy and, in mode 1, the
// next enemy; a head shot pays its bonus.
void install_mission_kills();

}  // namespace vandor
