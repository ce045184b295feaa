/*
 * Registers the KeyShortcut component and the names of Key, taken from key_name, with the global
 * TypeRegistry.
 */
#include "platform/key_shortcut.hpp"

#include "platform/reflection_builder.hpp"

namespace vandor {

void register_key_shortcut() {
    // The initialiser of a local static runs once, so repeated calls register nothing twice.
    static const bool once = [] {
        std::vector<std::pair<std::string, Key>> names;
        for (const Key key : all_keys()) names.emplace_back(std::string(key_name(key)), key);
        TypeRegistry::global().enumeration<Key>("Key", std::move(names));
        TypeRegistry::global()
            .component<KeyShortcut>("KeyShortcut")
            .field("key", &KeyShortcut::key);
        return true;
    }();
    (void)once;
}

}  // namespace vandor
