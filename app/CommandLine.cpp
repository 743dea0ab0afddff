/*
 * Turns the program's arguments into one of its jobs: help, version, the game in a window, the
 * sound tool or a scripted run. runCommandLine picks the job, and the two argument parsers check
 * everything before a window or a run starts. They report a bad line by throwing UsageError, which
 * runCommandLine turns into a message and an exit code. A scripted run then goes through script,
 * content, trace file and Runner in that order, and stops at the first of them that fails.
 */
#include "app/CommandLine.h"
#include "app/Backend.h"
#include "app/WindowedGame.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <memory>
#include <optional>
#include <ostream>

#include "app/GameSetup.h"
#include "app/KeyboardControls.h"
#include "app/SoundCommand.h"
#include "app/runner/Runner.h"
#include "app/runner/ScriptError.h"
#include "app/runner/ScriptParser.h"
#include "app/runner/TraceWriter.h"
#include "engine/core/ContentError.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/prefs/StoreInspection.h"
#include "game/core/KeyBindings.h"

namespace app {

namespace {

// The optionals keep "not given" apart from a value: without `trace` no events are written,
// without `dataDir` no guns folder is read, and without `content` the run takes contentRoot().
struct RunArgs {
    std::string script;
    std::optional<std::string> trace;
    std::optional<std::string> dataDir;
    std::optional<std::string> content;
};

// Not derived from std::exception, so a handler for that type does not catch it. The message has
// no program name; runCommandLine puts "slidelock: " before it.
struct UsageError {
    std::string message;
};

// Expects the whole argument list with the command at index 0, which is why the loop starts at 1.
// Options and the script may come in either order, but each may be given once.
RunArgs parseRunArgs(const std::vector<std::string>& args) {
    RunArgs r;
    bool haveScript = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Tries one option name against the current word and returns false when it is another
        // word. `a` stays bound to the flag itself even after `i` has moved on to the value.
        auto option = [&](const char* name, std::optional<std::string>& slot) {
            std::string flag = std::string("--") + name;
            std::string value;
            if (a == flag) {
                if (i + 1 >= args.size()) throw UsageError{flag + " needs a value"};
                // Moving `i` here keeps the value from being read as the script on the next round.
                // The value is taken as it stands, so `--trace -` works.
                value = args[++i];
            } else if (a.rfind(flag + "=", 0) == 0) {
                // Skips the flag and its equals sign: for `--trace=out.json` the flag has 7
                // characters, so the value starts at index 8.
                value = a.substr(flag.size() + 1);
            } else {
                return false;
            }
            if (slot) throw UsageError{flag + " is given twice"};
            if (value.empty()) throw UsageError{flag + " needs a value"};
            slot = value;
            return true;
        };
        // The chain stops at the first name that matches, and only a word that none of the three
        // takes goes on to be an unknown option or the script.
        if (option("trace", r.trace) || option("data-dir", r.dataDir) || option("content", r.content)) continue;
        // The size test lets a lone `-` through as a script name; it is not treated as an option.
        if (a.size() > 1 && a[0] == '-') throw UsageError{"unknown option " + a};
        if (haveScript) throw UsageError{"one script only; `" + a + "` is a second one"};
        r.script = a;
        haveScript = true;
    }
    if (!haveScript) throw UsageError{"run needs a SCRIPT"};
    return r;
}

// Plays one script and returns the exit code. Messages and the closing summary go to `err`,
// because `out` may be carrying the trace.
int runScript(const RunArgs& a, std::ostream& out, std::ostream& err) {
    Script script;
    try {
        script = loadScript(a.script);
    } catch (const ScriptError& e) {
        err << e.what() << '\n';
        return Runner::kBadScript;
    }

    // A GameSetup can be neither copied nor moved, so it is held by pointer: it can be made inside
    // the try and still live on outside it. It is declared before the runner and so is destroyed
    // after it, as the runner uses its registry and build list.
    std::unique_ptr<GameSetup> content;
    try {
        content = std::make_unique<GameSetup>(a.content ? std::filesystem::path(*a.content) : contentRoot());
        // A run with a data folder plays the guns of one's own kept there, as the window does.
        if (a.dataDir) content->addOwnGuns(engine::resolveDataFolder(a.dataDir) / "guns");
    } catch (const engine::ContentError& e) {
        err << e.what() << '\n';
        return Runner::kBadScript;
    }
    // A gun that was left out does not stop the run; the rest of the content is played.
    for (const std::string& line : content->ownGuns().leftOut) err << "slidelock: left out of the guns folder: " << line << '\n';

    // Both stand outside the branches below, so that the stream and its writer last until the run
    // is over.
    std::ofstream traceFile;
    std::optional<TraceWriter> trace;
    if (a.trace && *a.trace == "-") {
        trace.emplace(out);
    } else if (a.trace) {
        // Binary mode keeps line ends as they are written, and a trace already there is replaced.
        traceFile.open(*a.trace, std::ios::binary | std::ios::trunc);
        if (!traceFile) {
            err << "slidelock: cannot write the trace to " << *a.trace << ": " << std::strerror(errno) << '\n';
            return Runner::kBadScript;
        }
        trace.emplace(traceFile);
    }

    RunnerOptions options;
    options.dataDir = a.dataDir;
    options.trace = trace ? &*trace : nullptr;
    options.out = &out;
    options.err = &err;
    options.registry = &content->registry();
    // Must come before the Runner is made from the options. It fills in only what is still unset,
    // and the backend itself is loaded at first use, so a script that takes no picture runs
    // without it.
    useBackend(options);
    options.bindKeys = KeyboardControls::bindKeys;
    Runner runner(content->buildList(), options);
    int code = runner.run(script);
    out.flush();
    // Closing flushes what is still buffered, so a full disk may show only here. A run that had
    // succeeded becomes a failed one and gets no summary; a code that already tells of a failure
    // is kept.
    if (traceFile.is_open()) {
        traceFile.close();
        if (!traceFile) {
            err << "slidelock: the trace " << *a.trace << " could not be written completely\n";
            if (code == Runner::kRanToEnd) code = Runner::kFailed;
        }
    }
    if (code == Runner::kRanToEnd) {
        const RunSummary& s = runner.summary();
        err << "slidelock: " << a.script << " ran to its end: " << s.commands << " commands, " << s.frames << " frames ("
            << std::fixed << std::setprecision(2) << s.seconds << " s of game time), " << s.sceneLoads
            << (s.sceneLoads == 1 ? " scene load" : " scene loads");
        // The first name opens the bracket and the others follow a comma: two scenes Menu and
        // AK-47 give " (Menu, AK-47)", and no scenes give no brackets.
        for (std::size_t i = 0; i < s.scenes.size(); ++i) err << (i ? ", " : " (") << s.scenes[i];
        if (!s.scenes.empty()) err << ')';
        if (trace) err << ", " << trace->eventsWritten() << " trace events";
        err << '\n';
    }
    return code;
}

} // namespace

// An empty store stands in when `keys` is null, so keyFor answers with the default key.
std::string usageText(const engine::PreferenceStore* keys) {
    const engine::MemoryPreferenceStore defaults;
    // The back key is looked up apart from the others because it is named in the sentence about
    // the pointer; helpLines leaves it out of its list.
    const std::string back = game::KeyBindings::displayName(game::KeyBindings::keyFor(keys ? *keys : defaults, "escape"));
    std::string text =
        "usage: slidelock [play] [--windowed W H] [--scene NAME] [--software] [--data-dir DIR] [--offline] [--debug]\n"
        "       slidelock run SCRIPT [--trace FILE|-] [--data-dir DIR] [--content DIR]\n"
        "       slidelock sound SCENE CLIP OUT.wav | slidelock sound SCENE --list\n"
        "       slidelock --help | --version\n"
        "\n"
        "With no command, or with play, the game opens full screen (F11 toggles full screen).\n"
        "  --windowed W H  a window of W x H pixels instead\n"
        "  --scene NAME    start in the scene NAME of the build list (a gun) after the menu has set up\n"
        "  --software      draw in software even where the machine has a hardware renderer\n"
        "  --data-dir DIR  keep the player's progress and screenshots in DIR (default\n"
        "                  $XDG_DATA_HOME/slidelock, or ~/.local/share/slidelock)\n"
        "  --offline       play as if there were no internet connection\n"
        "  --frames N      stop after N frames (for measurements)\n"
        "  --debug         also show the lines the game's parts log for their developer\n"
        "\n"
        "In the game: the mouse (left button) or a finger works the gun's parts and the buttons;\n"
        "the right button is the secondary button; " +
        back +
        " is the device's back key (it quits from\n"
        "the menu). Keys for the gun scene's controls:\n";
    text += KeyboardControls::helpLines(keys);
    text +=
        "  F11        full screen on or off\n"
        "The keys can be changed in the game's options (KEYS); these are the keys as the player's data has them.\n"
        "\n"
        "run plays SCRIPT on the headless runner: the real game with no window and no sound, at a fixed\n"
        "frame time (60 fps unless the script says otherwise), until the script's end.\n"
        "  --trace FILE   write what the game did as JSON lines to FILE (- for standard output)\n"
        "  --data-dir DIR keep the preferences in DIR/prefs.sqlite3 (default: a fresh store in memory)\n"
        "  --content DIR  the content folder with build.json (default: the game's content folder)\n"
        "The script language: app/runner/README.md; content/demo.script is an example.\n"
        "\n"
        "Exit codes: 0 the script ran to its end (or the window was closed); 1 an expect failed, or the\n"
        "game raised an error (\"runtime error at SCRIPT:LINE: ...\"), or the game cannot start (no\n"
        "display, an unusable data folder); 2 the command line, the script or the content is bad (a parse\n"
        "error, or a command naming a scene, object, component or field that is not there).\n"
        "The game's log lines go to standard error; in a run its quit request is traced and the run goes on.\n"
        "screenshot FILE renders the current frame to a PNG with the software renderer (no display needed).\n"
        "\n"
        "sound writes the clip that an audio source of SCENE plays, as synthesised, to OUT.wav (48 kHz,\n"
        "16-bit mono); --list names the scene's clips. Exit code 2 for an unknown scene or clip.\n";
    return text;
}

std::string versionText() { return std::string("slidelock ") + SLIDELOCK_VERSION + "\n"; }

namespace {

// The window's options: `play` and no command take the same.
WindowedOptions parseWindowArgs(const std::vector<std::string>& args, std::size_t first) {
    // `first` is 1 after the word `play` and 0 when the line starts with an option. A bad word
    // throws UsageError before the window is opened.
    WindowedOptions w;
    // Takes the next word as the flag's value and moves `i` onto it. A word such as `--debug` is
    // refused, so `--scene --debug` reports a missing name. A single dash passes, so `--frames -5`
    // gets as far as the range check and its clearer message.
    auto value = [&](std::size_t& i, const std::string& flag, const char* what) {
        if (i + 1 >= args.size() || (args[i + 1].rfind("--", 0) == 0 && args[i + 1].size() > 2))
            throw UsageError{flag + " needs a value: " + what};
        return args[++i];
    };
    auto number = [&](std::size_t& i, const std::string& flag, const char* what, int low, int high) {
        std::string v = value(i, flag, what);
        char* end = nullptr;
        // strtol reports overflow through errno and does not reset it on success, so an old error
        // has to be cleared first.
        errno = 0;
        long n = std::strtol(v.c_str(), &end, 10);
        // Each test catches a different input: an empty word would otherwise read as 0, `12x`
        // leaves `end` at the x, and a number too long for a long sets errno. The range is checked
        // before the cast to int.
        if (v.empty() || *end || errno || n < low || n > high)
            throw UsageError{flag + " takes " + what + "; `" + v + "` is not one"};
        return static_cast<int>(n);
    };
    auto once = [](bool given, const std::string& flag) {
        if (given) throw UsageError{flag + " is given twice"};
    };
    for (std::size_t i = first; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--offline") {
            w.offline = true;
        } else if (a == "--software") {
            w.software = true;
        } else if (a == "--debug") {
            w.debugLines = true;
        } else if (a == "--data-dir" || a.rfind("--data-dir=", 0) == 0) {
            once(w.dataDir.has_value(), "--data-dir");
            // 11 is the length of `--data-dir=`. The check for an empty value below covers both
            // spellings.
            w.dataDir = a == "--data-dir" ? value(i, a, "the folder for the player's data") : a.substr(11);
            if (w.dataDir->empty()) throw UsageError{"--data-dir needs a value: the folder for the player's data"};
        } else if (a == "--scene") {
            once(w.scene.has_value(), a);
            w.scene = value(i, a, "the name of a scene of the build list, such as AK-47");
        } else if (a == "--windowed") {
            once(w.width.has_value(), a);
            const char* size = "a width and a height in pixels (from 64 to 16384), such as --windowed 1280 720";
            // Each call moves `i` on by one word, so `--windowed 1280 720` takes 1280 and then
            // 720. Both share one description, so an error in either shows the whole form.
            w.width = number(i, a, size, 64, 16384);
            w.height = number(i, a, size, 64, 16384);
        } else if (a == "--frames") {
            w.maxFrames = number(i, a, "a number of frames (1 or more)", 1, 1 << 30);
        } else {
            // Words without dashes end here too: `play demo.script` is refused, since the window
            // takes no script.
            throw UsageError{"`" + a + "` is not an option of the game's window; slidelock --help lists them"};
        }
    }
    return w;
}

// --help shows the keys the player chose, from the store of the data folder the same arguments
// would play with (it is left alone when there is none yet); an unreadable or busy store gives
// the defaults, saying so.
std::string usageWithStoredKeys(const std::vector<std::string>& args) {
    // Looks for the data folder alone and complains about nothing else, so help appears even on a
    // line that would not parse. If the folder is given more than once, the last one counts.
    std::optional<std::string> dataDir;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--data-dir" && i + 1 < args.size()) dataDir = args[i + 1];
        else if (args[i].rfind("--data-dir=", 0) == 0) dataDir = args[i].substr(11);
    }
    try {
        std::filesystem::path folder = engine::resolveDataFolder(dataDir);
        std::error_code ec;
        // With an error_code, a path that cannot be examined counts as no store and gives the
        // default keys instead of throwing.
        if (!std::filesystem::exists(folder / engine::SqlitePreferenceStore::fileName, ec)) return usageText();
        engine::MemoryPreferenceStore store(engine::readStoreValues(folder / engine::SqlitePreferenceStore::fileName));
        return usageText(&store);
    } catch (const std::exception& e) {
        // Help is still printed, and runCommandLine still returns 0, when the store cannot be
        // read.
        return usageText() + "(The keys above are the defaults: the player's data could not be read: " + e.what() + ")\n";
    }
}

} // namespace

// The order of the checks matters: help, then version, then the window, since a first word
// starting with `--` would otherwise be taken as a window option.
int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool help = !args.empty() && args[0] == "help";
    // A help flag wins wherever it stands, so `run demo.script --help` prints help and plays
    // nothing. The bare word `help` counts only in first place.
    for (const std::string& a : args) help = help || a == "--help" || a == "-h";
    if (help) {
        out << usageWithStoredKeys(args);
        return 0;
    }
    if (!args.empty() && args[0] == "--version") {
        out << versionText();
        return 0;
    }
    if (args.empty() || args[0] == "play" || args[0].rfind("--", 0) == 0) {
        WindowedOptions w;
        try {
            w = parseWindowArgs(args, !args.empty() && args[0] == "play" ? 1 : 0);
        } catch (const UsageError& e) {
            err << "slidelock: " << e.message << '\n';
            return Runner::kBadScript;
        }
        return playWindowed(w, err);
    }
    if (args[0] == "sound") return runSoundCommand({args.begin() + 1, args.end()}, out, err);
    if (args[0] != "run") {
        err << "slidelock: unknown command or option `" << args[0] << "`; slidelock --help lists them\n";
        return Runner::kBadScript;
    }
    try {
        return runScript(parseRunArgs(args), out, err);
    } catch (const UsageError& e) {
        // A bad `run` line also prints the usage, with the default keys, as no player's store is
        // read here.
        err << "slidelock: " << e.message << '\n' << usageText();
        return Runner::kBadScript;
    }
}

} // namespace app
