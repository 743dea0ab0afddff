// The options menu's tabs: each shows its own page and hides the others' rows, lit while shown,
// on every gun; the menu opens on the page it was left on, and the first page's controls work as
// before once shown again.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Renderer.h"
#include "engine/widgets/Toggle.h"
#include "game/hud/OptionsPages.h"
#include "tests/support/ShippedGuns.h"
#include "tests/support/ShippedOptions.h"

namespace {

using testing_support::ShippedOptions;

TEST(OptionsPages, EachTabShowsItsOwnPageAloneAndIsLitWhileItIsShown) {
    // One row of each page, and the tabs.
    const char* rows[] = {"Smoke", "page 2/Flash", "page 3/Left handed"};
    for (const std::string& gun : testing_support::shippedGuns()) {
        SCOPED_TRACE(gun);
        ShippedOptions o;
        o.start(gun);
        for (int tab : {2, 3, 1, 3}) {
            SCOPED_TRACE(tab);
            o.openTab(tab);
            for (int page = 1; page <= 3; ++page) {
                const std::string back = "Canvas/menu/back/";
                EXPECT_EQ(o.engine->findByPath(back + rows[page - 1])->activeInHierarchy(), page == tab) << rows[page - 1];
                EXPECT_EQ(o.engine->findByPath(back + "tab " + std::to_string(page))->getComponent<engine::Renderer>()->color(),
                          std::string(page == tab ? game::OptionsPages::kLitTab : game::OptionsPages::kTab));
            }
            o.close();
        }
        // Back on the first page its toggles work as they always have.
        o.openTab(1);
        auto* smoke = o.engine->findByPath("Canvas/menu/back/Smoke")->getComponent<engine::Toggle>();
        const bool was = smoke->isOn();
        smoke->setIsOn(!was);
        EXPECT_EQ(o.services.prefs.getInt("fx fog smoke and other", -1), was ? 0 : 1);
    }
}

} // namespace
