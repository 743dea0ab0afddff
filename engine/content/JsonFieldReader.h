// Applies the values of a JSON object to the editor fields of a component or record through
// its `fields` declaration: every key must be some field's, every value of the field's type.
// Failures are ContentError with one message naming the file, object, component and field.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/FieldVisitor.h"

namespace engine {

class Scene;

class JsonFieldReader final : public FieldVisitor {
public:
    // Values are read first; references to objects are resolved in a second walk over the
    // same JSON once every object of the file exists.
    enum class Pass { Values, References };

    // What the messages name. The strings must outlive the reader; empty parts are left out.
    struct Where {
        std::string_view file; // as shown to the user
        std::string_view object; // object path ("Canvas/status/Text")
        std::string_view component; // component type ("Text")
    };

    // `scene` answers the object paths of references; without one (a settings file) a
    // reference is an error. `reserved` keys belong to the caller ("type", "enabled").
    JsonFieldReader(const nlohmann::json& object, Where where, Pass pass = Pass::Values, const Scene* scene = nullptr,
                    std::vector<std::string_view> reserved = {});

    // After fields(): every key of the object must have been read by a field.
    void finish();
    // The values pass met a reference that the references pass has to resolve.
    bool hasReferences() const { return hasReferences_; }
    // The object of the component being read: it receives the methods named without a target.
    void setOwner(const GameObject* owner) { owner_ = owner; }
    // The folder that the paths of record files are relative to and must stay inside; without
    // one (a settings file read on its own) a record file field is an error.
    void setContentFolder(std::filesystem::path folder) { contentFolder_ = std::move(folder); }

    void field(std::string_view name, bool& value) override;
    void field(std::string_view name, int& value) override;
    void field(std::string_view name, float& value) override;
    void field(std::string_view name, float& value, const Range& range) override;
    void field(std::string_view name, int& value, const Range& range) override;
    void field(std::string_view name, std::string& value) override;
    void field(std::string_view name, Color& value) override;
    void field(std::string_view name, Vector2& value) override;
    void field(std::string_view name, Vector3& value) override;
    void field(std::string_view name, Quaternion& value) override;
    void field(std::string_view name, Ref<GameObject>& value) override;
    void field(std::string_view name, Ref<Transform>& value) override;
    void componentField(std::string_view name, ComponentRefField& value) override;
    void enumField(std::string_view name, EnumField& value) override;
    void methodField(std::string_view name, MethodField& value) override;
    void recordFileField(std::string_view name, RecordFileField& value) override;
    void listField(std::string_view name, ListField& list) override;
    bool enterRecord(std::string_view name) override;
    void leaveRecord() override;
    // Throws ContentError naming the field (values pass only).
    void reject(std::string_view name, const std::string& what) override;
    using FieldVisitor::field;

    // The conversions of the fields, shared with the scene loader's transforms; false when
    // the value has another shape. [x, y] leaves z at `defaultZ`; a rotation is a number of
    // degrees about z or [x, y, z, w] (normalised; all zeros is refused).
    static bool toVector3(const nlohmann::json& value, Vector3& out, float defaultZ = 0);
    static bool toRotation(const nlohmann::json& value, Quaternion& out);
    static constexpr std::string_view kVector3Expected = "expected [x, y] or [x, y, z]";
    static constexpr std::string_view kRotationExpected = "expected degrees about z or [x, y, z, w]";

private:
    struct Frame {
        const nlohmann::json* object;
        std::string label; // "clips[0]", "spring"; empty for the outermost object
        std::size_t firstKnown; // this frame's field names start here in known_
    };

    // The value of a field of the current object, or null when the key is absent.
    const nlohmann::json* value(std::string_view name);
    // An integer field's value; throws ContentError naming the field when it is none.
    int toInt(std::string_view name, const nlohmann::json& v) const;
    [[noreturn]] void fail(std::string_view name, const std::string& what) const;
    [[noreturn]] void expected(std::string_view name, std::string_view expectation, const nlohmann::json& got) const;
    void checkKeys(const Frame& frame) const;
    std::string fieldPath(std::string_view name) const;
    std::string prefix() const;
    // For a reference field: the path it names, or empty for none.
    std::string_view referencePath(std::string_view name, const nlohmann::json& v);
    GameObject& resolve(std::string_view name, std::string_view path) const;

    std::vector<Frame> frames_;
    std::vector<std::string> known_;
    std::vector<std::string_view> reserved_;
    Where where_;
    Pass pass_;
    const Scene* scene_;
    const GameObject* owner_ = nullptr;
    std::filesystem::path contentFolder_;
    bool hasReferences_ = false;
};

} // namespace engine
