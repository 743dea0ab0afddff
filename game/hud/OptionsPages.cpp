/*
 * Builds the pages and tabs from the names of the panel's children, then switches between them by
 * turning objects on and off. Lists count from 0 and names from 1, so "page 2" and "tab 2" both
 * stand at index 1. start() fills both lists and ends in ShowPage(), which the tabs' listeners
 * call afterwards.
 */
#include "game/hud/OptionsPages.h"

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/weapon/Lookup.h"

namespace game {

namespace {
constexpr std::string_view kBehaviour = "OptionsPages";
}

void OptionsPages::start() {
    // Index 0 is reserved for the first page, which has no object of its own, so "page 2" lands at
    // index 1. Numbering must have no gaps: the search stops at the first number not found.
    pages.assign(1, {});
    for (int n = 2; engine::GameObject* page = gameObject().findChild("page " + std::to_string(n)); ++n)
        pages.push_back({engine::Ref<engine::GameObject>(page)});
    tabs.clear();
    for (int n = 1; engine::GameObject* tab = gameObject().findChild("tab " + std::to_string(n)); ++n) {
        engine::Button& b = requireComponent<engine::Button>(*tab, kBehaviour);
        b.onClick.push_back([ref = engine::Ref<OptionsPages>(this), page = n - 1] {
            if (OptionsPages* p = ref.get()) p->ShowPage(page);
        });
        tabs.emplace_back(&b);
    }
    for (engine::Transform* c : gameObject().transform().children()) {
        const std::string& name = c->gameObject().name();
        // rfind with position 0 tests only the start of the name. "close" joins no page, so
        // switching never hides it.
        if (name != "close" && name.rfind("page ", 0) != 0 && name.rfind("tab ", 0) != 0) pages[0].emplace_back(&c->gameObject());
    }
    if (tabs.size() != pages.size())
        contentError(std::string(kBehaviour) + " of " + gameObject().path() + " in scene " + activeSceneName(gameObject()) +
                     " has " + std::to_string(pages.size()) + " pages but " + std::to_string(tabs.size()) +
                     " tabs; give each page a \"tab N\"");
    ShowPage(shownPage);
}

void OptionsPages::ShowPage(int page) {
    // Returns before shownPage changes, so the page on show stays.
    if (page < 0 || page >= static_cast<int>(pages.size())) return;
    shownPage = page;
    for (std::size_t i = 0; i < pages.size(); ++i)
        for (auto& o : pages[i])
            if (engine::GameObject* p = o.get(); p && p->activeSelf() != (static_cast<int>(i) == page))
                p->setActive(static_cast<int>(i) == page);
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (engine::Button* t = tabs[i].get())
            if (auto* face = t->gameObject().getComponent<engine::Renderer>())
                face->setColor(std::string(static_cast<int>(i) == page ? kLitTab : kTab));
}

void OptionsPages::fields(engine::FieldVisitor& v) { v.field("shownPage", shownPage); }

} // namespace game
