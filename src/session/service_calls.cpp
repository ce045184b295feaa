/*
 * Keeps adverts and analytics from interrupting the game: a standard exception from either is
 * reported as a scene problem and the caller carries on.
 */
#include "session/service_calls.hpp"

#include <exception>
#include <string>

#include "platform/component.hpp"
#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/scene_problem.hpp"

namespace vandor {

namespace {

// Exceptions not derived from std::exception still pass through to the caller.
template <class F>
void without_stopping(const Component& caller, const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        report_scene_problem(caller, "", std::string(what) + " failed: " + e.what());
    }
}

}  // namespace

void show_adverts(const Component& caller, AdvertMoment moment) {
    without_stopping(caller, "the advert calls", [&] { show_adverts_for(moment); });
}

void send_milestones(const Component& caller, const std::function<void()>& send) {
    // Unreachable means `send` is not run at all; nothing is kept for later.
    if (caller.engine().device().reachability() == Reachability::NotReachable) return;
    without_stopping(caller, "an analytics event", send);
}

}  // namespace vandor
