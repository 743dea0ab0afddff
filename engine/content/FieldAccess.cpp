/*
 * Reads or writes one field of a component or other declared set of fields, picked out by a dotted
 * path. The path is split into names, and a visitor holding them is passed to the callback that
 * declares the fields. A null text makes the visit a read, any other text a write. Each declared
 * field is compared with the name at the current depth; records and lists move that depth down and
 * back, and the first match does the work and marks the visit done. Failures leave as
 * FieldAccess::Error, including a visit that ends with nothing matched.
 */
#include "engine/content/FieldAccess.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// Takes the whole text or nothing: "1.5x" gives nullopt because parsing stops before the end. A
// lone "+" is empty once the sign is dropped, which from_chars reports as an error.
std::optional<float> parseFloat(std::string_view s) {
    if (s.empty()) return std::nullopt;
    if (s.front() == '+') s.remove_prefix(1); // from_chars does not take a plus sign
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars accepts "inf" and "nan", so isfinite is what keeps them out of fields.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Same rule as parseFloat: "12" and "+12" parse, while "1.5", "12 " and a number too large for int
// give nullopt.
std::optional<int> parseInt(std::string_view s) {
    if (s.empty()) return std::nullopt;
    if (s.front() == '+') s.remove_prefix(1);
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Numbers separated by blanks and/or commas.
std::optional<std::vector<float>> parseNumbers(std::string_view s) {
    // An empty or blank text yields an empty list, not nullopt, so callers must check the count as
    // well. Runs of separators count as one: "1, 2,,3" gives three numbers.
    std::vector<float> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == ',')) ++i;
        if (i == s.size()) break;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t' && s[j] != ',') ++j;
        auto v = parseFloat(s.substr(i, j - i));
        // One bad number rejects the whole text, so no caller sees a partial list.
        if (!v) return std::nullopt;
        out.push_back(*v);
        i = j;
    }
    return out;
}

// The values 1, 0 and 0.5 become "1 0 0.5", a form parseNumbers can read back.
std::string joinFloats(std::initializer_list<float> values) {
    std::string out;
    for (float v : values) {
        if (!out.empty()) out += ' ';
        out += FieldAccess::formatFloat(v);
    }
    return out;
}

// Finds the field named by the path while the component declares its fields, and reads or
// writes it there: the visitor is handed references only for the duration of the visit.
class PathVisitor final : public FieldVisitor {
public:
    // Keeps the pointer to the text, not a copy, so the string must outlive the visitor.
    PathVisitor(std::vector<std::string> segments, const std::string* writeText, std::string where)
        : segs_(std::move(segments)), writeText_(writeText), where_(std::move(where)) {}

    void field(std::string_view name, bool& v) override {
        if (!leaf(name)) return;
        if (!writeText_) return found({FieldAccess::Kind::Bool, v ? "true" : "false"});
        if (*writeText_ == "true") v = true;
        else if (*writeText_ == "false") v = false;
        else fail("expected true or false");
        done_ = true;
    }
    void field(std::string_view name, int& v) override {
        if (!leaf(name)) return;
        if (!writeText_) return found({FieldAccess::Kind::Int, std::to_string(v)});
        auto parsed = parseInt(*writeText_);
        if (!parsed) fail("expected a whole number");
        v = *parsed;
        done_ = true;
    }
    void field(std::string_view name, float& v) override {
        if (!leaf(name)) return;
        if (!writeText_) return found({FieldAccess::Kind::Float, FieldAccess::formatFloat(v)});
        auto parsed = parseFloat(*writeText_);
        if (!parsed) fail("expected a number");
        v = *parsed;
        done_ = true;
    }
    void field(std::string_view name, float& v, const Range& range) override {
        // Reads and fields that do not match need no range, so the plain overload handles them. A
        // value already outside the range can therefore still be read.
        if (!leaf(name) || !writeText_) return field(name, v);
        auto parsed = parseFloat(*writeText_);
        if (!parsed || !range.holds(*parsed)) fail(range.expected());
        v = *parsed;
        done_ = true;
    }
    void field(std::string_view name, int& v, const Range& range) override {
        if (!leaf(name) || !writeText_) return field(name, v);
        auto parsed = parseInt(*writeText_);
        // The range is tested only once the text has parsed; both failures give the same message,
        // built from the range itself.
        if (!parsed || !range.holds(static_cast<float>(*parsed))) fail(range.expected("a whole number"));
        v = *parsed;
        done_ = true;
    }
    void field(std::string_view name, std::string& v) override {
        if (!leaf(name)) return;
        if (!writeText_) return found({FieldAccess::Kind::Text, v});
        v = *writeText_;
        done_ = true;
    }
    void field(std::string_view name, Color& v) override {
        if (!leaf(name)) return;
        if (!writeText_) return found({FieldAccess::Kind::Text, v.text()});
        // Checked before the Color is built, so a text that names no colour throws with the field
        // unchanged.
        if (!readColor(*writeText_)) fail(std::string(Color::kExpected));
        v = Color(*writeText_);
        done_ = true;
    }
    void field(std::string_view name, Vector2& v) override {
        if (!leaf(name)) return;
        if (!writeText_) return found({FieldAccess::Kind::Vector, joinFloats({v.x, v.y})});
        auto n = parseNumbers(*writeText_);
        // parseNumbers accepts any count, so the size test is what refuses "1" or "1 2 3" here.
        if (!n || n->size() != 2) fail("expected 2 numbers (x y)");
        v = {(*n)[0], (*n)[1]};
        done_ = true;
    }
    void field(std::string_view name, Vector3& v) override {
        if (!leaf(name)) return;
        if (!writeText_) return found({FieldAccess::Kind::Vector, joinFloats({v.x, v.y, v.z})});
        auto n = parseNumbers(*writeText_);
        if (!n || n->size() != 3) fail("expected 3 numbers (x y z)");
        v = {(*n)[0], (*n)[1], (*n)[2]};
        done_ = true;
    }
    void field(std::string_view name, Quaternion& v) override {
        if (!leaf(name)) return;
        if (!writeText_) return found({FieldAccess::Kind::Vector, joinFloats({v.x, v.y, v.z, v.w})});
        auto n = parseNumbers(*writeText_);
        // The count picks the meaning: "90" is a turn of 90 degrees about z, "0 0 0 1" gives the
        // four components. Two, three or more than four numbers are refused.
        if (n && n->size() == 1) {
            v = Quaternion::aboutZ((*n)[0]);
        } else if (n && n->size() == 4) {
            Quaternion q{(*n)[0], (*n)[1], (*n)[2], (*n)[3]};
            // The dot product is the squared length, so this refuses lengths below about 0.000001,
            // which cannot be normalised to a meaningful rotation.
            if (q.dot(q) < 1e-12f) fail("expected a rotation, got a quaternion of length 0");
            // Stored at unit length: "0 0 0 2" is written as 0 0 0 1, so a later read may differ
            // from the text written.
            v = q.normalized();
        } else {
            fail("expected degrees about z or 4 numbers (x y z w)");
        }
        done_ = true;
    }
    void field(std::string_view name, Ref<GameObject>& v) override {
        if (!leaf(name)) return;
        if (!writeText_) return found(referenceText(v.get()));
        if (*writeText_ == "null") v = nullptr;
        else v = lookUp();
        done_ = true;
    }
    void field(std::string_view name, Ref<Transform>& v) override {
        if (!leaf(name)) return;
        // A Transform is named by the path of the object it sits on, so the same text works for
        // object, transform and component references.
        if (!writeText_) return found(referenceText(v.get() ? &v.get()->gameObject() : nullptr));
        if (*writeText_ == "null") v = nullptr;
        else v = &lookUp()->transform();
        done_ = true;
    }
    void componentField(std::string_view name, ComponentRefField& ref) override {
        if (!leaf(name)) return;
        if (!writeText_) {
            Component* c = ref.get();
            return found(referenceText(c ? &c->gameObject() : nullptr));
        }
        if (*writeText_ == "null") {
            ref.set(nullptr);
        } else {
            GameObject* o = lookUp();
            bool set = false;
            for (auto& c : o->components())
                if ((set = ref.set(c.get()))) break;
            if (!set) fail("the object " + *writeText_ + " has no component of the type this field holds");
        }
        done_ = true;
    }
    void methodField(std::string_view name, MethodField& m) override {
        if (!leaf(name)) return;
        // The overload repeats the leaf test and sets done_, so the step after it can only ask
        // whether this was a write.
        field(name, m.method);
        // A renamed method is bound again when the call or event next fires.
        if (writeText_) m.bound.clear();
    }
    void recordFileField(std::string_view name, RecordFileField& f) override {
        // A path ending here means the file name, which can be read but not written. A longer path
        // goes on into the record's own fields, for reads and writes alike.
        if (leaf(name)) {
            if (writeText_) fail("names the file its record is read from when the scene loads; it cannot be set");
            return found({FieldAccess::Kind::Text, f.path});
        }
        // The record's values, as they were read from the file.
        if (enterRecord(name)) {
            f.record(*this);
            leaveRecord();
        }
    }
    void enumField(std::string_view name, EnumField& e) override {
        if (!leaf(name)) return;
        std::string texts;
        for (const EnumValueName& n : e.names()) {
            // Where two names share a value, the read gives the first one listed.
            if (!writeText_ && n.value == e.get()) return found({FieldAccess::Kind::Text, std::string(n.text)});
            if (writeText_ && *writeText_ == n.text) {
                e.set(n.value);
                done_ = true;
                return;
            }
            texts += (texts.empty() ? "" : ", ") + std::string(n.text);
        }
        // A value without a name reads as its number.
        if (!writeText_) return found({FieldAccess::Kind::Text, std::to_string(e.get())});
        fail("expected one of " + texts);
    }

    // Uses two path segments, the list's name and the index. For "clips.0.name", depth_ goes from
    // 0 to 2, the element's fields are compared with "name", and depth_ returns to 0.
    void listField(std::string_view name, ListField& list) override {
        if (done_ || depth_ >= segs_.size() || name != segs_[depth_]) return;
        if (depth_ + 1 == segs_.size()) fail("is a list; name an element's field (" + joined(depth_) + ".0...)");
        auto index = parseInt(segs_[depth_ + 1]);
        if (!index || *index < 0) fail("expected a list index after " + joined(depth_));
        // With 3 entries the indexes 0 to 2 are valid. A write never grows the list.
        if (static_cast<std::size_t>(*index) >= list.size())
            fail("index " + segs_[depth_ + 1] + " is past the end of " + joined(depth_) + " (" + std::to_string(list.size()) +
                 " entries)");
        if (depth_ + 2 == segs_.size()) fail("is a list entry; name one of its fields");
        depth_ += 2;
        list.visitElement(static_cast<std::size_t>(*index), *this);
        depth_ -= 2;
        // The list matched but the rest of the path did not, so the search ends here with an error
        // instead of going on to later fields.
        if (!done_) missing();
    }

    // Returning true moves one segment down the path, so the caller must pair it with leaveRecord;
    // after false it must not call that.
    bool enterRecord(std::string_view name) override {
        if (done_ || depth_ >= segs_.size() || name != segs_[depth_]) return false;
        if (depth_ + 1 == segs_.size()) fail("is a record; name one of its fields");
        ++depth_;
        return true;
    }
    void leaveRecord() override {
        --depth_;
        if (!done_) missing();
    }

    bool done() const { return done_; }
    const FieldAccess::Value& result() const { return result_; }
    [[noreturn]] void missing() const { throw FieldAccess::Error(where_ + ": no field " + joined(segs_.size() - 1)); }

private:
    // True only when the current name is the path's last segment. Once done_ is set it stays
    // false, so a later field of the same name is left alone.
    bool leaf(std::string_view name) const { return !done_ && depth_ + 1 == segs_.size() && name == segs_[depth_]; }
    void found(FieldAccess::Value v) {
        result_ = std::move(v);
        done_ = true;
    }
    static FieldAccess::Value referenceText(GameObject* o) {
        return {FieldAccess::Kind::Reference, o ? o->path() : std::string("null")};
    }
    GameObject* lookUp() const {
        Engine* e = Engine::currentOrNull();
        // With no engine running the lookup ends in the same error as an unknown path.
        GameObject* o = e ? e->findByPath(*writeText_) : nullptr;
        if (!o) fail("no object at path " + *writeText_ + " (give an object path or null)");
        return o;
    }
    std::string joined(std::size_t last) const {
        std::string out;
        for (std::size_t i = 0; i <= last && i < segs_.size(); ++i) {
            if (i) out += '.';
            out += segs_[i];
        }
        return out;
    }
    [[noreturn]] void fail(const std::string& why) const {
        std::string field = joined(segs_.size() - 1);
        // Gives, for a field speed, "field speed: expected a number, got `fast`". Reads have no
        // text to quote.
        std::string got = writeText_ ? ", got `" + *writeText_ + "`" : std::string();
        // "expected ..." reads after the field; other reasons say themselves.
        throw FieldAccess::Error(where_ + ": field " + field + ": " + why + (why.rfind("expected", 0) == 0 ? got : ""));
    }

    std::vector<std::string> segs_;
    const std::string* writeText_;
    std::string where_;
    // Index of the path segment that the fields now being declared are compared with.
    std::size_t depth_ = 0;
    bool done_ = false;
    FieldAccess::Value result_;
};

// Always returns at least one segment, an empty one for an empty path, so segs_.size() - 1 cannot
// wrap around.
std::vector<std::string> splitPath(std::string_view path) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = path.find('.', start);
        out.emplace_back(path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return out;
}

PathVisitor makeVisitor(std::string_view where, std::string_view path, const std::string* text) {
    auto segs = splitPath(path);
    // Refuses an empty path, a leading or trailing dot and "a..b" before any field is visited.
    for (auto& s : segs)
        if (s.empty())
            throw FieldAccess::Error(std::string(where) + ": field `" + std::string(path) + "` has an empty name between dots");
    return PathVisitor(std::move(segs), text, std::string(where));
}

std::string whereOf(Component& c) { return std::string(c.typeName()) + " on " + c.gameObject().path(); }

} // namespace

FieldAccess::Value FieldAccess::read(const Fields& fields, std::string_view where, std::string_view path) {
    PathVisitor v = makeVisitor(where, path, nullptr);
    fields(v);
    // Covers a first segment that matched nothing; a miss inside a record or list has already
    // thrown.
    if (!v.done()) v.missing();
    return v.result();
}

void FieldAccess::write(const Fields& fields, std::string_view where, std::string_view path, std::string_view text) {
    // The visitor points at this copy, so it is declared first and lives through the visit.
    std::string t(text);
    PathVisitor v = makeVisitor(where, path, &t);
    fields(v);
    if (!v.done()) v.missing();
}

FieldAccess::Value FieldAccess::read(Component& component, std::string_view path) {
    return read([&](FieldVisitor& v) { component.fields(v); }, whereOf(component), path);
}

void FieldAccess::write(Component& component, std::string_view path, std::string_view text) {
    write([&](FieldVisitor& v) { component.fields(v); }, whereOf(component), path, text);
}

std::string FieldAccess::formatFloat(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // Without this, negative zero would come out as "-0".
    if (value == 0) return "0"; // also -0
    char buf[64];
    // The fixed format gives the shortest digits that read back as the same float, without an
    // exponent: 0.00001 rather than 1e-05. Such texts stay well within 64 characters.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (ec != std::errc()) return std::to_string(value);
    return std::string(buf, end);
}

} // namespace engine
