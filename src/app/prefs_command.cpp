/*
 * Lists, reads and changes saved preferences from the command line. run_prefs_command checks the
 * shape of the request, opens the store in the way the verb needs and passes it to list, get or
 * set. The table from known_prefs says which keys the game knows, with their defaults, ranges and
 * bound actions, and it decides what set accepts. Results go to one stream and complaints to the
 * other, and the return value is the exit code.
 */
#include "app/prefs_command.hpp"

#include <algorithm>
#include <map>

#include "game-state/pref_keys.hpp"
#include "platform/desktop_settings.hpp"
#include "platform/prefs.hpp"
#include "script/script_numbers.hpp"

namespace vandor {

namespace {

// The pointer leads into the caller's vector, so it holds only while that vector is unchanged;
// null means the game does not know the key.
const KnownPref* find_known(const std::vector<KnownPref>& known, std::string_view key) {
    const auto found =
        std::find_if(known.begin(), known.end(), [&](const KnownPref& k) { return k.key == key; });
    return found == known.end() ? nullptr : &*found;
}

// A binding's value with the name of its key, when it names one.
std::string binding_text(std::int32_t code) {
    // A stored code may lie outside the key table, for example after a forced set. It is shown as
    // a bare number, since the cast and the name lookup are meant for codes from 0 to kKeyCount -
    // 1.
    if (code < 0 || code >= kKeyCount) return std::to_string(code);
    return std::to_string(code) + " " + std::string(key_name(static_cast<Key>(code)));
}

void list(const Prefs& prefs, const std::vector<KnownPref>& known, std::ostream& out) {
    // The map merges stored and known keys and sorts them by name. Stored keys go in first, so one
    // the game does not know is listed too.
    std::map<std::string, std::string> lines;
    for (const auto& [key, value] : prefs.list()) lines[key] = std::to_string(value);
    for (const KnownPref& k : known) {
        const bool stored = lines.contains(k.key);
        if (!k.binding) {
            if (!stored) lines[k.key] = std::to_string(k.default_value) + " (default)";
            continue;
        }
        // A stored binding replaces its plain number from the first loop with text that names the
        // key and also shows the default.
        lines[k.key] = stored ? binding_text(prefs.get_int(k.key)) + " (default " +
                                    binding_text(k.default_value) + ")"
                              : binding_text(k.default_value) + " (default)";
    }
    for (const auto& [key, shown] : lines) out << key << " " << shown << "\n";
}

int get(const Prefs& prefs, const std::vector<KnownPref>& known, const std::string& key,
        std::ostream& out, std::ostream& err) {
    const KnownPref* k = find_known(known, key);
    // Only a key that is neither stored nor known is an error. A known key that is not stored
    // prints its default and succeeds.
    if (!prefs.has_key(key) && k == nullptr) {
        err << "vandor prefs get: no key \"" << key << "\" in " << prefs.file().string()
            << ", and the game does not know it\n";
        return 1;
    }
    out << prefs.get_int(key, k == nullptr ? 0 : k->default_value) << "\n";
    return 0;
}

// Why `code` cannot be stored as the key of `action`: one it cannot have, or another action's.
std::optional<std::string> binding_problem(const Prefs& prefs, Action action, std::int32_t code) {
    // This comes first so that the cast below sees only codes that binding_refusal lets through.
    if (auto refused = binding_refusal(action, code)) return refused;
    const std::optional<Action> holder =
        KeyBindings::load(prefs, nullptr).action_on(static_cast<Key>(code));
    // Storing an action's present key again is no conflict; only a different holder is a problem.
    if (holder && *holder != action)
        return std::string(key_name(static_cast<Key>(code))) + " is the key of " +
               binding_pref_key(*holder) + " (a binding changed on the Controls page swaps them)";
    return std::nullopt;
}

// The steps run from refusal to writing: known key, readable value, binding rules, range, then the
// store. Each refusal returns before set_int, so the store keeps its old value. --force lifts the
// refusals for an unknown key, a binding or a range, but not the one for an unreadable value.
int set(Prefs& prefs, const std::vector<KnownPref>& known, const PrefsRequest& request,
        std::ostream& out, std::ostream& err) {
    const std::string& key = request.args[1];
    const KnownPref* k = find_known(known, key);
    if (k == nullptr && !request.force) {
        err << "vandor prefs set: the game does not know the key \"" << key
            << "\" (vandor prefs list shows the keys it knows); add --force to store it anyway\n";
        return 2;
    }
    // A number is tried before a key's name, so for a binding, text that reads as an integer is
    // taken as a key code.
    std::optional<std::int32_t> parsed = parse_int32(request.args[2]);
    if (!parsed && k != nullptr && k->binding)
        if (const auto named = key_from_name(request.args[2]))
            parsed = static_cast<std::int32_t>(*named);
    if (!parsed) {
        err << "vandor prefs set: \"" << request.args[2] << "\" is not a "
            << (k != nullptr && k->binding ? "key's name or number" : "32-bit integer") << "\n";
        return 2;
    }
    std::int32_t value = *parsed;
    if (k != nullptr && k->binding && !request.force) {
        if (const auto refused = binding_problem(prefs, *k->binding, value)) {
            err << "vandor prefs set: " << key << " " << request.args[2] << ": " << *refused
                << "; add --force to store it anyway\n";
            return 2;
        }
    }
    if (k != nullptr && k->range && k->refuses_out_of_range && !request.force &&
        (value < k->range->first || value > k->range->second)) {
        err << "vandor prefs set: " << key << " takes " << k->range->first << " to "
            << k->range->second << ", not " << value << "; add --force to store it anyway\n";
        return 2;
    }
    // Settings that do not refuse are clamped, even with --force: with a range of 0 to 100, a
    // request for 150 stores 100 and says so. A refusing setting skips the clamp under --force and
    // keeps the value as typed; without it, only values already in range get this far.
    if (k != nullptr && k->range && !(k->refuses_out_of_range && request.force)) {
        const auto [min, max] = *k->range;
        value = std::clamp(value, min, max);
        if (value != *parsed)
            out << key << " goes from " << min << " to " << max << ": stored " << value << "\n";
    }
    prefs.set_int(key, value);
    // set_int alone does not settle the result; success is reported only once flush has succeeded.
    if (!prefs.flush()) {
        err << "vandor prefs set: could not write " << prefs.file().string() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

std::vector<KnownPref> known_prefs() {
    std::vector<KnownPref> known;
    // These keys get a default of 0 and no range, so set takes any 32-bit integer for them.
    for (const std::string& key : pref_keys::every_key())
        known.push_back({key, 0, std::nullopt, false, std::nullopt});
    for (const DesktopSettingInfo& info : desktop_setting_table())
        known.push_back({info.key, info.default_value, std::pair(info.min, info.max),
                         info.out_of_range == OutOfRange::Refused, std::nullopt});
    for (const ActionInfo& info : action_table())
        known.push_back({binding_pref_key(info.action), static_cast<std::int32_t>(info.default_key),
                         std::nullopt, false, info.action});
    return known;
}

int run_prefs_command(const PrefsRequest& request, const std::vector<KnownPref>& known,
                      std::ostream& out, std::ostream& err) {
    const std::vector<std::string>& args = request.args;
    const std::string verb = args.empty() ? "" : args[0];
    // The exact counts matter because get and set index args[1] and args[2] without checking
    // again. With no arguments the verb is empty and matches nothing.
    const bool well_formed = (verb == "list" && args.size() == 1) ||
                             (verb == "get" && args.size() == 2) ||
                             (verb == "set" && args.size() == 3);
    if (!well_formed) {
        err << "vandor prefs: expected list, get KEY or set KEY VALUE [--force]\n";
        return 2;
    }
    if (verb != "list" && !Prefs::is_valid_key(args[1])) {
        err << "vandor prefs " << verb << ": a key is 1 to " << Prefs::kMaxKeyBytes
            << " bytes without control characters or line breaks\n";
        return 2;
    }
    Log log;
    // Only set asks for a store to write to, and it passes OnDamage::Refuse; list and get use the
    // reading variant.
    Prefs::Opened opened = verb == "set" ? Prefs::open(request.file, log, Prefs::OnDamage::Refuse)
                                         : Prefs::open_for_reading(request.file);
    if (opened.in_use) {
        err << "vandor prefs " << verb << ": the game is running and holds "
            << request.file.string() << "; nothing was changed, try again after it quits\n";
        return 2;
    }
    if (opened.error) {
        err << "vandor prefs: " << *opened.error << "\n";
        return 2;
    }
    // Odd values are only reported; the command goes on and the exit code does not change.
    for (const std::string& sentence : opened.odd_values)
        err << "vandor prefs: " << sentence << "\n";
    // The store is dereferenced only after the in_use and error returns above.
    Prefs& prefs = *opened.store;
    if (verb == "list") {
        list(prefs, known, out);
        return 0;
    }
    if (verb == "get") return get(prefs, known, args[1], out, err);
    return set(prefs, known, request, out, err);
}

}  // namespace vandor
