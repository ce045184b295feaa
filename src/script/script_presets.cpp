/*
 * Replays queued static values inside a game start. One launch hook, added on the first start,
 * finds the queue through g_starting, which is set only while the `start` callback runs, so other
 * launches write nothing.
 */
#include "script/script_presets.hpp"

#include "platform/engine.hpp"
#include "platform/reflection.hpp"

namespace vandor {

namespace {

// The presets of the start in progress; launch hooks are process-wide and never removed.
StaticPresets* g_starting = nullptr;

}  // namespace

void StaticPresets::add(const FieldInfo& field, double value) {
    // Keeps the address, so the FieldInfo must live until the next start. A field added twice is
    // written twice, in order, and the later value stays.
    values_.emplace_back(&field, value);
}

bool StaticPresets::start_with(const std::function<bool()>& start) {
    static const bool hooked = [] {
        Engine::add_launch_hook([](Engine&) {
            if (!g_starting) return;
            for (const auto& [field, value] : g_starting->values_) field->write(nullptr, value);
        });
        return true;
    }();
    (void)hooked;
    // Clearing in a destructor resets the pointer even when `start` throws.
    struct Starting {
        explicit Starting(StaticPresets* presets) { g_starting = presets; }
        ~Starting() { g_starting = nullptr; }
    } starting(this);
    const bool started = start();
    values_.clear();
    return started;
}

}  // namespace vandor
