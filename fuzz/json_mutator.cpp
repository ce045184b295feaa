// A mutator for the scene fuzzers that keeps a scene a scene: a mutated byte mostly breaks the
// JSON, so the game's components would rarely see a value they were not written for. When the
// input is JSON, one of its values is changed as a scene author might get it wrong (a number
// made zero, negative or huge, a name swapped for another name of the scene, a flag flipped, an
// entry dropped or repeated); otherwise, or sometimes anyway, libFuzzer mutates the bytes. A
// number of a gameplay field with a registered range is often set to an edge of that range or
// just past it, where play is most likely to break, and a list is sometimes grown to one of the
// counts a level is held to (entries of an objective, entries on one marker, enemies alive at
// once) or just past it, which one repeated entry at a time would hardly ever reach.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_types.hpp"
#include "mission/level_data.hpp"
#include "platform/reflection.hpp"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t max_size);

namespace {

using nlohmann::json;

// Deeper documents are left to the byte mutator: writing them out again recurses.
constexpr std::size_t kMaxDepth = 200;

// A value of the document, with the registered range of the component field it fills, if any.
struct Value {
    json* value;
    const vandor::ValueRange* range;
};

// The range of `field` of the component `entry` describes, when it is one with a range.
const vandor::ValueRange* range_of(const json& entry, const std::string& field) {
    const auto type = entry.find("type");
    if (type == entry.end() || !type->is_string()) return nullptr;
    const vandor::ClassInfo* info =
        vandor::TypeRegistry::global().find(type->get_ref<const std::string&>());
    const vandor::FieldInfo* found = info ? info->field(field) : nullptr;
    return found && found->range ? &*found->range : nullptr;
}

// Every value of the document, parents before children, or nothing when it nests too deep. The
// entries of a list (and the coordinates of a point) share the list's range.
std::vector<Value> values_of(json& doc) {
    std::vector<Value> values;
    struct Pending {
        json* value;
        const vandor::ValueRange* range;
        std::size_t depth;
    };
    std::vector<Pending> stack{{&doc, nullptr, 1}};
    while (!stack.empty()) {
        const Pending p = stack.back();
        stack.pop_back();
        if (p.depth > kMaxDepth) return {};
        values.push_back({p.value, p.range});
        if (p.value->is_object()) {
            for (auto it = p.value->begin(); it != p.value->end(); ++it)
                stack.push_back({&it.value(), range_of(*p.value, it.key()), p.depth + 1});
        } else if (p.value->is_array()) {
            for (json& child : *p.value) stack.push_back({&child, p.range, p.depth + 1});
        }
    }
    return values;
}

// An edge of `range` or just past it.
double edge_of(const vandor::ValueRange& range, std::minstd_rand& random) {
    const double span = range.max - range.min;
    const double choices[] = {range.min,
                              range.max,
                              range.min - 1,
                              range.max + 1,
                              range.min - span * 1e-3,
                              range.max + span * 1e-3,
                              range.max * 10 + 1,
                              (range.min + range.max) / 2};
    return choices[random() % std::size(choices)];
}

// The counts a level is held to, and one past each.
constexpr std::int64_t kCounts[] = {
    static_cast<std::int64_t>(vandor::LevelCounts::kOnOneMarker),
    static_cast<std::int64_t>(vandor::LevelCounts::kOnOneMarker) + 1,
    static_cast<std::int64_t>(vandor::LevelCounts::kObjectiveEntries),
    static_cast<std::int64_t>(vandor::LevelCounts::kObjectiveEntries) + 1,
    vandor::LevelCounts::kAliveAtOnce,
    vandor::LevelCounts::kAliveAtOnce + 1};

// The list grown with copies of its own entries to one of kCounts that it is short of.
void grow_to_a_count(json& list, std::minstd_rand& random) {
    const auto wanted = static_cast<std::size_t>(kCounts[random() % std::size(kCounts)]);
    const std::size_t own = list.size();
    while (list.size() < wanted) list.push_back(json(list[random() % own]));
}

double changed_number(double n, std::minstd_rand& random) {
    const double choices[] = {0,
                              -1,
                              1,
                              -n,
                              n * 2 + 1,
                              n - 1,
                              0.5,
                              1e-9,
                              1e9,
                              -1e9,
                              1e30,
                              std::numeric_limits<std::int32_t>::max(),
                              std::numeric_limits<std::int32_t>::min(),
                              static_cast<double>(static_cast<int>(random() % 201) - 100),
                              static_cast<double>(kCounts[random() % std::size(kCounts)])};
    return choices[random() % std::size(choices)];
}

void mutate(const Value& target, const std::vector<Value>& values, std::minstd_rand& random) {
    json& value = *target.value;
    switch (value.type()) {
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float: {
            const double n = target.range && random() % 2 == 0
                                 ? edge_of(*target.range, random)
                                 : changed_number(value.get<double>(), random);
            if (n > -1e18 && n < 1e18 && n == static_cast<double>(static_cast<std::int64_t>(n)))
                value = static_cast<std::int64_t>(n);
            else
                value = n;
            break;
        }
        case json::value_t::string: {
            std::vector<const json*> strings;
            for (const Value& v : values)
                if (v.value->is_string()) strings.push_back(v.value);
            const std::string other = strings[random() % strings.size()]->get<std::string>();
            value = random() % 4 == 0 ? std::string() : other;
            break;
        }
        case json::value_t::boolean:
            value = !value.get<bool>();
            break;
        case json::value_t::null:
            value = 0;
            break;
        case json::value_t::array:
            if (value.empty()) break;
            if (random() % 4 == 0) {
                grow_to_a_count(value, random);
            } else if (random() % 2 == 0) {
                value.erase(random() % value.size());
            } else {
                const json copy = value[random() % value.size()];
                value.push_back(copy);
            }
            break;
        case json::value_t::object:
            if (value.empty()) break;
            value.erase(std::next(value.begin(), static_cast<long>(random() % value.size())));
            break;
        default:
            break;
    }
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t max_size, unsigned int seed) {
    static const bool registered = (vandor::register_game_types(), true);
    (void)registered;
    std::minstd_rand random(seed);
    if (random() % 4 == 0) return LLVMFuzzerMutate(data, size, max_size);
    json doc = json::parse(data, data + size, nullptr, false);
    const std::vector<Value> values = doc.is_discarded() ? std::vector<Value>{} : values_of(doc);
    if (values.empty()) return LLVMFuzzerMutate(data, size, max_size);
    // Half the time a gameplay number with a range, when the scene has one.
    std::vector<const Value*> ranged;
    for (const Value& v : values)
        if (v.range && v.value->is_number()) ranged.push_back(&v);
    const Value& target = !ranged.empty() && random() % 2 == 0 ? *ranged[random() % ranged.size()]
                                                               : values[random() % values.size()];
    mutate(target, values, random);
    const std::string text = doc.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > max_size) return LLVMFuzzerMutate(data, size, max_size);
    std::memcpy(data, text.data(), text.size());
    return text.size();
}
