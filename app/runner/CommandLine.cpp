/*
 * Turns the program's arguments into one job and its exit code. runCommandLine picks the job from
 * the first argument: the window, the sound tool, the help text or a script on the headless
 * runner. For a script, parseRunArgs fills a RunArgs or throws, and runScript loads script and
 * content, opens the trace, runs the Runner and sums up the run. That summary goes to err, so it
 * does not mix with what the script prints or traces to out.
 */
#include "app/runner/CommandLine.h"
#include "app/runner/WindowedGame.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <optional>
#include <ostream>

#include "app/runner/ContentRoot.h"
#include "app/runner/Runner.h"
#include "app/runner/ScriptError.h"
#include "app/runner/ScriptParser.h"
#include "app/runner/SoundCommand.h"
#include "app/runner/TraceWriter.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/ContentError.h"
#include "game/GameRegistry.h"

namespace app {

namespace {

// An empty optional means the option was not given, which is also how parseRunArgs notices one
// given twice.
struct RunArgs {
    std::string script;
    std::optional<std::string> trace;
    std::optional<std::string> dataDir;
    std::optional<std::string> content;
};

// Thrown by parseRunArgs and caught in runCommandLine, which adds the usage text to the message.
struct UsageError {
    std::string message;
};

// args[0] is the word `run`, so reading starts at 1. The script and the options may come in any
// order.
RunArgs parseRunArgs(const std::vector<std::string>& args) {
    RunArgs r;
    bool haveScript = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Tries one option on the current argument: false means the argument is something else,
        // true that the slot is filled. It moves the loop's own i past a separate value.
        // `--trace=t.json` and `--trace t.json` both give `t.json`, `--trace=` is an error, and
        // `--tracer` fits neither form and ends as an unknown option.
        auto option = [&](const char* name, std::optional<std::string>& slot) {
            std::string flag = std::string("--") + name;
            std::string value;
            if (a == flag) {
                if (i + 1 >= args.size()) throw UsageError{flag + " needs a value"};
                value = args[++i];
            } else if (a.rfind(flag + "=", 0) == 0) {
                value = a.substr(flag.size() + 1);
            } else {
                return false;
            }
            if (slot) throw UsageError{flag + " is given twice"};
            if (value.empty()) throw UsageError{flag + " needs a value"};
            slot = value;
            return true;
        };
        if (option("trace", r.trace) || option("data-dir", r.dataDir) || option("content", r.content)) continue;
        // A lone `-` passes this test and is taken as the script's name.
        if (a.size() > 1 && a[0] == '-') throw UsageError{"unknown option " + a};
        if (haveScript) throw UsageError{"one script only; `" + a + "` is a second one"};
        r.script = a;
        haveScript = true;
    }
    if (!haveScript) throw UsageError{"run needs a SCRIPT"};
    return r;
}

int runScript(const RunArgs& a, std::ostream& out, std::ostream& err) {
    Script script;
    try {
        // The script is read first, so a parse error is reported before any content is loaded.
        script = loadScript(a.script);
    } catch (const ScriptError& e) {
        err << e.what() << '\n';
        return Runner::kBadScript;
    }

    std::filesystem::path content = a.content ? std::filesystem::path(*a.content) : contentRoot();
    engine::ComponentRegistry registry;
    game::registerGame(registry);
    std::vector<engine::SceneEntry> buildList;
    try {
        buildList = contentBuildList(content, registry);
    } catch (const engine::ContentError& e) {
        err << e.what() << '\n';
        return Runner::kBadScript;
    }

    // The stream is declared before the writer and the writer before the runner, so each is
    // destroyed after the one that uses it.
    std::ofstream traceFile;
    std::optional<TraceWriter> trace;
    if (a.trace && *a.trace == "-") {
        trace.emplace(out);
    } else if (a.trace) {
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
    Runner runner(std::move(buildList), options);
    int code = runner.run(script);
    out.flush();
    // Buffered trace data may fail to reach the disk as late as the close, so the stream is
    // checked after it. A failure here turns a successful run into a failed one, but another exit
    // code is kept, since it tells of earlier trouble.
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
        // The first scene opens the bracket and later ones follow a comma: scenes A and B give `
        // (A, B)`, and an empty list gives no bracket.
        for (std::size_t i = 0; i < s.scenes.size(); ++i) err << (i ? ", " : " (") << s.scenes[i];
        if (!s.scenes.empty()) err << ')';
        if (trace) err << ", " << trace->eventsWritten() << " trace events";
        err << '\n';
    }
    return code;
}

} // namespace

std::string usageText() {
    return "usage: slidelock run SCRIPT [--trace FILE|-] [--data-dir DIR] [--content DIR]\n"
           "       slidelock play [--data-dir DIR] [--offline] [--gpu]\n"
           "       slidelock sound SCENE CLIP OUT.wav | slidelock sound SCENE --list\n"
           "       slidelock --help\n"
           "       slidelock            (plays in a window when there is a display; otherwise runs the\n"
           "                             demo script content/demo.script on the headless runner)\n"
           "\n"
           "play opens the game in a window; until the main menu is there, the number keys load the\n"
           "scene of that build index.\n"
           "\n"
           "Plays SCRIPT on the headless runner: the real game with no window and no sound, at a fixed\n"
           "frame time (60 fps unless the script says otherwise), until the script's end.\n"
           "  --trace FILE   write what the game did as JSON lines to FILE (- for standard output)\n"
           "  --data-dir DIR keep the preferences in DIR/prefs.sqlite3 (default: a fresh store in memory)\n"
           "  --content DIR  the content folder with build.json (default: the game's content folder)\n"
           "\n"
           "Exit codes: 0 the script ran to its end; 1 an expect failed, or the game raised an error\n"
           "(\"runtime error at SCRIPT:LINE: ...\"); 2 the command line, the script or the content is bad\n"
           "(a parse error, or a command naming a scene, object, component or field that is not there).\n"
           "The game's log lines go to standard error; its quit request is traced and the run goes on.\n"
           "screenshot FILE renders the current frame to a PNG with the software renderer (no display needed).\n"
           "\n"
           "sound writes the clip that an audio source of SCENE plays, as synthesised, to OUT.wav (48 kHz,\n"
           "16-bit mono); --list names the scene's clips. Exit code 2 for an unknown scene or clip.\n";
}

int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty() && displayAvailable()) return playWindowed({}, err);
    // With no arguments the function returns here at the latest, which is what makes reading
    // args[0] below valid.
    if (args.empty()) {
        err << "slidelock: no display to open a window on; running the demo script on the headless runner\n";
        RunArgs demo;
        demo.script = (contentRoot() / "demo.script").string();
        return runScript(demo, out, err);
    }
    // The word `help` counts in first place only, so a script of that name can still be run;
    // --help or -h counts anywhere, so `run x --help` shows the help and runs nothing.
    bool help = args[0] == "help";
    for (const std::string& a : args) help = help || a == "--help" || a == "-h";
    if (help) {
        out << usageText();
        return 0;
    }
    if (args[0] == "play") {
        WindowedOptions w;
        // An option that wants a separate value but stands last fails its test and is refused in
        // the final branch. In the joined form, 11 is the length of `--data-dir=`.
        for (std::size_t i = 1; i < args.size(); ++i) {
            if (args[i] == "--offline") w.offline = true;
            else if (args[i] == "--gpu") w.gpu = true;
            else if (args[i] == "--data-dir" && i + 1 < args.size()) w.dataDir = args[++i];
            else if (args[i].rfind("--data-dir=", 0) == 0) w.dataDir = args[i].substr(11);
            else if (args[i] == "--frames" && i + 1 < args.size()) w.maxFrames = std::atoi(args[++i].c_str());
            else {
                err << "slidelock: play does not take `" << args[i] << "`\n" << usageText();
                return Runner::kBadScript;
            }
        }
        return playWindowed(w, err);
    }
    // runSoundCommand expects what follows the command word, so `sound` itself is cut off.
    if (args[0] == "sound") return runSoundCommand({args.begin() + 1, args.end()}, out, err);
    if (args[0] != "run") {
        err << "slidelock: unknown command or option `" << args[0] << "`\n" << usageText();
        return Runner::kBadScript;
    }
    // The arguments are parsed in full before runScript begins, so a usage error leaves no trace
    // file behind.
    try {
        return runScript(parseRunArgs(args), out, err);
    } catch (const UsageError& e) {
        err << "slidelock: " << e.message << '\n' << usageText();
        return Runner::kBadScript;
    }
}

} // namespace app
