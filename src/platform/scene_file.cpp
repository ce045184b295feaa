/*
 * Turns a scene file's JSON into a SceneFile with its templates indexed by name. Reading from disk
 * and parsing a text both end in from_document, which takes over the document and checks its
 * shape. The index points into that document, so the JSON has to stay unchanged once it is filled.
 * Problems are gathered as far as possible, and one new problem is enough to return null.
 */
#include "platform/scene_file.hpp"

#include "platform/template_inheritance.hpp"

namespace vandor {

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
    // The list may already hold problems of other files, so only growth beyond this count fails
    // this one.
    const std::size_t error_count = errors.size();
    const auto fail = [&](const std::string& message) {
        errors.push_back(file->name + ": " + message);
    };
    // Stops at once, as items() would hand out an array's positions as keys and "0", "1" would be
    // reported as unknown.
    if (!file->doc.is_object()) {
        fail("the top level must be an object with \"objects\" and optional \"templates\"");
        return nullptr;
    }
    for (const auto& [key, value] : file->doc.items())
        if (key != "objects" && key != "templates")
            fail("unknown top-level key " + quote_value(key));
    if (!file->doc.contains("objects") || !file->doc["objects"].is_array())
        fail("\"objects\" must be a list of objects");
    if (const auto it = file->doc.find("templates"); it != file->doc.end()) {
        // Comes before the indexing loop, which stores the address of each element; a change to
        // the array after that could leave those pointers dangling.
        if (it->is_array()) resolve_template_bases(file->name, *it, errors);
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
                // emplace keeps the first of two equal names and reports false for the second.
                if (!file->templates.emplace(tname->get<std::string>(), &t).second)
                    fail("two templates are named " +
                         quote_value(tname->get_ref<const std::string&>()));
            }
        }
    }
    if (errors.size() > error_count) return nullptr;
    return file;
}

}  // namespace vandor
