/*
 * Turns a script's text into a list of commands, or throws a ScriptError at the first bad line, so
 * a caller gets the whole script or nothing. parseScript cuts the text into lines, splitScriptLine
 * cuts a line into words, and parseCommand finds the first word in kCommandTable, whose function
 * reads the arguments through a LineParser. Those functions share the LineParser's cursor: a
 * reader that checks its word steps past it only when it is good, so the error can quote it.
 * loadScript feeds a file's bytes into the same path.
 */
#include "app/runner/ScriptParser.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include "app/runner/ScriptError.h"

namespace app {

// Rebuilt from kind and value, so a bare `A/B` read by LineParser::path() comes out as `path:A/B`.
std::string Target::text() const {
    switch (kind) {
    case Kind::Tag: return "tag:" + value;
    case Kind::Path: return "path:" + value;
    case Kind::Name: return "name:" + value;
    }
    // Reached only by a kind outside the enumerators; without it the function could end with no
    // value.
    return value;
}

namespace {

// Takes the whole text as a finite number or gives nothing: `1.5` passes, `1.5x` stops before the
// end of the text, and `inf` parses but is not finite.
std::optional<double> number(std::string_view s) {
    if (s.empty()) return std::nullopt;
    // from_chars accepts a minus but no leading plus, so the plus is cut off first. A lone `+`
    // leaves an empty text, which from_chars refuses.
    if (s.front() == '+') s.remove_prefix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Like number(), but `2.0` is refused because parsing stops at the dot. A value too large for long
// long comes back as an error, not wrapped.
std::optional<long long> integer(std::string_view s) {
    if (s.empty()) return std::nullopt;
    if (s.front() == '+') s.remove_prefix(1);
    long long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// The words of one command, taken from the front, with errors that name the line, the command
// and what was expected.
class LineParser {
public:
    // `words` must hold at least the command's name, since command() takes the front unchecked;
    // parseScript skips lines without words.
    LineParser(const std::string& file, int line, std::vector<ScriptWord> words)
        : file_(file), line_(line), words_(std::move(words)) {}

    const std::string& command() const { return words_.front().text; }
    bool more() const { return next_ < words_.size(); }
    std::size_t left() const { return words_.size() - next_; }
    // Has no bounds check, so more() must be true first.
    const ScriptWord& peek() const { return words_[next_]; }

    [[noreturn]] void fail(const std::string& message) const { throw ScriptError(file_, line_, message); }
    // Quotes the word under the cursor, so it has to be called before the cursor passes the bad
    // word. At the end of the line there is nothing to quote and only the expectation is given.
    [[noreturn]] void expected(const std::string& what) const {
        if (more()) fail(context() + "expected " + what + ", got `" + peek().text + "`");
        fail(context() + "expected " + what);
    }

    // Takes the next word whatever it holds, even the empty text of `""`. `what` shows only when
    // the line has run out, so callers that have already seen a word there pass an empty one.
    std::string word(const std::string& what) {
        if (!more()) expected(what);
        return words_[next_++].text;
    }

    double positive(const std::string& what) {
        if (!more()) expected(what);
        auto v = number(peek().text);
        // The empty optional is tested first, and expected() throws, so `*v` is read only when
        // there is a number.
        if (!v || *v <= 0) expected(what);
        ++next_;
        return *v;
    }
    // `most` is included: with dt's limit of 1.0, `1` passes and `1.01` is refused.
    double nonNegative(const std::string& what, double most) {
        if (!more()) expected(what);
        auto v = number(peek().text);
        if (!v || *v < 0 || *v > most) expected(what);
        ++next_;
        return *v;
    }
    float anyNumber(const std::string& what) {
        if (!more()) expected(what);
        auto v = number(peek().text);
        // The range is checked while the value is still a double, because converting one beyond
        // float's range is undefined. `1e39` is refused here, as the largest float is about
        // 3.4e38.
        if (!v || std::fabs(*v) > std::numeric_limits<float>::max()) expected(what);
        ++next_;
        return static_cast<float>(*v);
    }
    // Both bounds are included. Callers cast the result to int, so the bounds they pass must fit
    // an int.
    long long wholeNumber(const std::string& what, long long lo, long long hi) {
        if (!more()) expected(what);
        auto v = integer(peek().text);
        if (!v || *v < lo || *v > hi) expected(what);
        ++next_;
        return *v;
    }
    bool choice(const char* yes, const char* no) {
        std::string what = std::string(yes) + " or " + no;
        if (!more()) expected(what);
        const std::string& w = peek().text;
        if (w != yes && w != no) expected(what);
        ++next_;
        // `w` refers to the stored word, not to the cursor, so it is still the checked word after
        // the step.
        return w == yes;
    }

    // A trailing `w` marks world units: `1.5w` gives value 1.5 with world set, `1.5` the same
    // value in pixels. A bare `w` leaves an empty text, which number() refuses.
    Coord coord(const std::string& what) {
        if (!more()) expected(what);
        // A copy, because the suffix is cut off it while the error message must quote the word as
        // written.
        std::string w = peek().text;
        Coord c;
        if (!w.empty() && w.back() == 'w') {
            c.world = true;
            w.pop_back();
        }
        auto v = number(w);
        if (!v || std::fabs(*v) > std::numeric_limits<float>::max()) expected(what);
        c.value = static_cast<float>(*v);
        ++next_;
        return c;
    }
    // An absolute point: both in pixels or both in world units.
    Place point() {
        Place p;
        p.x = coord("X (pixels, or world units as 1.5w)");
        p.y = coord("Y (pixels, or world units as 1.5w)");
        if (p.x.world != p.y.world) {
            // Steps back onto Y, so that `10 2w` is reported with the word `2w` and not with
            // whatever follows it.
            --next_;
            expected("X and Y both in pixels or both in world units (w)");
        }
        return p;
    }
    // Unlike point(), each axis may have its own unit, so `10 0.5w` is accepted.
    Offset distance() {
        Offset d;
        d.x = coord("DX (pixels, or world units as 1.5w)");
        d.y = coord("DY (pixels, or world units as 1.5w)");
        return d;
    }

    // Looks only at the prefix and moves nothing, so place() and parseQuery() can use it to choose
    // a form before reading. `tag:` with nothing after it passes here and is refused by the
    // readers.
    static bool isTarget(const std::string& w) {
        return w.rfind("tag:", 0) == 0 || w.rfind("path:", 0) == 0 || w.rfind("name:", 0) == 0;
    }
    Target target() {
        const std::string what = "a target (tag:T, path:A/B or name:N)";
        if (!more() || !isTarget(peek().text)) expected(what);
        Target t = toTarget(peek().text);
        if (t.value.empty()) expected(what);
        ++next_;
        return t;
    }
    // An object path, or any target form.
    Target path() {
        const std::string what = "an object path (A/B, or tag:T, path:A/B, name:N)";
        if (!more() || peek().text.empty()) expected(what);
        // A word without one of the three prefixes is taken whole as a path, so `HUD/Pause` and
        // `path:HUD/Pause` give the same target.
        Target t = isTarget(peek().text) ? toTarget(peek().text) : Target{Target::Kind::Path, peek().text};
        if (t.value.empty()) expected(what);
        ++next_;
        return t;
    }
    std::string field() {
        const std::string what = "a field as Type.field or Type.record.field";
        if (!more()) expected(what);
        const std::string& w = peek().text;
        std::size_t dot = w.find('.');
        // Checks the shape only: `Type.field` passes, while `Type`, `.field`, `Type.` and
        // `Type..field` fail. The search for a dot comes first, so back() is not called on an
        // empty word.
        if (dot == std::string::npos || dot == 0 || w.back() == '.' || w.find("..") != std::string::npos) expected(what);
        ++next_;
        return w;
    }

    // Run after a command's own parse function, which may therefore leave extra words for this to
    // reject.
    void end() const {
        if (more()) fail(context() + "unexpected `" + peek().text + "` after the command's arguments");
    }

    // The second word is added only once the cursor has passed it: `touch begin ten 5 5` fails
    // with "touch begin: expected a touch id (0 or more), got `ten`".
    std::string context() const {
        std::string c = command();
        // Two-word commands ("pref int", "touch begin") name both words.
        if (words_.size() > 1 && (c == "pref" || c == "ads" || c == "touch" || c == "key") && next_ > 1)
            c += " " + words_[1].text;
        return c + ": ";
    }

private:
    static Target toTarget(const std::string& w) {
        // Splits at the first colon, so later ones stay in the value: `name:A:B` has the value
        // `A:B`. The caller has checked the prefix with isTarget(), so a colon is there.
        std::size_t colon = w.find(':');
        std::string kind = w.substr(0, colon);
        Target t;
        t.kind = kind == "tag" ? Target::Kind::Tag : kind == "name" ? Target::Kind::Name : Target::Kind::Path;
        t.value = w.substr(colon + 1);
        return t;
    }

    // A reference to the caller's string, which must outlive the parser; parseScript passes its
    // script.file.
    const std::string& file_;
    int line_;
    std::vector<ScriptWord> words_;
    // Starts at 1 because word 0 is the command's own name.
    std::size_t next_ = 1;
};

constexpr long long kMaxInt = std::numeric_limits<int>::max();

// Reads what print shows and expect compares, and fills `text` for messages. expect passes true,
// so that an unquoted `==` in first place counts as a missing query; a quoted one is an ordinary
// word.
Query parseQuery(LineParser& p, bool stopAtComparison) {
    Query q;
    if (!p.more() || (stopAtComparison && p.peek().text == "==" && !p.peek().quoted))
        p.expected("pref KEY, text PATH, active PATH, scene, index, class Type.field, or TARGET Type.field");
    std::string first = p.peek().text;
    if (first == "pref") {
        p.word("");
        q.kind = Query::Kind::Pref;
        q.name = p.word("a preference key");
        q.text = "pref " + q.name;
    } else if (first == "text" || first == "active") {
        p.word("");
        q.kind = first == "text" ? Query::Kind::Text : Query::Kind::Active;
        q.target = p.path();
        q.text = first + " " + q.target.value;
    } else if (first == "over") {
        p.word("");
        q.kind = Query::Kind::Over;
        q.target = p.path();
        // The part needs a prefix, while the canvas object before it may be a bare path, as in
        // `over HUD/Pause tag:Lever`.
        q.part = p.target();
        q.text = "over " + q.target.value + " " + q.part.text();
    } else if (first == "scene" || first == "index") {
        p.word("");
        q.kind = first == "scene" ? Query::Kind::Scene : Query::Kind::Index;
        q.text = first;
    } else if (first == "class" && !p.peek().quoted) {
        p.word("");
        q.kind = Query::Kind::ClassField;
        q.name = p.field();
        q.text = "class " + q.name;
    } else {
        // No keyword matched, so nothing has been consumed yet and target() reads this same word.
        if (!LineParser::isTarget(first))
            p.expected(
                "pref KEY, text PATH, active PATH, scene, index, class Type.field, or TARGET Type.field");
        q.kind = Query::Kind::Field;
        q.target = p.target();
        q.name = p.field();
        q.text = q.target.text() + " " + q.name;
    }
    return q;
}

// Where a pointer command acts: a target's collider or a screen point.
Place place(LineParser& p) {
    Place place;
    // Two words must be left before a point is tried, so `press 5` is answered with both accepted
    // forms rather than with a missing Y.
    if (p.more() && LineParser::isTarget(p.peek().text)) place.target = p.target();
    else if (p.left() >= 2) place = p.point();
    else p.expected("a target (tag:T, path:A/B or name:N) or X Y");
    return place;
}

Command pref(LineParser& p) {
    std::string sub = p.word("int, float, string, delete or clear");
    if (sub == "int") {
        PrefIntCommand pref;
        pref.key = p.word("a preference key");
        // The bounds are those of int, so the cast keeps the value.
        pref.value = static_cast<int>(p.wholeNumber("a 32-bit whole number", std::numeric_limits<int>::min(), kMaxInt));
        return pref;
    }
    if (sub == "float") {
        PrefFloatCommand pref;
        pref.key = p.word("a preference key");
        pref.value = p.anyNumber("a number");
        return pref;
    }
    if (sub == "string") {
        PrefStringCommand pref;
        pref.key = p.word("a preference key");
        pref.value = p.word("a text (quote it when it has blanks)");
        return pref;
    }
    if (sub == "delete") return PrefDeleteCommand{p.word("a preference key")};
    if (sub == "clear") return PrefClearCommand{};
    // Uses fail() and not expected(), because the cursor is already past the bad word and
    // expected() would quote the next one.
    p.fail("pref: expected int, float, string, delete or clear, got `" + sub + "`");
}

Command ads(LineParser& p) {
    std::string sub = p.word("init, ready or result");
    if (sub == "init") return AdsInitCommand{p.choice("yes", "no")};
    if (sub == "ready") {
        AdsReadyCommand ready;
        ready.placement = p.word("a placement (rewardedVideo, video, banner)");
        ready.ready = p.choice("yes", "no");
        return ready;
    }
    if (sub == "result") {
        AdsResultCommand result;
        // The body runs before the test, so at least one result is required; the rest are kept in
        // the order written.
        do {
            // At the end of the line the empty text matches none of the three words and leads to
            // the error.
            std::string r = p.more() ? p.peek().text : "";
            if (r == "finished") result.results.push_back(AdResultWord::Finished);
            else if (r == "skipped") result.results.push_back(AdResultWord::Skipped);
            else if (r == "failed") result.results.push_back(AdResultWord::Failed);
            else p.expected("finished, skipped or failed");
            p.word("");
        } while (p.more());
        return result;
    }
    p.fail("ads: expected init, ready or result, got `" + sub + "`");
}

Command set(LineParser& p) {
    // Only an unquoted `class` selects the class-wide form; a quoted one goes on to target(),
    // which refuses it for want of a prefix.
    if (p.more() && p.peek().text == "class" && !p.peek().quoted) {
        p.word("");
        SetClassCommand set;
        set.field = p.field();
        set.value = p.word("a value (quote it when it has blanks)");
        return set;
    }
    SetCommand set;
    set.target = p.target();
    set.field = p.field();
    // Kept as text, since the field's type is not known while parsing.
    set.value = p.word("a value (quote it when it has blanks)");
    return set;
}

Command touch(LineParser& p) {
    std::string sub = p.word("begin, move or end");
    // Checked before the id is read, so an unknown action is reported as such and not as a bad id.
    if (sub != "begin" && sub != "move" && sub != "end") p.fail("touch: expected begin, move or end, got `" + sub + "`");
    int id = static_cast<int>(p.wholeNumber("a touch id (0 or more)", 0, kMaxInt));
    if (sub == "begin") {
        Place at = p.point();
        return TouchBeginCommand{id, at.x, at.y};
    }
    if (sub == "move") return TouchMoveCommand{id, p.distance()};
    return TouchEndCommand{id};
}

Command key(LineParser& p) {
    std::string sub = p.word("down, up or tap");
    if (sub != "down" && sub != "up" && sub != "tap") p.fail("key: expected down, up or tap, got `" + sub + "`");
    std::string key = p.word("a key name");
    if (sub == "down") return KeyDownCommand{std::move(key)};
    if (sub == "up") return KeyUpCommand{std::move(key)};
    return KeyTapCommand{std::move(key)};
}

Command expect(LineParser& p) {
    ExpectCommand expect;
    expect.query = parseQuery(p, true);
    // A quoted \"==\" is not the operator. `expect pref best == 12` gives a Pref query named
    // `best` and the expected text `12`.
    if (!p.more() || p.peek().text != "==" || p.peek().quoted) p.expected("== VALUE after " + expect.query.text);
    p.word("");
    expect.expected = p.word("a value after == (quote it when it has blanks; \"\" is the empty text)");
    return expect;
}

// The parse member is a plain function pointer, which named functions and lambdas without captures
// both fit, so the table can be constexpr. It is called with the cursor on the first argument.
struct CommandSyntax {
    std::string_view name;
    Command (*parse)(LineParser& p); // the words after the command's own
};

// Every command of the language, in the order the unknown-command message lists them.
constexpr CommandSyntax kCommandTable[] = {
    {"fps",
     [](LineParser& p) -> Command { return FpsCommand{static_cast<float>(p.positive("frames per second, a number above 0"))}; }},
    // 0 is a frame in which no time passes: no fixed step runs and no wait ends.
    {"dt",
     [](LineParser& p) -> Command {
         return DtCommand{static_cast<float>(p.nonNegative("a frame time in seconds (0 or more, at most 1)", 1.0))};
     }},
    {"screen",
     [](LineParser& p) -> Command {
         ScreenCommand screen;
         screen.width = static_cast<int>(p.wholeNumber("a width in pixels (1 or more)", 1, 100000));
         screen.height = static_cast<int>(p.wholeNumber("a height in pixels (1 or more)", 1, 100000));
         // The safe insets of a phone's screen, in pixels: `inset LEFT BOTTOM RIGHT TOP`.
         if (p.more() && p.peek().text == "inset") {
             p.word("inset");
             // The four edges are read in this order, and leaving one out is an error: `inset 0 34
             // 0 47` gives left 0, bottom 34, right 0, top 47.
             for (float* edge : {&screen.insets.left, &screen.insets.bottom, &screen.insets.right, &screen.insets.top})
                 *edge = static_cast<float>(p.nonNegative("an inset in pixels (0 or more)", 100000));
         }
         return screen;
     }},
    {"pref", &pref},
    {"online", [](LineParser& p) -> Command { return OnlineCommand{p.choice("yes", "no")}; }},
    {"ads", &ads},
    {"load", [](LineParser& p) -> Command { return LoadCommand{p.word("a scene's build index or name")}; }},
    {"set", &set},
    {"frames",
     [](LineParser& p) -> Command {
         return FramesCommand{static_cast<int>(p.wholeNumber("a whole number of frames (0 or more)", 0, kMaxInt))};
     }},
    {"seconds",
     [](LineParser& p) -> Command {
         return SecondsCommand{static_cast<float>(p.nonNegative("a time in seconds (0 or more)", 1e7))};
     }},
    {"press", [](LineParser& p) -> Command { return PressCommand{place(p)}; }},
    {"move", [](LineParser& p) -> Command { return MoveCommand{place(p)}; }},
    {"moveby", [](LineParser& p) -> Command { return MoveByCommand{p.distance()}; }},
    {"drag",
     [](LineParser& p) -> Command {
         DragCommand drag;
         drag.by = p.distance();
         // At least one step, as the distance is divided over them.
         drag.steps = static_cast<int>(p.wholeNumber("a number of steps (1 or more)", 1, kMaxInt));
         return drag;
     }},
    {"release", [](LineParser&) -> Command { return ReleaseCommand{}; }},
    {"tap", [](LineParser& p) -> Command { return TapCommand{place(p)}; }},
    {"rightclick", [](LineParser& p) -> Command { return RightClickCommand{place(p)}; }},
    {"touch", &touch},
    {"key", &key},
    {"accel",
     [](LineParser& p) -> Command {
         AccelCommand accel;
         accel.x = p.anyNumber("X in g");
         accel.y = p.anyNumber("Y in g");
         accel.z = p.anyNumber("Z in g");
         return accel;
     }},
    {"click", [](LineParser& p) -> Command { return ClickCommand{p.path()}; }},
    {"pointerdown", [](LineParser& p) -> Command { return PointerDownCommand{p.path()}; }},
    {"pointerup", [](LineParser& p) -> Command { return PointerUpCommand{p.path()}; }},
    {"toggle",
     [](LineParser& p) -> Command {
         ToggleCommand toggle;
         toggle.target = p.path();
         toggle.on = p.choice("on", "off");
         return toggle;
     }},
    {"slider",
     [](LineParser& p) -> Command {
         SliderCommand slider;
         slider.target = p.path();
         slider.value = p.anyNumber("a slider value");
         return slider;
     }},
    {"call",
     [](LineParser& p) -> Command {
         CallCommand call;
         call.target = p.target();
         call.method = p.word("a method of the target's behaviours");
         // Without a further word the argument stays unset, which is not the same as `\"\"`, an
         // argument that is the empty text.
         if (p.more()) call.argument = p.word("");
         return call;
     }},
    {"print", [](LineParser& p) -> Command { return PrintCommand{parseQuery(p, false)}; }},
    {"expect", &expect},
    {"screenshot", [](LineParser& p) -> Command { return ScreenshotCommand{p.word("a file name")}; }},
    {"seed",
     [](LineParser& p) -> Command {
         return SeedCommand{static_cast<int>(p.wholeNumber("a seed for the malfunction draws (0 to 2147483646)", 0, 2147483646))};
     }},
    {"malfunction",
     [](LineParser& p) -> Command {
         // A missing word and an unknown name both fall through to the same error below.
         if (p.more())
             for (const char* name : {"feed", "stovepipe", "doublefeed", "dud"})
                 if (p.peek().text == name) return MalfunctionCommand{p.word(name)};
         p.expected("a malfunction: feed, stovepipe, doublefeed or dud");
     }},
};

// The name must match exactly, case included. Arguments are read first and end() runs after them,
// so `release now` fails on `now` rather than ignoring it.
Command parseCommand(LineParser& p) {
    const std::string& cmd = p.command();
    for (const CommandSyntax& syntax : kCommandTable)
        if (syntax.name == cmd) {
            Command c = syntax.parse(p);
            p.end();
            return c;
        }
    std::string list;
    // Built from the table, so a command added there appears in this message too.
    for (const std::string_view name : scriptCommands()) list += (list.empty() ? "" : ", ") + std::string(name);
    p.fail("unknown command `" + cmd + "`; expected one of " + list);
}

} // namespace

// Quotes may open anywhere in a word and join what surrounds them: `path:\"Main Menu\"/Play`
// becomes the single word `path:Main Menu/Play`, marked as quoted. A line of blanks or only a
// comment gives no words.
std::vector<ScriptWord> splitScriptLine(std::string_view line, const std::string& fileName, int lineNumber) {
    std::vector<ScriptWord> words;
    std::size_t i = 0;
    auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\v' || ch == '\f'; };
    while (i < line.size()) {
        if (blank(line[i])) {
            ++i;
            continue;
        }
        // Tested only where a word would start, so `a#b` is one word and `a #b` is `a` and a
        // comment.
        if (line[i] == '#') break; // a comment to the end of the line
        ScriptWord w;
        while (i < line.size() && !blank(line[i])) {
            if (line[i] != '"') {
                w.text += line[i++];
                continue;
            }
            // Set at the opening quote, so that callers can tell a quoted `==` or `class` from the
            // bare one. The word is kept even when nothing stands between the quotes.
            w.quoted = true;
            // Remembered for the error message, which counts columns from 1.
            std::size_t open = i++;
            bool closed = false;
            while (i < line.size()) {
                char ch = line[i++];
                if (ch == '"') {
                    closed = true;
                    break;
                }
                // A backslash escapes only a quote or another backslash: `\"a\\"b\"` gives `a\"b`,
                // while in `\"C:\dir\"` it stays as an ordinary character.
                if (ch == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) ch = line[i++];
                w.text += ch;
            }
            if (!closed)
                throw ScriptError(
                    fileName, lineNumber,
                    "unterminated quote starting at column " + std::to_string(open + 1) + "; expected a closing \"");
        }
        words.push_back(std::move(w));
    }
    return words;
}

Script parseScript(std::string_view text, std::string fileName) {
    Script script;
    script.file = std::move(fileName);
    // Editors on some systems start a UTF-8 file with a byte-order mark; it is no part of the text.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Has to go before the first line is cut, or the mark would become part of the first word.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    int lineNumber = 0;
    std::size_t start = 0;
    // The limit is included so that an empty text, or the empty piece after a final newline, still
    // passes through once. It holds no words and adds no command.
    while (start <= text.size()) {
        std::size_t nl = text.find('\n', start);
        std::string_view line = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        // Counts blank and comment lines too, so that messages agree with the line numbers in an
        // editor.
        ++lineNumber;
        if (line.find('\0') != std::string_view::npos)
            throw ScriptError(script.file, lineNumber, "a NUL character; expected a text file");
        // The split leaves a carriage return at the end of a CRLF line; splitScriptLine treats it
        // as a blank.
        auto words = splitScriptLine(line, script.file, lineNumber);
        if (!words.empty()) {
            LineParser p(script.file, lineNumber, std::move(words));
            script.commands.push_back({lineNumber, parseCommand(p)});
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return script;
}

// The views point at the table's string literals, so they stay valid after the vector is gone.
std::vector<std::string_view> scriptCommands() {
    std::vector<std::string_view> names;
    for (const CommandSyntax& syntax : kCommandTable) names.push_back(syntax.name);
    return names;
}

Script loadScript(const std::filesystem::path& file) {
    std::error_code ec;
    // The overload with an error code does not throw: a path that does not exist gives false and
    // is reported by the open below. Folders are refused first because some platforms let a stream
    // open one.
    if (std::filesystem::is_directory(file, ec)) throw ScriptError(file.string(), 0, "is a folder; expected a script file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ScriptError(file.string(), 0, "cannot read the script (no such file, or not readable)");
    std::ostringstream text;
    // An empty file sets the fail state on `text`, not on `in`, so it passes the check below and
    // gives a script with no commands.
    text << in.rdbuf();
    if (in.bad()) throw ScriptError(file.string(), 0, "cannot read the script");
    return parseScript(text.str(), file.string());
}

} // namespace app
