/*
 * Fills a scene from a JSON file and reads the build list that names such files. A builder creates
 * the tree of objects depth first, sets component values as it goes, and queues the components
 * that refer to other objects for a second walk once the tree is complete. The finished objects
 * are then checked for drawable art. If any of these steps throws, the objects made so far are
 * removed and the error is passed on. Build list entries become scene entries whose loading waits
 * until they are called.
 */
#include "engine/content/SceneLoader.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/content/JsonFieldReader.h"
#include "engine/content/JsonFile.h"
#include "engine/core/ContentError.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/ArtFile.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

using nlohmann::json;

namespace {

// Depth counts from 0 for the entries of "objects", so an object at depth 256 is still built and
// one at 257 is refused.
constexpr int kDeepestNesting = 256;

// The keys an object may have, in the order the error message lists them. A key read in object()
// but not listed here would be refused before it is reached.
constexpr std::array<std::string_view, 8> kObjectKeys = {"name",     "tag",   "active",     "position",
                                                         "rotation", "scale", "components", "children"};

std::string joinKeys(auto const& keys) {
    std::string s;
    for (std::string_view k : keys) {
        if (!s.empty()) s += ", ";
        s += k;
    }
    return s;
}

// Builds one file's objects. References are resolved after the whole tree exists, so a field
// may name an object that comes later in the file.
class SceneBuilder {
public:
    // Keeps references to the file, scene and registry, which must outlive the builder; the folder
    // is its own copy.
    SceneBuilder(const JsonFile& file, std::filesystem::path contentFolder, Scene& scene, const ComponentRegistry& registry)
        : file_(file), contentFolder_(std::move(contentFolder)), scene_(scene), registry_(registry) {}

    // The root may hold nothing but "objects", and an empty list is valid and builds nothing. One
    // path string is shared by the whole walk, each object adding its name and taking it off
    // again.
    void build() {
        const json& root = file_.root;
        if (!root.is_object()) fail("expected an object with \"objects\", got " + describeJson(root));
        for (auto it = root.begin(); it != root.end(); ++it)
            if (it.key() != "objects") fail("unknown key \"" + it.key() + "\" (a scene file has only \"objects\")");
        auto objects = root.find("objects");
        if (objects == root.end()) fail("missing \"objects\"");
        if (!objects->is_array()) fail("\"objects\" must be a list of objects, got " + describeJson(*objects));
        std::string path;
        for (std::size_t i = 0; i < objects->size(); ++i) object((*objects)[i], nullptr, path, "objects", i);
        resolveReferences();
    }

private:
    // Both pointers must stay valid until resolveReferences has run: values points into the JSON
    // of file_, and component belongs to its object in the scene.
    struct Pending {
        Component* component;
        const json* values;
    };

    [[noreturn]] void fail(const std::string& what) const { throw ContentError(file_.shownName + ": " + what); }
    [[noreturn]] void failAt(const std::string& objectPath, const std::string& what) const {
        fail("object " + objectPath + ": " + what);
    }

    // `path` holds the parent's path on entry and is restored on return.
    void object(const json& j, GameObject* parent, std::string& path, std::string_view listName, std::size_t index,
                int depth = 0) {
        // Remembered so that the name added below can be cut off again. Until then, slot() gives
        // the place by list, such as "objects[0]" or "Canvas/children[2]".
        std::size_t parentLength = path.size();
        // Where an object without a usable name is: its parent's path and its place in the list.
        auto slot = [&] { return (path.empty() ? "" : path + "/") + std::string(listName) + "[" + std::to_string(index) + "]"; };
        if (!j.is_object()) failAt(slot(), "expected an object, got " + describeJson(j));
        // Far beyond any real scene; keeps a fuzzed file from exhausting the stack.
        if (depth > kDeepestNesting)
            failAt(slot(), "objects nested more than " + std::to_string(kDeepestNesting) + " levels deep");

        auto name = j.find("name");
        if (name == j.end()) failAt(slot(), "missing \"name\"");
        if (!name->is_string()) failAt(slot(), "\"name\" must be a string, got " + describeJson(*name));
        const std::string& n = name->get_ref<const std::string&>();
        // A slash separates names in a path, so an object named "a/b" could not be told from a
        // child b of a.
        if (n.empty() || n.find('/') != std::string::npos)
            failAt(slot(), "name " + describeJson(*name) + " must be non-empty and without '/' (paths are made of names)");
        // From here path names this object, so messages use it in place of slot(), which would now
        // take the object for its own parent.
        if (!path.empty()) path += '/';
        path += n;

        // Keys are checked before the object is created, so a misspelt one is reported before
        // anything is applied from this entry.
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::find(kObjectKeys.begin(), kObjectKeys.end(), it.key()) == kObjectKeys.end())
                failAt(path, "unknown key \"" + it.key() + "\" (an object has " + joinKeys(kObjectKeys) + ")");

        GameObject& o = scene_.createObject(n, parent);
        Transform& t = o.transform();
        if (auto v = j.find("tag"); v != j.end()) {
            if (!v->is_string()) failAt(path, "\"tag\" must be a string, got " + describeJson(*v));
            o.setTag(v->get<std::string>());
        }
        if (auto v = j.find("active"); v != j.end()) {
            if (!v->is_boolean()) failAt(path, "\"active\" must be true or false, got " + describeJson(*v));
            o.setActive(v->get<bool>());
        }
        if (auto v = j.find("position"); v != j.end()) {
            Vector3 p;
            if (!JsonFieldReader::toVector3(*v, p))
                failAt(path, "position: " + std::string(JsonFieldReader::kVector3Expected) + ", got " + describeJson(*v));
            t.setLocalPosition(p);
        }
        if (auto v = j.find("rotation"); v != j.end()) {
            Quaternion q;
            if (!JsonFieldReader::toRotation(*v, q))
                failAt(path, "rotation: " + std::string(JsonFieldReader::kRotationExpected) + ", got " + describeJson(*v));
            t.setLocalRotation(q);
        }
        if (auto v = j.find("scale"); v != j.end()) {
            Vector3 s;
            // A missing z means 1 here, not 0 as for a position: [2, 3] scales by (2, 3, 1) and
            // does not flatten the object.
            if (!JsonFieldReader::toVector3(*v, s, 1.0f))
                failAt(path, "scale: " + std::string(JsonFieldReader::kVector3Expected) + ", got " + describeJson(*v));
            t.setLocalScale(s);
        }
        // Components are read before children, so while their fields are set none of the children
        // listed in the file exist yet.
        if (auto v = j.find("components"); v != j.end()) {
            if (!v->is_array()) failAt(path, "\"components\" must be a list, got " + describeJson(*v));
            for (std::size_t i = 0; i < v->size(); ++i) component((*v)[i], o, path, i);
        }
        if (auto v = j.find("children"); v != j.end()) {
            if (!v->is_array()) failAt(path, "\"children\" must be a list, got " + describeJson(*v));
            for (std::size_t i = 0; i < v->size(); ++i) object((*v)[i], &o, path, "children", i, depth + 1);
        }
        // Back to the parent's path, "Canvas/Title" to "Canvas", so the next sibling starts from
        // the same text. After a throw it is not restored, but then the whole build ends.
        path.resize(parentLength);
    }

    // Creates one component, attaches it and runs the values pass over its fields. Messages before
    // the type is known give its place in the list, later ones the type name.
    void component(const json& j, GameObject& o, const std::string& path, std::size_t index) {
        auto slot = [index] { return "components[" + std::to_string(index) + "]"; };
        if (!j.is_object()) failAt(path, slot() + ": expected an object with \"type\", got " + describeJson(j));
        auto type = j.find("type");
        if (type == j.end()) failAt(path, slot() + ": missing \"type\"");
        if (!type->is_string()) failAt(path, slot() + ": \"type\" must be a string, got " + describeJson(*type));
        const std::string& typeName = type->get_ref<const std::string&>();
        std::unique_ptr<Component> made = registry_.create(typeName);
        if (!made) failAt(path, "unknown component type " + describeJson(*type));

        // Attached first: a component knows its object while its fields are set. The scene is
        // not live, so nothing runs.
        Component& c = o.addComponent(std::move(made));
        // Set before the fields, so a component already has its enabled state while they are read.
        if (auto e = j.find("enabled"); e != j.end()) {
            if (!e->is_boolean())
                failAt(path, "component " + typeName + ": \"enabled\" must be true or false, got " + describeJson(*e));
            c.setEnabled(e->get<bool>());
        }
        // "type" and "enabled" are handled here and are not fields, so they are passed as
        // reserved; otherwise finish() would refuse them as unknown. The reader keeps views of
        // path and typeName, which both outlive it.
        JsonFieldReader reader(j, {file_.shownName, path, typeName}, JsonFieldReader::Pass::Values, &scene_, {"type", "enabled"});
        reader.setOwner(&o);
        reader.setContentFolder(contentFolder_);
        c.fields(reader);
        reader.finish();
        // Queued only when the reader met a reference or a method to bind, so other components are
        // walked once.
        if (reader.hasReferences()) pending_.push_back({&c, &j});
    }

    // Walks the queued components in file order. There is no finish() and no list of reserved
    // keys, because the values pass has already checked the keys; the content folder is not
    // needed, as record files are loaded in that pass only.
    void resolveReferences() {
        for (const Pending& p : pending_) {
            // A named local, since the reader keeps only a view of it.
            std::string path = p.component->gameObject().path();
            JsonFieldReader reader(*p.values, {file_.shownName, path, p.component->typeName()}, JsonFieldReader::Pass::References,
                                   &scene_);
            reader.setOwner(&p.component->gameObject());
            p.component->fields(reader);
        }
    }

    const JsonFile& file_;
    std::filesystem::path contentFolder_;
    Scene& scene_;
    const ComponentRegistry& registry_;
    std::vector<Pending> pending_;
};

[[noreturn]] void failIn(const std::string& shownFile, const std::string& what) { throw ContentError(shownFile + ": " + what); }

// Whether the object or one of its children draws art.
bool drawsArt(const GameObject& o) {
    if (auto* r = o.getComponent<Renderer>(); r && !r->art.empty()) return true;
    // The recursion reaches every descendant, not just direct children, and stops at the first
    // renderer with art.
    for (const Transform* child : o.transform().children())
        if (drawsArt(child->gameObject())) return true;
    return false;
}

// What the file's renderers ask to draw must be drawable: each art file lies inside the content
// folder, is there and is a whole SVG document. A collider shaped by art needs art to be shaped by.
void checkDrawing(Scene& scene, std::size_t firstObject, const std::filesystem::path& contentFolder,
                  const std::filesystem::path& artFolder, const std::string& shownFile) {
    const auto& objects = scene.objects();
    // Starts at the first object this load created, so objects already in the scene are not
    // checked.
    for (std::size_t i = firstObject; i < objects.size(); ++i) {
        GameObject& o = *objects[i];
        auto where = [&](const Component& c, const char* field) {
            return "object " + o.path() + ", component " + std::string(c.typeName()) + ", field " + field + ": ";
        };
        if (auto* r = o.getComponent<Renderer>()) {
            // Set on renderers without art as well, before the test for an empty path.
            r->setArtFolder(artFolder.string());
            if (!r->art.empty()) {
                std::string problem;
                std::filesystem::path file = contentFileWithin(contentFolder, artFolder, r->art, problem);
                // The file itself is examined only if its path was accepted, so the first problem
                // found is the one reported.
                if (problem.empty()) problem = artFileProblem(file);
                if (!problem.empty()) failIn(shownFile, where(*r, "art") + problem);
            }
        }
        for (auto& c : o.components()) {
            auto* collider = dynamic_cast<const Collider*>(c.get());
            if (!collider || !collider->shapedByArt()) continue;
            // The whole tree exists by now, so children listed after the collider's component are
            // counted too.
            const GameObject& source = collider->artSource();
            if (!drawsArt(source))
                failIn(shownFile, where(*collider, "shape") + "\"art\" takes the shape of the art of " + source.path() +
                                      ", which has no renderer with art, nor have its children");
        }
    }
}

} // namespace

void loadSceneFile(const std::filesystem::path& file, Scene& scene, const ComponentRegistry& registry) {
    // Filling a live scene would run each behaviour's hooks before its fields are set.
    if (scene.live()) throw std::logic_error("loadSceneFile: scene " + scene.name() + " is already live");
    // Read before the scene is touched and outside the try, so a file that cannot be parsed leaves
    // nothing to undo.
    JsonFile json = readJsonFile(file);
    // Marks where this file's objects begin; the clean-up below leaves the ones before it alone.
    const std::size_t before = scene.objects().size();
    try {
        SceneBuilder(json, contentFolderOf(file), scene, registry).build();
        // Inside the try, so art that cannot be drawn undoes the load just as a bad field does.
        checkDrawing(scene, before, contentFolderOf(file), artFolderOf(file), json.shownName);
    } catch (...) {
        // All or nothing: the objects made so far go, and with them every reference to them.
        const auto& objects = scene.objects();
        for (std::size_t i = before; i < objects.size(); ++i) {
            GameObject& o = *objects[i];
            // Only objects without a parent are destroyed directly; children are left to go with
            // them.
            if (!o.destroyed() && !o.transform().parent()) scene.destroy(o);
        }
        // Collected before the rethrow, so the caller gets the original exception after the
        // clean-up is done.
        scene.collect();
        throw;
    }
}

std::vector<BuildListEntry> loadBuildList(const std::filesystem::path& buildJson) {
    JsonFile file = readJsonFile(buildJson);
    const std::string& shown = file.shownName;
    // It always throws, and the code below depends on that: iterators are used without another
    // check once their test has passed.
    auto fail = [&](const std::string& what) { failIn(shown, what); };

    const json& root = file.root;
    if (!root.is_object()) fail("expected an object with \"scenes\", got " + describeJson(root));
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "scenes") fail("unknown key \"" + it.key() + "\" (a build list has only \"scenes\")");
    auto scenes = root.find("scenes");
    if (scenes == root.end()) fail("missing \"scenes\"");
    if (!scenes->is_array()) fail("\"scenes\" must be a list, got " + describeJson(*scenes));

    std::vector<BuildListEntry> out;
    out.reserve(scenes->size());
    const std::filesystem::path folder = buildJson.parent_path();
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        const json& e = (*scenes)[i];
        std::string slot = "scenes[" + std::to_string(i) + "]";
        if (!e.is_object()) fail(slot + ": expected an object with \"name\" and \"file\", got " + describeJson(e));
        for (auto it = e.begin(); it != e.end(); ++it)
            if (it.key() != "name" && it.key() != "file")
                fail(slot + ": unknown key \"" + it.key() + "\" (an entry has name and file)");
        // The message tests for a missing key again because an end iterator must not be
        // dereferenced to describe the value.
        auto name = e.find("name");
        if (name == e.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
            fail(slot + ": \"name\" must be a non-empty string" + (name == e.end() ? "" : ", got " + describeJson(*name)));
        slot += " " + describeJson(*name);
        auto f = e.find("file");
        if (f == e.end() || !f->is_string() || f->get_ref<const std::string&>().empty())
            fail(slot + ": \"file\" must be a non-empty string" + (f == e.end() ? "" : ", got " + describeJson(*f)));

        BuildListEntry entry{name->get<std::string>(), {}};
        // Each earlier entry was either added or ended the load, so an index in out is also the
        // index in the file, and k can be shown as scenes[k].
        for (std::size_t k = 0; k < out.size(); ++k)
            if (out[k].name == entry.name)
                fail(slot + ": the name is already used by scenes[" + std::to_string(k) + "]; scene names must be unique");
        // The build list's folder is the content folder: its scenes lie inside it.
        std::string problem;
        entry.file = contentFileWithin(folder, folder, f->get_ref<const std::string&>(), problem);
        if (!problem.empty()) fail(slot + ": field file: " + problem);
        // With an error code the test does not throw; a path that cannot be examined counts as
        // having no scene file.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(entry.file, ec)) fail(slot + ": no scene file at " + shownContentPath(entry.file));
        out.push_back(std::move(entry));
    }
    return out;
}

// Opens no scene file itself: errors inside a scene appear when its entry is called. Each entry
// copies its path, so the list may go away, but it holds the registry by pointer, so the registry
// must outlive the entries.
std::vector<SceneEntry> makeSceneEntries(const std::vector<BuildListEntry>& list, const ComponentRegistry& registry) {
    std::vector<SceneEntry> out;
    out.reserve(list.size());
    for (const BuildListEntry& e : list)
        out.push_back({e.name, [file = e.file, reg = &registry](Scene& scene) { loadSceneFile(file, scene, *reg); }});
    return out;
}

} // namespace engine
