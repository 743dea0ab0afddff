/*
 * Feeds script text to parseScript, and script files to loadScript, and checks both outcomes: a
 * list of commands, held as variants beside their line numbers, or a ScriptError with a line and a
 * message. Refusals live in one parameterized table, a script to a row, while scripts that parse
 * are taken apart field by field in tests of their own. The last test starts from the names
 * scriptCommands returns and holds the parser's messages and the runner's README to them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <variant>

#include "app/runner/ScriptError.h"
#include "app/runner/ScriptParser.h"
#include "tests/engine/prefs/TempFolder.h"

using namespace app;

namespace {

struct BrokenScript {
    const char* text;
    int line;
    const char* message; // part of what the error must say
};

class BrokenScripts : public ::testing::TestWithParam<BrokenScript> {};

// The test passes only through the catch: a script that parses reaches FAIL, which records the
// text and returns. Another exception type is not caught here, so GoogleTest reports it as a
// failure.
TEST_P(BrokenScripts, AreRefusedWholeWithTheLineAndWhatWasExpected) {
    const BrokenScript& c = GetParam();
    try {
        parseScript(c.text, "bad.script");
        FAIL() << "parsed: " << c.text;
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.line(), c.line) << e.what();
        std::string what = e.what();
        EXPECT_EQ(what.rfind("bad.script:" + std::to_string(c.line) + ": ", 0), 0u) << what;
        // A substring is enough here, which lets a row stop before the `got` part when that
        // wording is not its point.
        EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
}

// Several rows differ from a valid script by one word. `set class Prebacaj 3` takes `class` as a
// keyword and refuses the next word, while `set target Reload.x 1` refuses `target` itself. An
// inset needs four numbers, so three are refused, and so is a negative one. 4294967296 is 2 to the
// power 32, too large for 32 bits. The quote column counts from 1: in `print text "Canvas/status`
// the quote is the 12th character.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenScripts,
    ::testing::Values(
        BrokenScript{"frames 2\njump 3\n", 2, "unknown command `jump`; expected one of fps, dt"},
        BrokenScript{"# setup\n\n   \nframes -1\n", 4, "frames: expected a whole number of frames (0 or more), got `-1`"},
        BrokenScript{"frames\n", 1, "frames: expected a whole number of frames"},
        BrokenScript{"frames 1 # fine\nfps 0\n", 2, "fps: expected frames per second, a number above 0, got `0`"},
        BrokenScript{"dt soon\n", 1, "dt: expected a frame time in seconds (0 or more, at most 1), got `soon`"},
        BrokenScript{"dt -0.01\n", 1, "dt: expected a frame time in seconds (0 or more, at most 1), got `-0.01`"},
        BrokenScript{"set class Prebacaj 3\n", 1, "set: expected a field as Type.field or Type.record.field, got `Prebacaj`"},
        BrokenScript{"print class\n", 1, "print: expected a field as Type.field"},
        BrokenScript{"call tag:magazin\n", 1, "call: expected a method of the target's behaviours"},
        BrokenScript{"call Reload DisableTouch\n", 1, "call: expected a target (tag:T, path:A/B or name:N), got `Reload`"},
        BrokenScript{"call tag:magazin DisableTouch true now\n", 1, "call: unexpected `now`"},
        BrokenScript{"seconds -2\n", 1, "seconds: expected a time in seconds"},
        BrokenScript{"screen 1280\n", 1, "screen: expected a height in pixels"},
        BrokenScript{"screen 2400 1080 inset 90 40 0\n", 1, "screen: expected an inset in pixels (0 or more)"},
        BrokenScript{"screen 2400 1080 inset 90 -1 0 0\n", 1, "screen: expected an inset in pixels (0 or more), got `-1`"},
        BrokenScript{"screen 2400 1080 notch\n", 1, "screen: unexpected `notch`"},
        BrokenScript{"pref int bullets 1.5\n", 1, "pref int: expected a 32-bit whole number, got `1.5`"},
        BrokenScript{"pref int bullets 4294967296\n", 1, "pref int: expected a 32-bit whole number"},
        BrokenScript{"pref float speed fast\n", 1, "pref float: expected a number"},
        BrokenScript{"pref pop bullets\n", 1, "pref: expected int, float, string, delete or clear, got `pop`"},
        BrokenScript{"pref clear all\n", 1, "unexpected `all`"},
        BrokenScript{"online maybe\n", 1, "online: expected yes or no, got `maybe`"},
        BrokenScript{"ads result later\n", 1, "ads result: expected finished, skipped or failed"},
        BrokenScript{"ads result skipped later\n", 1, "ads result: expected finished, skipped or failed, got `later`"},
        BrokenScript{"ads ready video\n", 1, "ads ready: expected yes or no"},
        BrokenScript{"load\n", 1, "load: expected a scene's build index or name"},
        BrokenScript{"set target Reload.x 1\n", 1, "set: expected a target (tag:T, path:A/B or name:N), got `target`"},
        BrokenScript{"set tag:gun Reload 1\n", 1, "set: expected a field as Type.field or Type.record.field, got `Reload`"},
        BrokenScript{"set tag:gun Reload.x\n", 1, "set: expected a value"},
        BrokenScript{"press tag:\n", 1, "press: expected a target"},
        BrokenScript{"press 10\n", 1, "press: expected a target (tag:T, path:A/B or name:N) or X Y, got `10`"},
        BrokenScript{"press 10 20 30\n", 1, "press: unexpected `30`"},
        BrokenScript{"press 1w 20\n", 1, "press: expected X and Y both in pixels or both in world units"},
        BrokenScript{"moveby 1x 0\n", 1, "moveby: expected DX (pixels, or world units as 1.5w), got `1x`"},
        BrokenScript{"drag 1 1 0\n", 1, "drag: expected a number of steps (1 or more), got `0`"},
        BrokenScript{"touch begin one 1 2\n", 1, "touch begin: expected a touch id"},
        BrokenScript{"touch hover 1\n", 1, "touch: expected begin, move or end, got `hover`"},
        BrokenScript{"key press space\n", 1, "key: expected down, up or tap, got `press`"},
        BrokenScript{"accel 0 0\n", 1, "accel: expected Z in g"},
        BrokenScript{"toggle Canvas/smoke maybe\n", 1, "toggle: expected on or off, got `maybe`"},
        BrokenScript{"slider Canvas/slow\n", 1, "slider: expected a slider value"},
        BrokenScript{"print\n", 1,
                     "print: expected pref KEY, text PATH, active PATH, scene, index, class Type.field, or TARGET Type.field"},
        BrokenScript{"print tag:gun\n", 1, "print: expected a field as Type.field"},
        BrokenScript{"expect scene Menu\n", 1, "expect: expected == VALUE after scene, got `Menu`"},
        BrokenScript{"expect scene ==\n", 1, "expect: expected a value after =="},
        BrokenScript{"expect text Canvas/t == a b\n", 1, "expect: unexpected `b`"},
        BrokenScript{"frames 1\nprint text \"Canvas/status\n", 2,
                     "unterminated quote starting at column 12; expected a closing \""},
        BrokenScript{"release now\n", 1, "release: unexpected `now` after the command's arguments"},
        BrokenScript{"screenshot\n", 1, "screenshot: expected a file name"}));

TEST(ScriptParser, ReadsWordsQuotesCommentsAndWorldUnits) {
    // Six lines give five commands. The first line ends in a carriage return and a line feed and
    // carries a comment, the second is empty, and the rest end in a plain line feed.
    Script s = parseScript(
        "fps 30   # slower\r\n"
        "\n"
        "set tag:gun Text.text \"say \\\"hi\\\" # not a comment\"\n"
        "moveby -1.5w 4\n"
        "expect text Canvas/t == \"==\"\n"
        "expect text Canvas/t == \"\"\n",
        "ok.script");
    // This has to stop the test on failure, because the indexing below would run past the end of a
    // shorter list.
    ASSERT_EQ(s.commands.size(), 5u);
    // Checking the alternative first turns a wrong command type into a test failure here instead
    // of a std::bad_variant_access from std::get.
    ASSERT_TRUE(std::holds_alternative<FpsCommand>(s.commands[0].command));
    EXPECT_FLOAT_EQ(std::get<FpsCommand>(s.commands[0].command).fps, 30.0f);
    EXPECT_EQ(s.commands[0].line, 1);

    EXPECT_EQ(s.commands[1].line, 3);
    const auto& set = std::get<SetCommand>(s.commands[1].command);
    EXPECT_EQ(set.target.kind, Target::Kind::Tag);
    EXPECT_EQ(set.target.value, "gun");
    EXPECT_EQ(set.field, "Text.text");
    // Inside quotes a backslash before a quote mark gives the mark itself, and `#` is ordinary
    // text instead of the start of a comment.
    EXPECT_EQ(set.value, "say \"hi\" # not a comment");

    const auto& move = std::get<MoveByCommand>(s.commands[2].command);
    // The `w` suffix is kept per axis, so a move may mix world units in X with pixels in Y. A
    // press may not: the table above refuses `press 1w 20`.
    EXPECT_TRUE(move.by.x.world);
    EXPECT_FLOAT_EQ(move.by.x.value, -1.5f);
    EXPECT_FALSE(move.by.y.world);
    EXPECT_FLOAT_EQ(move.by.y.value, 4.0f);

    const auto& quotedComparison = std::get<ExpectCommand>(s.commands[3].command);
    EXPECT_EQ(quotedComparison.query.kind, Query::Kind::Text);
    EXPECT_EQ(quotedComparison.query.target.value, "Canvas/t");
    // The first `==` is the operator and the quoted one is the value, so the parser must not take
    // the second for another operator.
    EXPECT_EQ(quotedComparison.expected, "==");
    // An empty pair of quotes is a value of its own, unlike `expect scene ==` with nothing after
    // it, which is refused.
    EXPECT_EQ(std::get<ExpectCommand>(s.commands[4].command).expected, "");
}

TEST(ScriptParser, AScreenTakesItsSafeInsetsLeftBottomRightTopOrHasNone) {
    Script s = parseScript("screen 2400 1080 inset 90 40 0 12.5\nscreen 1280 720\n", "screen.script");
    ASSERT_EQ(s.commands.size(), 2u);
    const auto& phone = std::get<ScreenCommand>(s.commands[0].command);
    EXPECT_EQ(phone.width, 2400);
    EXPECT_EQ(phone.height, 1080);
    // The four numbers keep the order of the script, left, bottom, right, top: 40 is the bottom
    // inset and 12.5 the top one. Insets may have a fraction.
    EXPECT_EQ(phone.insets, (engine::SafeInsets{90, 40, 0, 12.5f}));
    // Leaving out `inset` must give the same value as a default SafeInsets, so the second screen
    // does not inherit the insets of the first.
    EXPECT_EQ(std::get<ScreenCommand>(s.commands[1].command).insets, engine::SafeInsets{});
}

TEST(ScriptParser, TellsATargetFromAPixelPointAndAPlainPathFromATarget) {
    // Press and tap take either a target or a point, told apart by the first word; click takes a
    // target, with or without a prefix.
    Script s = parseScript("press tag:slide\npress 10 20\ntap 1w 2w\nclick Canvas/back\nclick name:back\n", "ok.script");
    ASSERT_EQ(s.commands.size(), 5u);
    const auto* pressTarget = std::get_if<PressCommand>(&s.commands[0].command);
    ASSERT_NE(pressTarget, nullptr);
    // The optional is dereferenced on the next lines, so an empty one must end the test here.
    ASSERT_TRUE(pressTarget->at.target.has_value());
    EXPECT_EQ(pressTarget->at.target->kind, Target::Kind::Tag);
    EXPECT_EQ(pressTarget->at.target->value, "slide");
    const auto* pressAt = std::get_if<PressCommand>(&s.commands[1].command);
    ASSERT_NE(pressAt, nullptr);
    // With no target set, x and y hold the point. Code that reads a press has to look at the
    // target first.
    EXPECT_FALSE(pressAt->at.target.has_value());
    EXPECT_FLOAT_EQ(pressAt->at.x.value, 10.0f);
    EXPECT_FLOAT_EQ(pressAt->at.y.value, 20.0f);
    const auto* tapAt = std::get_if<TapCommand>(&s.commands[2].command);
    ASSERT_NE(tapAt, nullptr);
    EXPECT_FALSE(tapAt->at.target.has_value());
    EXPECT_TRUE(tapAt->at.x.world && tapAt->at.y.world);
    const auto& clickPath = std::get<ClickCommand>(s.commands[3].command);
    // A bare word after click counts as a path, with no `path:` needed; a prefix such as `name:`
    // still picks its own kind.
    EXPECT_EQ(clickPath.target.kind, Target::Kind::Path);
    EXPECT_EQ(clickPath.target.value, "Canvas/back");
    EXPECT_EQ(std::get<ClickCommand>(s.commands[4].command).target.kind, Target::Kind::Name);
}

TEST(ScriptParser, AByteOrderMarkAtTheStartIsSkippedAndOneElsewhereIsRefused) {
    engine::testing::TempFolder dir;
    // The literal is split because the `f` of `fps` is a hex digit and would be read as part of
    // the \xBF escape. The temporary stream closes at the end of the statement, so the file is
    // complete before loadScript opens it.
    std::ofstream(dir / "bom.script", std::ios::binary) << "\xEF\xBB\xBF"
                                                           "fps 30\nframes 2\n";
    Script s = loadScript(dir / "bom.script");
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<FpsCommand>(s.commands[0].command));
    EXPECT_EQ(s.commands[0].line, 1);
    EXPECT_EQ(s.commands[1].line, 2);
    // Here the mark opens the second line, where it is not the start of the script, so it must not
    // be skipped.
    EXPECT_THROW(parseScript("fps 30\n\xEF\xBB\xBF"
                             "frames 2\n",
                             "mid.script"),
                 ScriptError);
}

TEST(ScriptParser, AScriptFileThatCannotBeReadNamesTheFile) {
    try {
        loadScript("/nonexistent/folder/x.script");
        FAIL();
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.line(), 0);
        EXPECT_EQ(std::string(e.what()).rfind("/nonexistent/folder/x.script: cannot read the script", 0), 0u) << e.what();
    }
}

// The command table is the language: each of its words reaches a parser of its own (a bare
// command is parsed or refused by its own syntax, never as unknown), an unknown word lists them
// all, and the runner's reference documents each.
TEST(ScriptCommands, EachCommandOfTheTableParsesByItsOwnSyntaxIsListedAndIsDocumented) {
    const std::vector<std::string_view> names = scriptCommands();
    ASSERT_FALSE(names.empty());
    std::string listed;
    try {
        parseScript("jump\n", "t.script");
        FAIL() << "jump parsed";
    } catch (const ScriptError& e) {
        // This message names the commands the parser knows; the loop below looks for each table
        // name in it.
        listed = e.what();
    }
    std::ifstream in(std::string(SLIDELOCK_SOURCE_DIR) + "/app/runner/README.md");
    ASSERT_TRUE(in);
    const std::string reference((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Where the next search in the list begins. Moving it past each hit makes the names appear in
    // the order of the table: once `fps` is found, `dt` must come after it.
    std::size_t listedAt = 0;
    for (const std::string_view n : names) {
        const std::string name(n);
        SCOPED_TRACE(name);
        try {
            // Both outcomes are accepted, since some commands are complete without arguments. If
            // it throws, the message must carry the command's own name between colons, as in `:
            // frames: `.
            parseScript(name + "\n", "t.script");
        } catch (const ScriptError& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.find("unknown command"), std::string::npos) << what;
            EXPECT_NE(what.find(": " + name + ": "), std::string::npos) << what;
        }
        const std::size_t at = listed.find(name, listedAt);
        EXPECT_NE(at, std::string::npos) << listed;
        // After a miss the position stays where it was, so one missing name does not make the
        // names after it fail too.
        if (at != std::string::npos) listedAt = at + name.size();
        // The name must follow a backtick and end at a space or a closing backtick, so a longer
        // word that begins with the same letters does not count as its documentation.
        EXPECT_TRUE(reference.find("`" + name + " ") != std::string::npos || reference.find("`" + name + "`") != std::string::npos)
            << "app/runner/README.md does not document " << name;
    }
}

} // namespace
