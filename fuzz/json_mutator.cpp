// A mutator for the scene fuzzers that keeps a scene a scene: a mutated byte mostly breaks the
// JSON, so the game's components would rarely see a value they were not written for. When the
// input is JSON, one of its values is changed as a scene author might get it wrong (a number
// made zero, negative or huge, a name swapped for another name of the scene, a flag flipped, an
// entry dropped or repeated); otherwise, or sometimes anyway, libFuzzer mutates the bytes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t max_size);

namespace {

using nlohmann::json;

// Deeper documents are left to the byte mutator: writing them out again recurses.
constexpr std::size_t kMaxDepth = 200;

// Every value of the document, parents before children, or nothing when it nests too deep.
std::vector<json*> values_of(json& doc) {
    std::vector<json*> values;
    std::vector<std::pair<json*, std::size_t>> stack{{&doc, 1}};
    while (!stack.empty()) {
        auto [value, depth] = stack.back();
        stack.pop_back();
        if (depth > kMaxDepth) return {};
        values.push_back(value);
        if (value->is_structured())
            for (json& child : *value) stack.emplace_back(&child, depth + 1);
    }
    return values;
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
                              static_cast<double>(static_cast<int>(random() % 201) - 100)};
    return choices[random() % std::size(choices)];
}

void mutate(json& value, const std::vector<json*>& values, std::minstd_rand& random) {
    switch (value.type()) {
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float: {
            const double n = changed_number(value.get<double>(), random);
            if (n > -1e18 && n < 1e18 && n == static_cast<double>(static_cast<std::int64_t>(n)))
                value = static_cast<std::int64_t>(n);
            else
                value = n;
            break;
        }
        case json::value_t::string: {
            std::vector<const json*> strings;
            for (const json* v : values)
                if (v->is_string()) strings.push_back(v);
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
            if (random() % 2 == 0) {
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
    std::minstd_rand random(seed);
    if (random() % 4 == 0) return LLVMFuzzerMutate(data, size, max_size);
    json doc = json::parse(data, data + size, nullptr, false);
    const std::vector<json*> values = doc.is_discarded() ? std::vector<json*>{} : values_of(doc);
    if (values.empty()) return LLVMFuzzerMutate(data, size, max_size);
    mutate(*values[random() % values.size()], values, random);
    const std::string text = doc.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > max_size) return LLVMFuzzerMutate(data, size, max_size);
    std::memcpy(data, text.data(), text.size());
    return text.size();
}
