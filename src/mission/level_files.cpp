/*
 * Finds level files by their numbered names and joins a level's file to the shared gameplay scene.
 * find() maps level indices to paths; for_load() picks the current level's file and for_check()
 * goes through them all. Both use addition_for(), which reads the file and attaches a callback
 * bound to its index. When that callback receives the prepared scene, hand_over() locates the
 * LevelDefinition, checks its level and copies its parts into the sequencer, setup and timer.
 */
#include "mission/level_files.hpp"

#include <algorithm>
#include <regex>

#include "game-state/global_script.hpp"
#include "game-state/level_index.hpp"
#include "mission/level_definition.hpp"
#include "mission/level_table_check.hpp"
#include "mission/levels_handler.hpp"
#include "mission/time_controller.hpp"
#include "platform/game_object.hpp"
#include "platform/load_context.hpp"
#include "platform/value_check.hpp"

namespace vandor {

namespace {

// Searches the roots in order and stops at the first match, so with several components of type T
// the earlier root wins. Null when no root holds one.
template <class T>
T* first_in(const std::vector<GameObject*>& roots) {
    for (GameObject* root : roots)
        if (T* found = root->get_component_in_children<T>()) return found;
    return nullptr;
}

// Grows the list to `size` when it is shorter and never shrinks it, so entries already present at
// other positions survive. `at` must be below `size`, because the assignment itself is unchecked.
template <class List, class Value>
void put_at(List& list, std::size_t size, std::size_t at, const Value& value) {
    if (list.size() < size) list.resize(size);
    list[at] = value;
}

// The file name pattern shown in problem messages, zero-padded to the two digits find() demands: 5
// gives "05-<name>.json".
std::string expected_name(std::int32_t index) {
    return (index < 10 ? "0" : "") + std::to_string(index) + "-<name>.json";
}

// Gives the level of `file` to the components that play it, at `index`.
void hand_over(const PreparedScene& scene, std::int32_t index, const std::string& file) {
    LevelDefinition* definition = nullptr;
    // Walks the objects under every root rather than stopping at the first definition, so that
    // duplicates are noticed.
    for (GameObject* root : scene.roots)
        for_each_object(*root, [&](GameObject& o) {
            LevelDefinition* here = o.get_component<LevelDefinition>();
            if (!here) return;
            if (!definition) {
                definition = here;
                return;
            }
            // The first definition found stays the chosen one; each later one is reported with
            // both object paths.
            scene.error(file + ": object \"" + o.path() +
                        "\", component LevelDefinition: a second one, beside \"" +
                        definition->game_object().path() + "\"; a level has one");
        });
    if (!definition)
        return scene.error(file +
                           ": no object carries a LevelDefinition, so the level has no "
                           "objectives, time limit or setup");
    LevelsHandler* sequencer = first_in<LevelsHandler>(scene.roots);
    LevelSetup* setup = first_in<LevelSetup>(scene.roots);
    TimeController* timer = first_in<TimeController>(scene.roots);
    // All three receivers are required before anything is written, so a scene lacking one is not
    // left with a level partly handed over.
    if (!sequencer || !setup || !timer)
        return scene.error(file +
                           ": the scene lacks a LevelsHandler, LevelSetup or TimeController to "
                           "play the level");
    // Checked first: the counts it holds are the ones the level plays with.
    const nlohmann::json no_entry = nlohmann::json::object();
    // The values are already in the component, so the check gets an empty JSON entry and serves to
    // carry problems. The callback turns a field path into a full location: file, object,
    // component and field.
    const ValueCheck check(no_entry, [&](std::string_view field, std::string_view problem) {
        LoadContext where;
        where.file = file;
        where.object_path = definition->game_object().path();
        where.component = "LevelDefinition";
        where.add_field_steps(field);
        scene.value_problem(where.location() + ": " + std::string(problem));
    });
    check_level(index, definition->level, "Level", check);
    const auto at = static_cast<std::size_t>(index);
    // Objectives and setup are stored by the level's index over all levels. The values are copied,
    // so this must follow check_level for its changes to count.
    put_at(sequencer->AllObjectives, static_cast<std::size_t>(kLevelCount), at, definition->level);
    put_at(setup->Levels, static_cast<std::size_t>(kLevelCount), at, definition->Setup);
    // Time limits are stored by position within a mode, not by level index, so the index is
    // converted first; using it directly could pass the end of this shorter list.
    put_at(timer->timeToCompleteLevels, static_cast<std::size_t>(kLevelsPerMode),
           static_cast<std::size_t>(position_in_mode(index)), definition->TimeLimit);
}

std::optional<SceneAddition> addition_for(std::int32_t index, const std::filesystem::path& path,
                                          std::vector<std::string>& problems) {
    // A file that cannot be read yields no addition; `problems` is handed on to the reader for the
    // reason.
    auto file = SceneFile::read(path, problems);
    if (!file) return std::nullopt;
    // Copied before `file` is moved into the addition, because the callback still needs the name
    // for its messages.
    const std::string name = file->name;
    // Index and name are captured by value: the callback runs after this function has returned and
    // must not depend on its locals.
    return SceneAddition{{std::move(file)}, [index, name](const PreparedScene& scene) {
                             hand_over(scene, index, name);
                         }};
}

}  // namespace

std::map<std::int32_t, std::filesystem::path> LevelFiles::find(const std::filesystem::path& folder,
                                                               std::vector<std::string>& problems) {
    // Exactly two digits, then groups of small letters or digits joined by single hyphens:
    // "05-fuel-depot.json" matches, while "5-depot.json" and "05-Fuel.json" do not.
    static const std::regex kName("([0-9]{2})-[a-z0-9]+(-[a-z0-9]+)*\\.json");
    std::map<std::int32_t, std::filesystem::path> files;
    const std::filesystem::path levels = folder / kFolder;
    // With an error code the iterator's constructor does not throw on a missing folder; the loop
    // finds nothing and the callers report the absent level file.
    std::error_code ec;
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(levels, ec))
        if (entry.path().extension() == ".json") found.push_back(entry.path());
    // Directory order is unspecified. Sorting fixes the order of messages and which of two files
    // for one level is kept.
    std::sort(found.begin(), found.end());
    for (const std::filesystem::path& path : found) {
        std::smatch match;
        const std::string name = path.filename().string();
        // A name that does not match becomes -1 and is refused by level_slot together with numbers
        // outside the game. The pattern guarantees two digits, so stoi cannot fail, and it reads
        // "08" as decimal 8.
        const std::int32_t index =
            std::regex_match(name, match, kName) ? std::stoi(match[1].str()) : -1;
        if (!level_slot(index)) {
            problems.push_back(path.string() +
                               ": not named for a level: NN-name.json, NN the level index "
                               "from 00 to 19 and the name in small letters, digits and -");
            continue;
        }
        // emplace leaves an existing entry alone: of "05-a.json" and "05-b.json" the first is kept
        // and the second reported.
        if (const auto [it, fresh] = files.emplace(index, path); !fresh)
            problems.push_back(path.string() + ": a second file for level " +
                               std::to_string(index) + ", beside " + it->second.string());
    }
    return files;
}

// The result has three meanings: an addition with a file, an empty addition when the index names
// no level, and nullopt when the level's file is absent or unreadable.
std::optional<SceneAddition> LevelFiles::for_load(const std::filesystem::path& folder,
                                                  std::vector<std::string>& problems) {
    const std::int32_t index = Global_Script::CurrLevelIndex;
    // An index no level has plays the shared scene alone; its components say what is missing.
    if (!level_slot(index)) return SceneAddition{};
    std::vector<std::string> others;  // what concerns other levels does not stop this one
    const auto files = find(folder, others);
    const auto it = files.find(index);
    if (it == files.end()) {
        problems.push_back((folder / kFolder).string() + ": no file for level " +
                           std::to_string(index) + " (" + expected_name(index) + ")");
        return std::nullopt;
    }
    return addition_for(index, it->second, problems);
}

std::vector<SceneAddition> LevelFiles::for_check(const std::filesystem::path& folder,
                                                 std::vector<std::string>& problems) {
    // Here naming problems go straight to the caller's list, unlike in for_load(), since a check
    // concerns every level.
    const auto files = find(folder, problems);
    std::vector<SceneAddition> additions;
    // Goes on after a missing or unreadable file, so one check reports all gaps; the result may
    // therefore hold fewer additions than there are levels.
    for (std::int32_t index = 0; index < kLevelCount; ++index) {
        const auto it = files.find(index);
        if (it == files.end()) {
            problems.push_back((folder / kFolder).string() + ": no file for level " +
                               std::to_string(index) + " (" + expected_name(index) + ")");
            continue;
        }
        if (auto addition = addition_for(index, it->second, problems))
            additions.push_back(std::move(*addition));
    }
    return additions;
}

void register_level_files() {
    SceneSources::global().add(LevelFiles::kSourceName, std::make_shared<LevelFiles>());
}

}  // namespace vandor
