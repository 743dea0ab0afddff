// The rows of the options menu's later pages, pressed as a player presses them: each steps through
// its words in order and back to the first, stores the choice under its option's key, shows it
// again after a restart, and a row whose key or words do not fit its option is a content error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/widgets/Text.h"
#include "game/core/PlayerOptions.h"
#include "game/hud/OptionChoice.h"
#include "tests/support/ShippedOptions.h"

namespace {

using game::PlayerOptions;
using testing_support::ShippedOptions;

struct RowCase {
    int tab;
    const char* row; // under the panel
    const PlayerOptions::Option* option;
    std::vector<std::string> words; // from the default on, as the presses show them
};

const RowCase kRows[] = {
    {2, "page 2/Flash", &PlayerOptions::kFlash, {"full", "low", "off"}},
    {2, "page 2/Motion", &PlayerOptions::kMotion, {"no", "some", "all"}},
    {2, "page 2/Effects volume", &PlayerOptions::kEffectsVolume, {"100%", "75%", "50%", "25%", "off"}},
    {2, "page 2/Interface volume", &PlayerOptions::kInterfaceVolume, {"100%", "75%", "50%", "25%", "off"}},
    {2, "page 2/Vibration strength", &PlayerOptions::kVibration, {"normal", "off", "strong"}},
    {3, "page 3/Left handed", &PlayerOptions::kLeftHanded, {"off", "on"}},
    {3, "page 3/Text size", &PlayerOptions::kTextSize, {"normal", "large"}},
};

std::string shown(ShippedOptions& o, const std::string& row) {
    return o.engine->findByPath("Canvas/menu/back/" + row + "/value")->getComponent<engine::Text>()->text();
}

TEST(OptionChoice, EachRowStepsThroughItsWordsStoresEachChoiceAndShowsItAgainAfterARestart) {
    for (const RowCase& c : kRows) {
        SCOPED_TRACE(c.row);
        const int n = static_cast<int>(c.words.size());
        for (int presses = 0; presses <= n; ++presses) {
            SCOPED_TRACE(presses);
            ShippedOptions o;
            o.start("SMG");
            o.openTab(c.tab);
            EXPECT_EQ(shown(o, c.row), c.words[0]) << "a fresh install's choice";
            o.choose(c.row, presses);
            const std::string word = c.words[static_cast<std::size_t>(presses % n)];
            EXPECT_EQ(shown(o, c.row), word);
            // Stored as the index in the option's own order (the default's index first here).
            const int stored = (c.option->defaultChoice + presses) % c.option->choices;
            EXPECT_EQ(o.services.prefs.getInt(c.option->key, -1), presses == 0 ? -1 : stored);
            o.start("AK-47");
            o.openTab(c.tab);
            EXPECT_EQ(shown(o, c.row), word) << "after a restart, in another gun";
            EXPECT_EQ(PlayerOptions::choice(*o.engine, *c.option), stored);
        }
    }
}

TEST(OptionChoice, AStoredChoiceOutOfRangeReadsAsTheDefault) {
    for (const RowCase& c : kRows) {
        SCOPED_TRACE(c.row);
        for (int bad : {-1, c.option->choices, 1000}) {
            ShippedOptions o;
            o.services.prefs.setInt(c.option->key, bad);
            o.start("Pistol");
            o.openTab(c.tab);
            EXPECT_EQ(shown(o, c.row), c.words[0]);
            EXPECT_EQ(PlayerOptions::choice(*o.engine, *c.option), c.option->defaultChoice);
        }
    }
}

TEST(OptionChoice, ARowWithAnUnknownKeyOrAWordTooManyOrTooFewIsAContentErrorNamingItsObjectAndField) {
    struct Case {
        const char* key;
        const char* choices;
        const char* message;
    } cases[] = {
        {"flash brightnes", "full,low,off",
         "OptionChoice of Canvas/menu/back/page 2/Flash in scene AK-47 has key \"flash brightnes\", which names no option; "
         "use a key of PlayerOptions"},
        {"flash brightness", "full,off",
         "OptionChoice of Canvas/menu/back/page 2/Flash in scene AK-47 has 2 choices, but the option \"flash brightness\" "
         "has 3; give one word for each, split by \",\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ShippedOptions o;
        o.start("AK-47");
        auto* row = o.engine->findByPath("Canvas/menu/back/page 2/Flash")->getComponent<game::OptionChoice>();
        row->key = c.key;
        row->choices = c.choices;
        try {
            o.openTab(2);
            ADD_FAILURE() << "no content error";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

} // namespace
