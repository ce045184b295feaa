#pragma once

#include <string>
#include <string_view>

namespace vandor {

class Component;
class Engine;
struct AudioClipRef;

// What the menus' buttons do besides their own work.

// True while the device reports any network reachability; calls that need the network are made
// only then.
bool network_reachable(const Engine& engine);

// Plays `clip` once on the audio source of the component's own object; an object without one
// stays silent.
void play_once(const Component& owner, const AudioClipRef& clip);

// The text of a build setting; a missing one is logged with the build file and the key and
// reads "".
std::string build_setting_text(const Engine& engine, std::string_view setting);

// Opens the web address of the build setting `setting` ("privacyPolicyAddress", ...) while the
// network is reachable (a missing setting opens nothing).
void open_build_address(Engine& engine, std::string_view setting);

}  // namespace vandor
