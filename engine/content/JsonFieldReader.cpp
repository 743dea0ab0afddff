/*
 * Copies values from a JSON object into the fields that a component or record declares, one call
 * per field. Two passes walk the same JSON: the values pass checks and stores plain data, and the
 * references pass looks up scene objects and binds methods. A stack of frames tracks the object
 * being read, and one shared list of names notes which fields were asked for at each level, so
 * that leftover keys can be refused. A plain field whose key is absent keeps its value.
 */
#include "engine/content/JsonFieldReader.h"

#include <cxxabi.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/content/JsonFile.h"
#include "engine/core/ContentError.h"
#include "engine/core/ContentPath.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MethodBinding.h"
#include "engine/scene/Scene.h"

namespace engine {

using nlohmann::json;

namespace {

// "game::Repertir" -> "Repertir": the name a content author knows the type by.
std::string shortTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. If it
    // fails, the raw type name is used instead.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && d ? d.get() : type.name();
    auto colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

bool toFloat(const json& v, float& out) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    // Tested as a double, because converting an out-of-range double such as 1e39 to float is
    // undefined. The negated <= also refuses NaN. On failure out is not written, so a field passed
    // in directly keeps its value.
    if (!(std::fabs(d) <= FLT_MAX)) return false;
    out = static_cast<float>(d);
    return true;
}

} // namespace

// Builds the result in a local, so a bad third number leaves out untouched. With defaultZ 1, [2,
// 3] gives (2, 3, 1), while [2, 3, 4] does not use the default.
bool JsonFieldReader::toVector3(const json& value, Vector3& out, float defaultZ) {
    if (!value.is_array() || value.size() < 2 || value.size() > 3) return false;
    Vector3 v{0, 0, defaultZ};
    if (!toFloat(value[0], v.x) || !toFloat(value[1], v.y)) return false;
    if (value.size() == 3 && !toFloat(value[2], v.z)) return false;
    out = v;
    return true;
}

bool JsonFieldReader::toRotation(const json& value, Quaternion& out) {
    float degrees;
    if (toFloat(value, degrees)) {
        out = Quaternion::aboutZ(degrees);
        return true;
    }
    if (!value.is_array() || value.size() != 4) return false;
    Quaternion q;
    if (!toFloat(value[0], q.x) || !toFloat(value[1], q.y) || !toFloat(value[2], q.z) || !toFloat(value[3], q.w)) return false;
    // A squared length under 1e-12 is a length under one millionth, too short to normalise. Other
    // inputs need not have unit length: [0, 0, 0, 2] has squared length 4 and becomes [0, 0, 0,
    // 1].
    if (q.dot(q) < 1e-12f) return false;
    out = q.normalized();
    return true;
}

// Only pointers and views are kept, so the JSON object, the scene and the text of the reserved
// keys must outlive the reader. The outermost frame has an empty label and so adds nothing to
// field paths.
JsonFieldReader::JsonFieldReader(const json& object, Where where, Pass pass, const Scene* scene,
                                 std::vector<std::string_view> reserved)
    : reserved_(std::move(reserved)), where_(where), pass_(pass), scene_(scene) {
    frames_.push_back({&object, {}, 0});
    if (!object.is_object()) expected({}, "expected an object", object);
}

// By now each nested record and list element has taken its names off known_, so what is left
// belongs to the outermost object.
void JsonFieldReader::finish() {
    if (pass_ == Pass::Values) checkKeys(frames_.front());
}

// --- messages

std::string JsonFieldReader::prefix() const {
    std::string p(where_.file);
    // The separator changes after the first part written, so either part may be missing: "a.json:
    // object Menu, component Text" or "a.json: component Text".
    const char* sep = ": ";
    if (!where_.object.empty()) {
        p += sep;
        p += "object ";
        p += where_.object;
        sep = ", ";
    }
    if (!where_.component.empty()) {
        p += sep;
        p += "component ";
        p += where_.component;
        sep = ", ";
    }
    return p;
}

// Joins the labels of the open frames and the name with dots: inside a frame labelled "clips[0]",
// the field "speed" gives "clips[0].speed".
std::string JsonFieldReader::fieldPath(std::string_view name) const {
    std::string path;
    for (const Frame& f : frames_) {
        if (f.label.empty()) continue;
        if (!path.empty()) path += '.';
        path += f.label;
    }
    if (!name.empty()) {
        if (!path.empty()) path += '.';
        path += name;
    }
    return path;
}

void JsonFieldReader::fail(std::string_view name, const std::string& what) const {
    std::string msg = prefix();
    std::string path = fieldPath(name);
    if (!path.empty()) msg += (where_.object.empty() && where_.component.empty() ? ": field " : ", field ") + path;
    throw ContentError(msg + ": " + what);
}

void JsonFieldReader::expected(std::string_view name, std::string_view expectation, const json& got) const {
    fail(name, std::string(expectation) + ", got " + describeJson(got));
}

// Throws on the first key that no field asked for. The names are read from firstKnown to the end
// of known_, so the frame must be the innermost one open and its names must not have been dropped
// yet.
void JsonFieldReader::checkKeys(const Frame& frame) const {
    bool outermost = &frame == &frames_.front();
    auto knownBegin = known_.begin() + static_cast<std::ptrdiff_t>(frame.firstKnown);
    for (auto it = frame.object->begin(); it != frame.object->end(); ++it) {
        const std::string& key = it.key();
        // Reserved keys pass only in the outermost object; a nested record with a key of that name
        // needs a field for it.
        if (outermost && std::find(reserved_.begin(), reserved_.end(), key) != reserved_.end()) continue;
        if (std::find(knownBegin, known_.end(), key) != known_.end()) continue;

        std::vector<std::string> names;
        for (auto k = knownBegin; k != known_.end(); ++k)
            if (std::find(names.begin(), names.end(), *k) == names.end()) names.push_back(*k);
        std::string list;
        for (auto& n : names) list += (list.empty() ? "" : ", ") + n;
        std::string what =
            "unknown field \"" + key + "\" (" + (names.empty() ? "it has no fields" : "known fields: " + list) + ")";
        // The frame's own path; frames below it are gone by the time it is checked.
        std::string msg = prefix();
        std::string path;
        for (const Frame& f : frames_) {
            if (!f.label.empty()) path += (path.empty() ? "" : ".") + f.label;
            if (&f == &frame) break;
        }
        if (!path.empty()) msg += (where_.object.empty() && where_.component.empty() ? ": field " : ", field ") + path;
        throw ContentError(msg + ": " + what);
    }
}

// --- values

const json* JsonFieldReader::value(std::string_view name) {
    // Noted before the lookup, so a field whose key is absent still counts as known and is listed
    // in the error for an unknown key. Each field method therefore calls this before it returns
    // early for the pass.
    known_.emplace_back(name);
    const json& o = *frames_.back().object;
    auto it = o.find(name);
    return it == o.end() ? nullptr : &*it;
}

void JsonFieldReader::field(std::string_view name, bool& out) {
    const json* v = value(name);
    if (!v || pass_ != Pass::Values) return;
    if (!v->is_boolean()) expected(name, "expected true or false", *v);
    out = v->get<bool>();
}

int JsonFieldReader::toInt(std::string_view name, const json& v) const {
    if (!v.is_number_integer()) expected(name, "expected an integer", v);
    // The JSON library parses non-negative integers as unsigned 64-bit, so they are compared in
    // that type. Read as signed, 18446744073709551615 would turn into -1 and pass the range test.
    if (v.is_number_unsigned() ? v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)
                               : (v.get<std::int64_t>() < INT_MIN || v.get<std::int64_t>() > INT_MAX))
        expected(name, "expected an integer from -2147483648 to 2147483647", v);
    return static_cast<int>(v.get<std::int64_t>());
}

void JsonFieldReader::field(std::string_view name, int& out) {
    const json* v = value(name);
    if (!v || pass_ != Pass::Values) return;
    out = toInt(name, *v);
}

void JsonFieldReader::field(std::string_view name, float& out) {
    const json* v = value(name);
    if (!v || pass_ != Pass::Values) return;
    if (!toFloat(*v, out))
        expected(name, v->is_number() ? "expected a number within the range of a float" : "expected a number", *v);
}

void JsonFieldReader::field(std::string_view name, float& out, const Range& range) {
    const json* v = value(name);
    if (!v || pass_ != Pass::Values) return;
    // Held in a local until the range is tested, so a refused value never reaches the field.
    float f = 0;
    if (!toFloat(*v, f) || !range.holds(f)) expected(name, range.expected(), *v);
    out = f;
}

void JsonFieldReader::field(std::string_view name, int& out, const Range& range) {
    const json* v = value(name);
    if (!v || pass_ != Pass::Values) return;
    int n = toInt(name, *v);
    if (!range.holds(static_cast<float>(n))) expected(name, range.expected("an integer"), *v);
    out = n;
}

void JsonFieldReader::field(std::string_view name, std::string& out) {
    const json* v = value(name);
    if (!v || pass_ != Pass::Values) return;
    if (!v->is_string()) expected(name, "expected a string", *v);
    out = v->get_ref<const std::string&>();
}

void JsonFieldReader::field(std::string_view name, Color& out) {
    const json* v = value(name);
    if (!v || pass_ != Pass::Values) return;
    if (!v->is_string()) expected(name, "expected a string", *v);
    const std::string& text = v->get_ref<const std::string&>();
    if (!readColor(text)) fail(name, std::string(Color::kExpected) + ", got \"" + text + "\"");
    out = Color(text);
}

void JsonFieldReader::field(std::string_view name, Vector2& out) {
    const json* v = value(name);
    if (!v || pass_ != Pass::Values) return;
    Vector2 r;
    if (!v->is_array() || v->size() != 2 || !toFloat((*v)[0], r.x) || !toFloat((*v)[1], r.y))
        expected(name, "expected [x, y]", *v);
    out = r;
}

void JsonFieldReader::field(std::string_view name, Vector3& out) {
    const json* v = value(name);
    if (!v || pass_ != Pass::Values) return;
    // No defaultZ is passed, so [x, y] sets z to 0 even when the field's default has another z.
    if (!toVector3(*v, out)) expected(name, kVector3Expected, *v);
}

void JsonFieldReader::field(std::string_view name, Quaternion& out) {
    const json* v = value(name);
    if (!v || pass_ != Pass::Values) return;
    if (!toRotation(*v, out)) expected(name, kRotationExpected, *v);
}

void JsonFieldReader::enumField(std::string_view name, EnumField& out) {
    const json* v = value(name);
    if (!v || pass_ != Pass::Values) return;
    std::string texts;
    // The comparison is exact, case included. Names passed over are collected, so when nothing
    // matches texts lists them all for the message.
    for (const EnumValueName& n : out.names()) {
        if (v->is_string() && v->get_ref<const std::string&>() == n.text) {
            out.set(n.value);
            return;
        }
        texts += (texts.empty() ? "" : ", ") + std::string(n.text);
    }
    if (!v->is_string()) expected(name, "expected a string, one of " + texts, *v);
    expected(name, "unknown value; expected one of " + texts, *v);
}

void JsonFieldReader::methodField(std::string_view name, MethodField& out) {
    const json* v = value(name);
    if (pass_ == Pass::Values) {
        out.bound.clear();
        if (v) {
            if (!v->is_string()) expected(name, "expected a method name (a string)", *v);
            out.method = v->get_ref<const std::string&>();
        }
        // Bound in the references pass, once the target exists.
        hasReferences_ = true;
        return;
    }
    // A declared target takes precedence over the owner, and an empty one is an error. A target
    // named in the same JSON is filled by its own field call in this pass, so it must be visited
    // before the method.
    const GameObject* receiver = out.target ? out.target->get() : owner_;
    if (!receiver) {
        if (out.target) fail(name, "method " + out.method + " has no target object");
        return; // read without a scene object: nothing to bind to
    }
    out.bound = bindMethod(*receiver, out.method, out.every);
    if (out.bound.empty())
        fail(name, "no behaviour of object " + receiver->path() + " has a method \"" + out.method +
                       "\" (its methods: " + methodNamesOf(*receiver) + ")");
    // One name may be bound to several methods, so each match is checked: a call that passes
    // nothing cannot supply an argument.
    for (const BoundMethod& m : out.bound)
        if (!out.takesArgument && m.type != ArgumentType::None)
            fail(name, "method " + out.method + " of object " + receiver->path() + " takes " +
                           std::string(argumentTypeName(m.type)) + ", but this call passes nothing");
}

void JsonFieldReader::recordFileField(std::string_view name, RecordFileField& out) {
    const json* v = value(name);
    if (!v || pass_ != Pass::Values) return;
    if (!v->is_string() || v->get_ref<const std::string&>().empty())
        expected(name, "expected the path of a file in the content folder", *v);
    const std::string& written = v->get_ref<const std::string&>();
    if (contentFolder_.empty()) fail(name, "this file cannot name other files");
    std::string problem;
    std::filesystem::path file = contentFileWithin(contentFolder_, contentFolder_, written, problem);
    if (!problem.empty()) fail(name, problem);
    // The inner message is wrapped in this field's path, so the user sees where the other file is
    // named as well as what failed in it.
    try {
        out.load(file, contentFolder_);
    } catch (const ContentError& e) {
        fail(name, e.what());
    }
    // Keeps the path as written in the JSON, not the resolved one, and only after the load has
    // succeeded.
    out.path = written;
}

// --- references

std::string_view JsonFieldReader::referencePath(std::string_view name, const json& v) {
    // Both null and "" come back as an empty path, which the callers take to mean no object. The
    // returned view points into the JSON.
    if (v.is_null()) return {};
    if (!v.is_string()) expected(name, "expected an object path (a string) or null", v);
    std::string_view path = v.get_ref<const std::string&>();
    if (!path.empty() && pass_ == Pass::Values) {
        if (!scene_) expected(name, "expected null (this file has no scene objects to refer to)", v);
        hasReferences_ = true;
    }
    return path;
}

// Called only in the references pass, when objects that come later in the file exist too. A
// missing scene is reported like a missing object.
GameObject& JsonFieldReader::resolve(std::string_view name, std::string_view path) const {
    GameObject* o = scene_ ? scene_->findByPath(path) : nullptr;
    if (!o) fail(name, "no object at path " + std::string(path) + " in this scene");
    return *o;
}

void JsonFieldReader::field(std::string_view name, Ref<GameObject>& out) {
    const json* v = value(name);
    if (!v) return;
    std::string_view path = referencePath(name, *v);
    if (path.empty()) {
        // An explicit null clears the reference in the values pass; a path leaves it unchanged
        // until the references pass.
        if (pass_ == Pass::Values) out = nullptr;
    } else if (pass_ == Pass::References) {
        out = &resolve(name, path);
    }
}

void JsonFieldReader::field(std::string_view name, Ref<Transform>& out) {
    const json* v = value(name);
    if (!v) return;
    std::string_view path = referencePath(name, *v);
    if (path.empty()) {
        if (pass_ == Pass::Values) out = nullptr;
    } else if (pass_ == Pass::References) {
        out = &resolve(name, path).transform();
    }
}

void JsonFieldReader::componentField(std::string_view name, ComponentRefField& out) {
    const json* v = value(name);
    if (!v) return;
    std::string_view path = referencePath(name, *v);
    if (path.empty()) {
        if (pass_ == Pass::Values) out.set(nullptr);
        return;
    }
    if (pass_ != Pass::References) return;
    GameObject& o = resolve(name, path);
    // set() tells whether the component fits the field, so the first fitting one in component
    // order is taken.
    for (auto& c : o.components())
        if (out.set(c.get())) return;
    fail(name, "object " + std::string(path) + " has no " + shortTypeName(out.type()) + " component");
}

// --- nesting

void JsonFieldReader::listField(std::string_view name, ListField& list) {
    const json* v = value(name);
    if (!v) return;
    std::size_t n;
    if (pass_ == Pass::Values) {
        if (!v->is_array()) expected(name, "expected a list of objects", *v);
        // The file's list replaces the default one; elements start from the record's defaults.
        n = v->size();
        // Shrinking to nothing first discards the default elements; resizing straight to n would
        // keep the first of them with their contents.
        list.resize(0);
        list.resize(n);
    } else {
        if (!v->is_array()) return;
        // The smaller size keeps the index inside both the JSON array and the list.
        n = std::min(v->size(), list.size());
    }
    for (std::size_t i = 0; i < n; ++i) {
        const json& element = (*v)[i];
        std::string label = std::string(name) + "[" + std::to_string(i) + "]";
        if (!element.is_object()) {
            if (pass_ != Pass::Values) continue;
            expected(label, "expected an object", element);
        }
        // firstKnown marks where this element's names begin in known_. They are checked while the
        // frame is open and then dropped, so the next element starts with none.
        frames_.push_back({&element, std::move(label), known_.size()});
        list.visitElement(i, *this);
        if (pass_ == Pass::Values) checkKeys(frames_.back());
        known_.resize(frames_.back().firstKnown);
        frames_.pop_back();
    }
}

// Returns true only when a frame was pushed, and only then may leaveRecord follow. An absent
// record keeps its defaults.
bool JsonFieldReader::enterRecord(std::string_view name) {
    const json* v = value(name);
    if (!v) return false;
    if (!v->is_object()) {
        if (pass_ != Pass::Values) return false;
        expected(name, "expected an object", *v);
    }
    frames_.push_back({v, std::string(name), known_.size()});
    return true;
}

// Returns normally in the references pass, so a caller must not count on it to stop there.
void JsonFieldReader::reject(std::string_view name, const std::string& what) {
    if (pass_ == Pass::Values) fail(name, what);
}

void JsonFieldReader::leaveRecord() {
    // The check must come before the names are dropped, as it reads them from the tail of known_.
    // Dropping them gives the enclosing object its own names back.
    if (pass_ == Pass::Values) checkKeys(frames_.back());
    known_.resize(frames_.back().firstKnown);
    frames_.pop_back();
}

} // namespace engine
