#include "platform/scene_file.hpp"

#include <fstream>
#include <sstream>

namespace vandor {

namespace {

// nlohmann reports a byte offset; people want a line and a column.
std::string line_and_column(std::string_view text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The part of a parse error that says what is wrong, without the library's tag and position
// (which we give ourselves).
std::string parse_problem(const std::string& what) {
    const auto detail = what.find("parse error");
    if (detail == std::string::npos) return what;
    const auto colon = what.find(": ", detail);
    return colon == std::string::npos ? what.substr(detail) : what.substr(colon + 2);
}

}  // namespace

std::optional<nlohmann::json> parse_json(const std::string& name, std::string_view text,
                                         std::vector<std::string>& errors) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        errors.push_back(name + ": " + line_and_column(text, e.byte ? e.byte - 1 : 0) +
                         ": broken JSON (" + parse_problem(e.what()) + ")");
        return std::nullopt;
    }
}

std::optional<nlohmann::json> read_json_file(const std::filesystem::path& path,
                                             std::vector<std::string>& errors) {
    std::error_code ec;
    std::ifstream in(path, std::ios::binary);
    if (!std::filesystem::is_regular_file(path, ec) || !in) {
        errors.push_back(path.string() + ": cannot be read");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse_json(path.string(), text.str(), errors);
}

std::shared_ptr<const SceneFile> SceneFile::read(const std::filesystem::path& path,
                                                 std::vector<std::string>& errors) {
    auto doc = read_json_file(path, errors);
    if (!doc) return nullptr;
    return from_document(path.string(), std::move(*doc), errors);
}

std::shared_ptr<const SceneFile> SceneFile::parse(std::string name, std::string_view text,
                                                  std::vector<std::string>& errors) {
    auto doc = parse_json(name, text, errors);
    if (!doc) return nullptr;
    return from_document(std::move(name), std::move(*doc), errors);
}

std::shared_ptr<const SceneFile> SceneFile::from_document(std::string name, nlohmann::json doc,
                                                          std::vector<std::string>& errors) {
    auto file = std::make_shared<SceneFile>();
    file->name = std::move(name);
    file->doc = std::move(doc);
    const std::size_t error_count = errors.size();
    const auto fail = [&](const std::string& message) {
        errors.push_back(file->name + ": " + message);
    };
    if (!file->doc.is_object()) {
        fail("the top level must be an object with \"objects\" and optional \"templates\"");
        return nullptr;
    }
    for (const auto& [key, value] : file->doc.items())
        if (key != "objects" && key != "templates") fail("unknown top-level key \"" + key + "\"");
    if (!file->doc.contains("objects") || !file->doc["objects"].is_array())
        fail("\"objects\" must be a list of objects");
    if (const auto it = file->doc.find("templates"); it != file->doc.end()) {
        if (!it->is_array()) {
            fail("\"templates\" must be a list of objects");
        } else {
            for (std::size_t i = 0; i < it->size(); ++i) {
                const nlohmann::json& t = (*it)[i];
                const auto tname = t.is_object() ? t.find("name") : t.end();
                if (!t.is_object() || tname == t.end() || !tname->is_string() ||
                    tname->get_ref<const std::string&>().empty()) {
                    fail("templates[" + std::to_string(i) + "] needs a \"name\" text");
                    continue;
                }
                if (!file->templates.emplace(tname->get<std::string>(), &t).second)
                    fail("two templates are named \"" + tname->get<std::string>() + "\"");
            }
        }
    }
    if (errors.size() > error_count) return nullptr;
    return file;
}

}  // namespace vandor
