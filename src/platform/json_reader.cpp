#include "platform/json_reader.hpp"

#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

namespace vandor {

using nlohmann::json;

namespace {

// Longest part of a bad value that a problem line quotes, in bytes.
constexpr std::size_t kQuotedPrefix = 48;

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

// The part of a syntax error that says what is wrong, without the library's tag and position
// (which we give ourselves), and with the token it quotes cut short.
std::string syntax_problem(const std::string& what) {
    std::string problem = what;
    if (const auto detail = what.find("parse error"); detail != std::string::npos) {
        const auto colon = what.find(": ", detail);
        problem = colon == std::string::npos ? what.substr(detail) : what.substr(colon + 2);
    }
    constexpr std::string_view kLastRead = "; last read: '";
    if (const auto token = problem.find(kLastRead); token != std::string::npos) {
        const std::size_t start = token + kLastRead.size();
        const std::string_view read =
            std::string_view(problem).substr(start, problem.size() - start - 1);
        problem = problem.substr(0, start) + short_prefix(read) + "'";
    }
    return problem;
}

// Where the key whose closing quote ends just before `end` starts: its opening quote, the first
// quote before it that no backslash escapes.
std::size_t key_start(std::string_view text, std::size_t end) {
    std::size_t i = end >= 2 ? end - 2 : 0;
    while (i > 0) {
        if (text[i] == '"') {
            std::size_t backslashes = 0;
            while (backslashes < i && text[i - 1 - backslashes] == '\\') ++backslashes;
            if (backslashes % 2 == 0) break;
        }
        --i;
    }
    return i;
}

// A character iterator that remembers how far the parser has read, so that a problem found in a
// SAX callback (which is told no position) can still say where it is.
class TrackedChar {
  public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TrackedChar(const char* at, const char** reached) : at_(at), reached_(reached) {}
    reference operator*() const { return *at_; }
    TrackedChar& operator++() {
        *reached_ = ++at_;
        return *this;
    }
    TrackedChar operator++(int) {
        TrackedChar before = *this;
        ++*this;
        return before;
    }
    bool operator==(const TrackedChar& other) const { return at_ == other.at_; }

  private:
    const char* at_;
    const char** reached_;
};

// Builds the document as nlohmann's own parser would, with its own stack of open containers, and
// stops at a repeated key or at the first syntax error.
class DocumentBuilder {
  public:
    DocumentBuilder(json& root, std::string_view text, const char** reached)
        : root_(root), text_(text), reached_(reached) {}

    bool null() { return add(nullptr); }
    bool boolean(bool value) { return add(value); }
    bool number_integer(json::number_integer_t value) { return add(value); }
    bool number_unsigned(json::number_unsigned_t value) { return add(value); }
    bool number_float(json::number_float_t value, const json::string_t&) { return add(value); }
    bool string(json::string_t& value) { return add(std::move(value)); }
    bool binary(json::binary_t& value) { return add(std::move(value)); }
    bool start_object(std::size_t) {
        open_.push_back(place(json::object()));
        return true;
    }
    bool key(json::string_t& name) {
        json& object = *open_.back();
        if (object.contains(name)) {
            const auto end = static_cast<std::size_t>(*reached_ - text_.data());
            problem_ = {key_start(text_, end),
                        "the key " + quote_value(name) + " appears twice in one object"};
            return false;
        }
        slot_ = &object[name];
        return true;
    }
    bool end_object() {
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        open_.push_back(place(json::array()));
        return true;
    }
    bool end_array() {
        open_.pop_back();
        return true;
    }
    bool parse_error(std::size_t position, const std::string& token, const json::exception& e) {
        if (e.id == 406) {
            // A number beyond the range of a double: point at its first digit.
            const std::size_t start = position >= token.size() ? position - token.size() : 0;
            problem_ = {start, "number " + short_prefix(token) + " is too large"};
        } else {
            problem_ = {position ? position - 1 : 0,
                        "broken JSON (" + syntax_problem(e.what()) + ")"};
        }
        return false;
    }

    // Where the problem is (a byte offset) and what it is; set when parsing stopped.
    const std::pair<std::size_t, std::string>& problem() const { return problem_; }

  private:
    template <class V>
    bool add(V&& value) {
        place(json(std::forward<V>(value)));
        return true;
    }
    json* place(json value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        json& parent = *open_.back();
        if (parent.is_array()) {
            // Earlier elements are closed already, so a reallocation moves nothing still open.
            parent.push_back(std::move(value));
            return &parent.back();
        }
        *slot_ = std::move(value);
        return slot_;
    }

    json& root_;
    std::string_view text_;
    const char** reached_;
    std::vector<json*> open_;
    json* slot_ = nullptr;
    std::pair<std::size_t, std::string> problem_;
};

}  // namespace

std::string short_prefix(std::string_view text) {
    if (text.size() <= kQuotedPrefix) return std::string(text);
    std::size_t cut = kQuotedPrefix;
    // Never split a UTF-8 sequence: back up over continuation bytes.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "...";
}

std::string quote_value(std::string_view text) {
    return "\"" + short_prefix(text) + "\"";
}

std::optional<json> parse_json(const std::string& name, std::string_view text,
                               std::vector<std::string>& errors) {
    json doc;
    const char* reached = text.data();
    DocumentBuilder builder(doc, text, &reached);
    const TrackedChar first(text.data(), &reached);
    const TrackedChar last(text.data() + text.size(), &reached);
    if (json::sax_parse(first, last, &builder)) return doc;
    const auto& [offset, problem] = builder.problem();
    errors.push_back(name + ": " + line_and_column(text, offset) + ": " + problem);
    return std::nullopt;
}

std::optional<json> read_json_file(const std::filesystem::path& path,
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

}  // namespace vandor
