// Every gun of the build list in the player's whole loop: found by stepping the menu's carousel,
// played from it, fired, its stock run out, rewarded through the alert and its video, its
// options' pages opened and closed, and reloaded full by the HUD's button.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ShippedGame.h"
#include "tests/support/ShippedGuns.h"

namespace {

std::vector<std::string> printedLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

TEST(EveryGunInTheLoop, ItIsChosenPlayedFiredRewardedAndReloaded) {
    const std::vector<std::string>& guns = testing_support::shippedGuns();
    for (std::size_t i = 0; i < guns.size(); ++i) {
        const std::string& gun = guns[i];
        SCOPED_TRACE(gun);
        std::string script = "load Menu\nframes 2\n";
        for (std::size_t n = 0; n < i; ++n) script += "click Canvas/Next\nframes 1\n";
        // (the first gun is the carousel's start, stored only once the carousel moves)
        if (i > 0) script += "expect pref curGun == " + std::to_string(i) + "\n";
        script += "expect active \"Canvas/Guns/" + gun +
                  "\" == true\npref int bullets 1\nclick Canvas/Play\nframes 2\nexpect scene == \"" + gun +
                  "\"\nseconds 0.5\nexpect text Canvas/status/Text == 1\n"
                  // the shot, then the last of the stock gone (a pump gun spends its shell on the stroke after)
                  "tap tag:tr\nseconds 1\npref int bullets 0\nframes 2\n"
                  "expect active SharedUI/BulletAlert == true\n"
                  "click SharedUI/BulletAlert/Accept\nframes 1\nseconds 5\nexpect active SharedUI/Reward == true\n"
                  "click SharedUI/Reward/OK\nframes 2\nexpect pref bullets == 150\n"
                  "click path:Canvas/options\nseconds 0.5\nexpect active Canvas/menu/back == true\n"
                  "click \"path:Canvas/menu/back/tab 4\"\nseconds 0.3\nexpect active \"Canvas/menu/back/page 4\" == true\n"
                  "click path:Canvas/menu/back/close\nseconds 0.5\nexpect active Canvas/menu/back == false\n"
                  "click path:Canvas/status/Reload\nseconds 4\nprint tag:tr Prebacaj.Count\nprint text Canvas/status/Text\n";
        testing_support::Played p = testing_support::playShipped(script, "loop.script");
        ASSERT_EQ(p.code, 0) << p.err;
        const std::vector<std::string> lines = printedLines(p.out);
        ASSERT_EQ(lines.size(), 2u) << p.out;
        // The count shown after the reload is the gun's full magazine, tube or cylinder; the bolt
        // rifle loads only through its open action (its own tests draw the bolt back first).
        if (gun != "Bolt Rifle") {
            EXPECT_EQ(lines[1], lines[0]) << p.out;
        }
        EXPECT_EQ(p.sounds("sounds/fire"), 1u);
    }
}

} // namespace
