/*
 * Reads a JSON file whole, parses it through event callbacks into a document, and renders values
 * as short text for messages. The parser calls DocumentBuilder, which hangs each value into the
 * innermost open container and throws at the first duplicate key or syntax error. The full text
 * stays in memory during the parse because a line and column are counted from it only when an
 * error occurs.
 */
#include "engine/content/JsonFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/ContentError.h"

namespace engine {

using nlohmann::json;

namespace {

// Bounded in depth and length: a fuzzed file may nest lists a million deep.
void describeInto(const json& value, std::string& out, int depth) {
    constexpr std::size_t kLongest = 40;
    // Checked before a value is added, so one long string can still overshoot; describeJson makes
    // the final cut.
    if (out.size() > kLongest) return;
    switch (value.type()) {
    case json::value_t::object: out += "an object"; return;
    case json::value_t::discarded: out += "nothing"; return;
    case json::value_t::array:
        // The outermost list has depth 0, so three levels are opened and the fourth is
        // abbreviated: [[[[1]]]] becomes [[[[...]]]].
        if (depth > 2) {
            out += "[...]";
            return;
        }
        out += '[';
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (out.size() > kLongest) {
                out += "...";
                break;
            }
            if (i) out += ',';
            describeInto(value[i], out, depth + 1);
        }
        out += ']';
        return;
    default: out += value.dump(); return;
    }
}

} // namespace

std::string describeJson(const json& value) {
    constexpr std::size_t kLongest = 48;
    std::string text;
    describeInto(value, text, 0);
    if (text.size() > kLongest) {
        text.resize(kLongest);
        text += "...";
    }
    return text;
}

namespace {

std::string readWhole(const std::filesystem::path& file, const std::string& shown) {
    // Binary mode keeps the bytes as they are on disk, so the parser's byte counts match the file.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!f) throw ContentError(shown + ": cannot be read (" + std::strerror(errno) + ")");
    std::string text;
    char buf[16384];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) text.append(buf, n);
    // fread returns 0 both at the end and on failure, so only this test tells a complete file from
    // a broken read.
    if (std::ferror(f.get())) throw ContentError(shown + ": cannot be read (" + std::strerror(errno) + ")");
    return text;
}

// The parser reports how many bytes it had read; the last of them is where it stopped.
std::string position(const std::string& text, std::size_t bytesRead) {
    std::size_t at = bytesRead == 0 ? 0 : bytesRead - 1;
    if (at > text.size()) at = text.size();
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < at; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return std::to_string(line) + ":" + std::to_string(at - lineStart + 1);
}

std::string parserDetail(const char* what) {
    // "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..."
    std::string_view w(what);
    // Everything up to the colon after the library's own line and column is dropped, since
    // position() already puts them after the file name.
    auto pe = w.find("parse error");
    if (pe != std::string_view::npos) {
        auto colon = w.find(": ", pe);
        if (colon != std::string_view::npos) return std::string(w.substr(colon + 2));
    }
    // "[json.exception.out_of_range.406] number overflow parsing '1e999'"
    if (!w.empty() && w[0] == '[') {
        auto close = w.find("] ");
        if (close != std::string_view::npos) w.remove_prefix(close + 2);
    }
    return std::string(w);
}

// Builds the document from the parser's events (the SAX interface of nlohmann::json), turning
// a key given twice in one object into an error instead of silently keeping the last value,
// and parser failures into messages with line and column.
class DocumentBuilder {
public:
    DocumentBuilder(json& root, const std::string& text, const std::string& shown) : root_(root), text_(text), shown_(shown) {}

    bool null() { return put(nullptr); }
    bool boolean(bool v) { return put(v); }
    bool number_integer(json::number_integer_t v) { return put(v); }
    bool number_unsigned(json::number_unsigned_t v) { return put(v); }
    bool number_float(json::number_float_t v, const json::string_t&) { return put(v); }
    bool string(json::string_t& v) { return put(std::move(v)); }
    bool binary(json::binary_t& v) { return put(std::move(v)); }

    bool start_object(std::size_t) {
        json* slot = place(json::object());
        frames_.push_back({slot, nullptr});
        return true;
    }
    bool key(json::string_t& k) {
        auto& members = frames_.back().value->get_ref<json::object_t&>();
        // The member is created as null and filled by the next value event through slot_. Both
        // pointers stay valid because the object is a map whose entries do not move when others
        // are added.
        auto [it, inserted] = members.try_emplace(std::move(k));
        if (!inserted) throw ContentError(shown_ + ": key \"" + it->first + "\" given twice in the object at " + pointer());
        frames_.back().key = &it->first;
        slot_ = &it->second;
        return true;
    }
    bool end_object() {
        frames_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        json* slot = place(json::array());
        frames_.push_back({slot, nullptr});
        return true;
    }
    bool end_array() {
        frames_.pop_back();
        return true;
    }

    bool parse_error(std::size_t bytesRead, const std::string&, const nlohmann::detail::exception& e) {
        throw ContentError(shown_ + ":" + position(text_, bytesRead) + ": " + parserDetail(e.what()));
    }

private:
    // Open containers, outermost first. The pointers into lists stay valid because a list grows
    // only while it is the innermost frame, when no open frame points at one of its elements.
    struct Frame {
        json* value;
        const std::string* key; // objects: the member being read
    };

    template <class V>
    bool put(V&& v) {
        place(json(std::forward<V>(v)));
        return true;
    }

    // Returns where the value now lives, so that start_object and start_array can open a frame on
    // the stored container and not on the moved-from temporary.
    json* place(json&& v) {
        if (frames_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        json& top = *frames_.back().value;
        if (top.is_array()) {
            auto& elements = top.get_ref<json::array_t&>();
            elements.push_back(std::move(v));
            return &elements.back();
        }
        *slot_ = std::move(v);
        return slot_;
    }

    // Where the innermost open object is, as a JSON pointer ("/objects/0/components/1").
    std::string pointer() const {
        std::string p;
        // The innermost frame is left out, since each outer frame names the child being read: a
        // list by its last index, an object by its current key. A duplicate in the first entry of
        // "objects" gives /objects/0.
        for (std::size_t i = 0; i + 1 < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            p += '/';
            p += f.value->is_array() ? std::to_string(f.value->size() - 1) : *f.key;
        }
        return p.empty() ? "/" : p;
    }

    json& root_;
    const std::string& text_;
    const std::string& shown_;
    std::vector<Frame> frames_;
    json* slot_ = nullptr;
};

} // namespace

JsonFile readJsonFile(const std::filesystem::path& file) {
    JsonFile out;
    out.shownName = shownContentPath(file);
    std::string text = readWhole(file, out.shownName);
    // The builder keeps references to the root, the text and the shown name, so all three have to
    // outlive the parse.
    DocumentBuilder builder(out.root, text, out.shownName);
    try {
        // The result is not needed, because the builder's handlers either return true or throw.
        json::sax_parse(text, &builder);
    } catch (const json::exception& e) {
        // The builder reports the parser's failures itself; this is for anything the library
        // might throw besides.
        throw ContentError(out.shownName + ": " + parserDetail(e.what()));
    }
    return out;
}

} // namespace engine
