/*
 * Finds the player's own gun files, checks them and adds them to the menu's carousel. findOwnGuns
 * returns the accepted guns in menu order, with one line of explanation for each file it refused.
 * addOwnGunsToMenu then builds a page for each accepted gun and shows those lines in the menu. The
 * two are tied by order: a gun's place in the list decides the build index its button carries.
 */
#include "app/OwnGuns.h"

#include <algorithm>
#include <set>

#include "engine/content/JsonFile.h"
#include "engine/core/ContentError.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Anchor.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/ui/GunSelection.h"
#include "game/weapon/Prebacaj.h"

namespace app {

namespace {

constexpr std::size_t kLongestName = 40; // as the shipped gun files allow

// A gun that has passed every check, kept with its `order` until the final sort.
struct Found {
    double order;
    std::string file;
    engine::BuildListEntry entry;
};

} // namespace

// A ContentError in one file costs that file alone: it becomes a line in `leftOut` and the search
// goes on.
OwnGuns findOwnGuns(const std::filesystem::path& folder, const std::vector<engine::BuildListEntry>& shipped,
                    const engine::ComponentRegistry& registry) {
    OwnGuns out;
    std::error_code ec;
    // Having no guns folder is normal and gives an empty result.
    if (!std::filesystem::is_directory(folder, ec)) return out;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.path().extension() == ".json" && e.is_regular_file(ec)) files.push_back(e.path());
    // A directory is listed in no particular order. Sorting makes the outcome repeatable: of two
    // files with the same name field, the first by path gets it.
    std::sort(files.begin(), files.end());

    std::set<std::string> names;
    // The shipped names are taken from the start, so no own gun can share one.
    for (const engine::BuildListEntry& s : shipped) names.insert(s.name);
    std::vector<Found> found;
    for (const std::filesystem::path& file : files) {
        const std::string shown = file.filename().string();
        auto leave = [&](const std::string& why) { out.leftOut.push_back(shown + ": " + why); };
        try {
            engine::JsonFile gun = engine::readJsonFile(file);
            const nlohmann::json& root = gun.root;
            if (!root.is_object()) {
                leave("a gun file is one JSON object {\"name\": ..., \"family\": ...}");
                continue;
            }
            auto name = root.find("name");
            // The order of the tests matters: get_ref throws on a value that is not a string, so
            // is_string has to come first.
            if (name == root.end() || !name->is_string() || name->get_ref<const std::string&>().empty() ||
                name->get_ref<const std::string&>().size() > kLongestName) {
                leave("field name: missing or not a name of 1 to 40 characters");
                continue;
            }
            const std::string& gunName = name->get_ref<const std::string&>();
            if (names.count(gunName)) {
                leave("field name: \"" + gunName + "\" is taken by another gun; allowed: a name of its own");
                continue;
            }
            double order = 0;
            // A missing or non-numeric `order` counts as 0, which places the gun after one with -1
            // and before one with 1.
            if (auto o = root.find("order"); o != root.end() && o->is_number()) order = o->get<double>();
            // The scene has the same file name one folder down: `guns/a.json` goes with
            // `guns/scenes/a.json`.
            const std::filesystem::path scene = folder / "scenes" / file.filename();
            if (!std::filesystem::is_regular_file(scene, ec)) {
                leave("no scene scenes/" + shown + "; write it with python3 content/tools/make_gun_scenes.py --gun " +
                      file.string() + " --out " + (folder / "scenes").string());
                continue;
            }
            // The whole check the game makes of a scene: every object, component, field, call and art file.
            engine::Scene check(gunName, -1);
            // Loads into a scene that is thrown away afterwards; what fails in it throws
            // ContentError and is reported below.
            engine::loadSceneFile(scene, check, registry);
            const engine::GameObject* trigger = check.findWithTag("tr");
            if (!trigger || !trigger->getComponent<game::Prebacaj>()) {
                leave("scenes/" + shown + " is not a gun's scene: no trigger (tag tr) with a Prebacaj");
                continue;
            }
            // The name is taken only now, so a refused file does not block a later one that uses
            // the same name.
            names.insert(gunName);
            found.push_back({order, shown, {gunName, scene}});
        } catch (const engine::ContentError& e) {
            // The line names the file once: a message that starts with the file's path drops it.
            std::string why = e.what();
            // The path may be spelt in either of two ways. With `/g/a.json: bad field`, the path,
            // colon and space go, and `leave` makes it `a.json: bad field`.
            for (const std::string& path : {file.string(), engine::shownContentPath(file)})
                if (why.rfind(path + ":", 0) == 0) {
                    why.erase(0, path.size() + 1);
                    if (!why.empty() && why[0] == ' ') why.erase(0, 1);
                    break;
                }
            leave(why);
        }
    }
    // A stable sort keeps path order among equals: a, b and c with orders 2, 0 and 0 come out as
    // b, c, a.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.order < b.order; });
    for (Found& f : found) out.guns.push_back(std::move(f.entry));
    return out;
}

// `firstBuildIndex` is the build index of the first gun in `own.guns`; the others must follow it
// in the build list in the same order.
void addOwnGunsToMenu(engine::Scene& menu, const OwnGuns& own, int firstBuildIndex) {
    engine::GameObject* carousel = menu.findByPath("Canvas/Guns");
    engine::GameObject* scripts = menu.findByPath("Menu Scripts");
    auto* selection = scripts ? scripts->getComponent<game::GunSelection>() : nullptr;
    // A menu without the expected parts is left as it is, without pages and without the note.
    if (!carousel || !selection || selection->listOgGun.empty()) return;
    // The first shipped gun is the model for position and click. These pointers lead to the object
    // and its button, not into `listOgGun`, so they stay valid while the list grows below.
    const engine::GameObject* first = selection->listOgGun.front().gun.get();
    const auto* firstButton = first ? first->getComponent<engine::Button>() : nullptr;
    if (!first || !firstButton || firstButton->onClickCalls.empty()) return;
    const engine::Vector3 at = first->transform().localPosition();

    int index = firstBuildIndex;
    for (const engine::BuildListEntry& gun : own.guns) {
        engine::GameObject& item = menu.createObject(gun.name, carousel);
        item.transform().setLocalPosition(at);
        // All the pages share one position, so they would lie on top of each other if they started
        // out active.
        item.setActive(false);
        // No menu picture of its own: a plate, which is also what a tap presses.
        auto& plate = item.addComponent<engine::SpriteRenderer>();
        plate.shape = engine::Renderer::Shape::Rounded;
        plate.size = {700, 240};
        plate.setColor("#3a4450d0");
        auto& button = item.addComponent<engine::Button>();
        // Copies what a shipped gun's button calls and changes just the argument: with
        // `firstBuildIndex` 10, the new guns get 10, 11 and so on.
        button.onClickCalls = {firstButton->onClickCalls.front()};
        button.onClickCalls.front().intArgument = index++;
        button.onClickCalls.front().bound.clear();
        engine::GameObject& label = menu.createObject("Name", &item);
        auto& text = label.addComponent<engine::Text>();
        text.setText(gun.name);
        text.fontSize = 44;
        text.setOutline("#0b0d10d0");
        // Where its page is ("9 / 10"), which the carousel writes, under the name.
        engine::GameObject& where = menu.createObject("Position", &item);
        where.transform().setLocalPosition({0, -80, 0});
        auto& position = where.addComponent<engine::Text>();
        position.fontSize = 24;
        position.setColor("#aeb8c2");
        // Adding the page to this list is what makes it known to the GunSelection; creating the
        // objects alone does not.
        selection->listOgGun.push_back({engine::Ref<engine::GameObject>(&item), "", engine::Ref<engine::Text>(&position)});
    }
    // Separate from the loop, so the note appears even when every file was refused and no page was
    // added.
    if (!own.leftOut.empty()) {
        engine::GameObject* canvas = menu.findByPath("Canvas");
        if (!canvas) return;
        std::string lines = "Left out of the guns folder:";
        for (const std::string& line : own.leftOut) lines += "\n" + line;
        engine::GameObject& note = menu.createObject("own guns left out", canvas);
        note.transform().setLocalPosition({640, 575, 0});
        auto& text = note.addComponent<engine::Text>();
        text.setText(lines);
        text.fontSize = 16;
        text.setOutline("#0b0d10d0");
        note.addComponent<engine::Anchor>().point = {0.5f, 1.0f};
    }
}

} // namespace app
