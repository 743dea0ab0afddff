// The program as scripts/play and a person run it: a separate process, its exit code, its
// standard output and standard error.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/Lacks.h"

namespace {

// The code stays -1 when the program did not exit by itself, for instance when a signal ended it.
struct Result {
    int code = -1;
    std::string out, err;
};

// A missing file reads as an empty string, so empty output alone does not show that the program
// ran; the exit code has to be checked with it.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// An environment variable for the program: set to the value, or unset when the value is null.
using EnvSetting = std::pair<const char*, const char*>;

// Runs the program with these arguments in `dir`, its output streams into files there. With
// `roomOnDisk`, no file the program writes may grow past that many bytes, as on a nearly full
// disk (its own output files are opened before the limit).
Result runProgram(const std::vector<std::string>& args, const std::filesystem::path& dir,
                  const std::vector<EnvSetting>& env = {}, rlim_t roomOnDisk = RLIM_INFINITY) {
    std::filesystem::path out = dir / "stdout", err = dir / "stderr";
    // The child sets up its streams, folder, environment and limit and then becomes the program.
    // All of these changes stay in the child, so the test process keeps its own for the next run.
    pid_t pid = ::fork();
    if (pid == 0) {
        // execv wants pointers to writable characters and a null at the end. The pointers lead
        // into program and copy, so both must stay alive and unchanged until execv is called.
        std::vector<char*> argv;
        std::string program = SLIDELOCK_BINARY;
        argv.push_back(program.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        // The files are emptied at each run, so several runs can share a folder; the Result keeps
        // its own copy of what the earlier one said. They are opened before chdir, so a relative
        // dir still leads to the right place.
        int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // _exit ends the child at once, without running the test process's exit handlers or
        // writing its buffered output a second time. 126 means that the setup failed and 127 that
        // the program could not be started; both differ from the 0, 1 and 2 that the tests expect.
        if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0) ::_exit(126);
        // From here relative paths in the arguments, such as trace.jsonl or data, land in the
        // test's folder. The program's own path is used after this step, so it has to be absolute.
        if (::chdir(dir.c_str()) != 0) ::_exit(126);
        // The 1 lets setenv replace a value the child inherited, and a null value takes the
        // variable away altogether.
        for (auto [name, value] : env) value ? ::setenv(name, value, 1) : ::unsetenv(name);
        // Both the limit and the ignored signal outlast execv; without the latter, the first write
        // past the limit would kill the program before it could report an error. The limit is
        // checked at each write, so it also bounds what the program can say on its output streams.
        if (roomOnDisk != RLIM_INFINITY) {
            ::signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails as on a full disk
            rlimit r{roomOnDisk, roomOnDisk};
            ::setrlimit(RLIMIT_FSIZE, &r);
        }
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    // Waiting comes before reading: the two output files are complete once the program has ended.
    int status = 0;
    ::waitpid(pid, &status, 0);
    Result r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
}

// Unlike its namesake in the test of own guns, this makes no folders; the folder must be there
// already.
void write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

const std::string kContent = SLIDELOCK_CONTENT_DIR;
const std::string kFixtures = std::string(SLIDELOCK_FIXTURE_DIR) + "/runner";

TEST(Program, TheDemoScriptRunsEndToEndAndSaysWhatItDid) {
    SKIP_WHERE_LACKING(Processes);
    engine::testing::TempFolder dir;
    Result r = runProgram({"run", kContent + "/demo.script"}, dir.path());
    // The report goes to standard error, which leaves standard output to what the script itself
    // prints.
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_FALSE(r.out.empty()) << "the demo prints what it reads";
    EXPECT_NE(r.err.find("ran to its end"), std::string::npos) << r.err;
}

// The touch target lives with the tests, not in the build list a player gets: the program reaches
// it through --content.
TEST(Program, TheTouchScriptPlaysTheTestsOwnTargetSceneThroughContent) {
    SKIP_WHERE_LACKING(Processes);
    engine::testing::TempFolder dir;
    const std::string target = std::string(SLIDELOCK_FIXTURE_DIR) + "/target";
    Result r = runProgram({"run", target + "/touch.script", "--content", target, "--trace", "trace.jsonl"}, dir.path());
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "Fixture\n0 0 0\n");
    EXPECT_NE(slurp(dir / "trace.jsonl").find(R"("ev":"scene","name":"Fixture")"), std::string::npos);
}

TEST(Program, ABrokenScriptExits2NamingTheLineBeforeAnythingRuns) {
    SKIP_WHERE_LACKING(Processes);
    engine::testing::TempFolder dir;
    // The first line would print the scene's name if it ran. Standard output must stay empty,
    // which shows that the whole script is parsed, down to the fault in its third line, before its
    // first command is carried out.
    write(dir / "bad.script", "print scene\nload 0\nframes ten\n");
    Result r = runProgram({"run", "bad.script", "--content", kFixtures}, dir.path());
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "bad.script:3: frames: expected a whole number of frames (0 or more), got `ten`\n");
}

TEST(Program, AScreenshotThatCannotBeWrittenIsAnErrorNamingThePath) {
    SKIP_WHERE_LACKING(Processes);
    engine::testing::TempFolder dir;
    // /dev/full can be opened like any file, but every write to it fails for lack of space. So the
    // error tested here comes from the writing, not from the opening.
    write(dir / "shot.script", "load 0\nscreenshot /dev/full\n");
    Result r = runProgram({"run", "shot.script", "--content", kFixtures}, dir.path());
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("shot.script:2: screenshot /dev/full: cannot be written: No space left on device"), std::string::npos)
        << r.err;
}

// Below these many bytes of room a sound, a screenshot or a capture cannot be written whole.
constexpr rlim_t kNearlyFull = 2000;

// A directory is listed in no fixed order, so the names are sorted to be compared. With the error
// code, a folder that is not there gives an empty list instead of an exception.
std::vector<std::string> filesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(dir, ec)) names.push_back(f.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Program, ASoundOrAScreenshotOnAFullDiskLeavesNoCutFileBehind) {
    SKIP_WHERE_LACKING(Processes);
    engine::testing::TempFolder dir;
    // The program's stdout and stderr files lie in the test's folder itself, so what it writes
    // goes into a folder of its own, where a leftover of any name shows in the listing.
    std::filesystem::create_directories(dir / "out");
    Result sound = runProgram({"sound", "AK-47", "fire", "out/fire.wav"}, dir.path(), {}, kNearlyFull);
    EXPECT_EQ(sound.code, 2);
    // Going past a file size limit is reported as "File too large"; a disk that is really full
    // would say "No space left on device", as /dev/full does.
    EXPECT_NE(sound.err.find("cannot write out/fire.wav: File too large"), std::string::npos) << sound.err;
    EXPECT_EQ(filesIn(dir / "out"), std::vector<std::string>{});

    // An older picture stands at the target. The failed screenshot must leave its text as it was
    // and put no half-written file beside it, hence the list with this one name.
    write(dir / "out" / "shot.png", "the shot before");
    write(dir / "shot.script", "load 0\nscreenshot out/shot.png\n");
    Result shot = runProgram({"run", "shot.script", "--content", kFixtures}, dir.path(), {}, kNearlyFull);
    EXPECT_EQ(shot.code, 2);
    EXPECT_NE(shot.err.find("screenshot out/shot.png: cannot be written: File too large"), std::string::npos) << shot.err;
    EXPECT_EQ(filesIn(dir / "out"), std::vector<std::string>{"shot.png"});
    // The old text has 15 characters, so asking for 40 would also show anything added to it, while
    // keeping a failure message short if picture data were there.
    EXPECT_EQ(slurp(dir / "out" / "shot.png").substr(0, 40), "the shot before");

    // With room, both are written whole.
    sound = runProgram({"sound", "AK-47", "fire", "out/fire.wav"}, dir.path());
    EXPECT_EQ(sound.code, 0) << sound.err;
    // RIFF opens a WAV file. A PNG file has one byte before its letters, so they are looked for
    // from position 1.
    EXPECT_EQ(slurp(dir / "out" / "fire.wav").substr(0, 4), "RIFF");
    shot = runProgram({"run", "shot.script", "--content", kFixtures}, dir.path());
    EXPECT_EQ(shot.code, 0) << shot.err;
    EXPECT_EQ(slurp(dir / "out" / "shot.png").substr(1, 3), "PNG");
    EXPECT_EQ(filesIn(dir / "out"), (std::vector<std::string>{"fire.wav", "shot.png"}));
}

TEST(Program, TheTraceIsJsonLinesWithFrameAndEventFirst) {
    SKIP_WHERE_LACKING(Processes);
    engine::testing::TempFolder dir;
    // Start is loaded at frame 0, two frames pass, and scene 0 is loaded at frame 2: two scene
    // events, at 0 and 2. The print leaves no event in the trace.
    write(dir / "t.script", "load Start\nframes 2\nload 0\nprint scene\n");
    Result r = runProgram({"run", "t.script", "--trace", "trace.jsonl", "--content", kFixtures}, dir.path());
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "Start\n");
    std::istringstream lines(slurp(dir / "trace.jsonl"));
    std::vector<std::string> events;
    std::vector<int> frames;
    for (std::string line; std::getline(lines, line);) {
        // ordered_json keeps the keys as they stand in the line. The plain json type sorts them,
        // which would put "ev" before "f" whatever the program wrote.
        auto j = nlohmann::ordered_json::parse(line);
        ASSERT_TRUE(j.is_object());
        // The check for the second key steps one past the first, so there must be at least two
        // entries.
        ASSERT_GE(j.size(), 2u);
        EXPECT_EQ(j.begin().key(), "f") << line;
        EXPECT_EQ(std::next(j.begin()).key(), "ev") << line;
        events.push_back(j["ev"].get<std::string>());
        frames.push_back(j["f"].get<int>());
    }
    EXPECT_EQ(events, (std::vector<std::string>{"scene", "scene"}));
    EXPECT_EQ(frames, (std::vector<int>{0, 2}));
}

TEST(Program, TheCommandLineIsChecked) {
    SKIP_WHERE_LACKING(Processes);
    engine::testing::TempFolder dir;
    write(dir / "ok.script", "frames 1\n");
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* err;
    };
    // A mistake in the command line, or a script, content or trace path that cannot be used, gives
    // 2; a data folder that cannot be used gives 1. The path ok.script/data can never be made,
    // because ok.script is a plain file and not a folder.
    const Case cases[] = {
        {{"run"}, 2, "run needs a SCRIPT"},
        {{"run", "ok.script", "--fast"}, 2, "unknown option --fast"},
        {{"run", "ok.script", "--trace"}, 2, "--trace needs a value"},
        {{"run", "ok.script", "--trace", "a", "--trace", "b"}, 2, "--trace is given twice"},
        {{"walk"}, 2, "unknown command or option `walk`"},
        {{"run", "missing.script"}, 2, "missing.script: cannot read the script"},
        {{"run", "ok.script", "--content", "/nonexistent"}, 2, "/nonexistent/build.json"},
        {{"run", "ok.script", "--trace", "/nonexistent/dir/t.jsonl"}, 2, "cannot write the trace to /nonexistent/dir/t.jsonl"},
        {{"play", "--loud"}, 2, "`--loud` is not an option of the game's window"},
        // The store is opened before any window: an unusable data folder stops the game at start.
        {{"play", "--data-dir", "ok.script/data"}, 1, "cannot use data folder"},
    };
    for (const Case& c : cases) {
        Result r = runProgram(c.args, dir.path());
        EXPECT_EQ(r.code, c.code) << c.args.back();
        EXPECT_NE(r.err.find(c.err), std::string::npos) << c.args.back() << ": " << r.err;
    }
    // Asking for help wins over a script that could run: the exit code is 0 and the usage text
    // goes to standard output.
    Result help = runProgram({"run", "ok.script", "--help"}, dir.path());
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out.rfind("usage: slidelock", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("slidelock run SCRIPT"), std::string::npos) << help.out;
}

TEST(Program, TheWindowsOptionsAreCheckedBeforeAnyWindowOpens) {
    SKIP_WHERE_LACKING(Processes);
    engine::testing::TempFolder dir;
    struct Case {
        std::vector<std::string> args;
        const char* err;
    };
    // A value counts as missing when the line ends, when another option follows, or when nothing
    // stands after the equals sign. One number after --windowed is a missing value too, while a
    // word or a 0, which is under the least size of 64, is named as wrong. A stray word is an
    // unknown command when it comes first, but not an option of the window after play.
    const Case cases[] = {
        {{"play", "--data-dir"}, "slidelock: --data-dir needs a value: the folder for the player's data\n"},
        {{"--data-dir", "--offline"}, "slidelock: --data-dir needs a value: the folder for the player's data\n"},
        {{"--data-dir=", "--offline"}, "slidelock: --data-dir needs a value: the folder for the player's data\n"},
        {{"--data-dir", "a", "--data-dir", "b"}, "slidelock: --data-dir is given twice\n"},
        {{"--scene"}, "slidelock: --scene needs a value: the name of a scene of the build list, such as AK-47\n"},
        {{"--windowed", "1280"},
         "slidelock: --windowed needs a value: a width and a height in pixels (from 64 to 16384), such as --windowed "
         "1280 720\n"},
        {{"play", "--windowed", "wide", "720"},
         "slidelock: --windowed takes a width and a height in pixels (from 64 to 16384), such as --windowed 1280 720; "
         "`wide` is not one\n"},
        {{"--windowed", "1280", "0"},
         "slidelock: --windowed takes a width and a height in pixels (from 64 to 16384), such as --windowed 1280 720; "
         "`0` is not one\n"},
        {{"--frames", "-3"}, "slidelock: --frames takes a number of frames (1 or more); `-3` is not one\n"},
        {{"--gpu"}, "slidelock: `--gpu` is not an option of the game's window; slidelock --help lists them\n"},
        {{"play", "extra"}, "slidelock: `extra` is not an option of the game's window; slidelock --help lists them\n"},
        {{"banana"}, "slidelock: unknown command or option `banana`; slidelock --help lists them\n"},
        {{"banana", "--offline"}, "slidelock: unknown command or option `banana`; slidelock --help lists them\n"},
    };
    for (const Case& c : cases) {
        Result r = runProgram(c.args, dir.path());
        EXPECT_EQ(r.code, 2) << c.args.back();
        // The whole of standard error is compared, so a second message, or one about a display,
        // would fail the case.
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
}

TEST(Program, AnUnknownSceneIsNamedWithTheScenesThereAre) {
    SKIP_WHERE_LACKING(Processes);
    engine::testing::TempFolder dir;
    // Options with no command before them go to the game's window, just as after play. The check
    // quotes the start of the list of scenes, so adding guns further down does not upset it.
    Result r = runProgram({"--scene", "AK-74", "--data-dir", "data"}, dir.path());
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("slidelock: --scene: there is no scene named `AK-74`; the scenes are: Menu, AK-47, Pistol"),
              std::string::npos)
        << r.err;
}

TEST(Program, TheVersionAndTheHelpWithTheInGameKeysAreOnStandardOutput) {
    SKIP_WHERE_LACKING(Processes);
    engine::testing::TempFolder dir;
    Result version = runProgram({"--version"}, dir.path());
    EXPECT_EQ(version.code, 0);
    // SLIDELOCK_VERSION is a string literal that the compiler joins to its neighbours, so the
    // output must be this one line and nothing else.
    EXPECT_EQ(version.out, "slidelock " SLIDELOCK_VERSION "\n");
    Result help = runProgram({"play", "--help"}, dir.path());
    EXPECT_EQ(help.code, 0);
    // The three lines for the keys are looked for with their indent and padding, so a change to
    // the columns of the help has to be made here too.
    for (const char* line :
         {"--windowed W H", "--scene NAME", "--software", "--offline", "--debug", "  Space      fire (held)\n", "  R          reload\n",
          "  Backspace  back to the menu\n", "Escape is the device's back key", "F11"})
        EXPECT_NE(help.out.find(line), std::string::npos) << line;
}

TEST(Program, WithNoDisplayTheGameSaysSoInOneSentenceAndWhatToDoInstead) {
    SKIP_WHERE_LACKING(Processes);
    engine::testing::TempFolder dir;
    // Both ways of starting the game are tried: with no arguments at all and with play. The first
    // list spells out its type because the loop could not work it out from bare braces.
    for (std::vector<std::string> args : {std::vector<std::string>{}, {"play", "--data-dir", "data"}}) {
        Result r =
            runProgram(args, dir.path(), {{"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}, {"SDL_VIDEODRIVER", nullptr}});
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, "") << "nothing of the demo";
        EXPECT_EQ(r.err.rfind("slidelock: there is no display to open the game's window on"), 0u) << r.err;
        EXPECT_NE(r.err.find("run it on a desktop, or play a script without a window with `slidelock run SCRIPT`"),
                  std::string::npos)
            << r.err;
        // Counting the line breaks holds the message to a single line; the two checks above would
        // also pass with more text around them.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST(Program, TheWindowPlaysOnAnyVideoDriverAndSaysWhichRendererDraws) {
    SKIP_WHERE_LACKING(Processes);
    engine::testing::TempFolder dir;
    // The dummy drivers need neither a desktop nor a sound card, and --frames 3 ends the game by
    // itself.
    const std::vector<EnvSetting> dummy = {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}};
    Result r = runProgram({"--windowed", "320", "240", "--frames", "3", "--data-dir", "data", "--debug"}, dir.path(), dummy);
    EXPECT_EQ(r.code, 0) << r.err;
    // The dummy driver has no hardware renderer (and this machine may have no graphics device).
    EXPECT_NE(r.err.find("slidelock: drawing in software: "), std::string::npos) << r.err;
    Result gun = runProgram({"--software", "--scene", "AK-47", "--frames", "3", "--data-dir", "data"}, dir.path(), dummy);
    EXPECT_EQ(gun.code, 0) << gun.err;
    EXPECT_NE(gun.err.find("slidelock: drawing in software, as asked (--software)"), std::string::npos) << gun.err;
}

// Under the sanitizers: what the system's libraries under SDL keep till the end is not the game's.
const std::string kSystemLeaks = "suppressions=" + std::string(SLIDELOCK_FIXTURE_DIR) + "/system-library-leaks.supp:print_suppressions=0";

TEST(Program, ADisplayThatDoesNotAnswerIsOneLineAndExit1UnlessADriverIsAskedFor) {
    SKIP_WHERE_LACKING(Processes);
    engine::testing::TempFolder dir;
    struct Case {
        const char* driver; // SDL_VIDEODRIVER, or null
        int code;
    };
    // Three frames bound the run: played on unseen, it would end with 0.
    for (Case c : {Case{nullptr, 1}, Case{"offscreen", 0}}) {
        SCOPED_TRACE(c.driver ? c.driver : "no driver asked for");
        // The display number is one where no server is expected to answer. XDG_RUNTIME_DIR goes as
        // well as WAYLAND_DISPLAY, because a Wayland client without the latter looks for a default
        // socket in that folder. The settings hold bare pointers, so the leak options come from a
        // constant that lives throughout the tests.
        Result r = runProgram({"--windowed", "320", "200", "--frames", "3", "--data-dir", "data"}, dir.path(),
                              {{"DISPLAY", ":79"},
                               {"LSAN_OPTIONS", kSystemLeaks.c_str()},
                               {"WAYLAND_DISPLAY", nullptr},
                               {"XDG_RUNTIME_DIR", nullptr},
                               {"SDL_VIDEODRIVER", c.driver},
                               {"SDL_AUDIODRIVER", nullptr}});
        EXPECT_EQ(r.code, c.code) << r.err;
        // The run with a named driver is judged by its exit code alone; the sentence below belongs
        // to the failure.
        if (c.code != 1) continue;
        EXPECT_EQ(r.err,
                  "slidelock: no display can be opened (DISPLAY=:79, but none answers); start the game on a running "
                  "desktop, or name a video driver in SDL_VIDEODRIVER\n");
    }
}

TEST(Program, TheSoundLibrarysOwnMessagesStayOffThePlayersTerminal) {
    SKIP_WHERE_LACKING(Processes);
    engine::testing::TempFolder dir;
    // With the system's sound drivers: on a machine with no sound card ALSA has much to say.
    Result r = runProgram({"--windowed", "320", "200", "--frames", "2", "--data-dir", "data"}, dir.path(),
                          {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", nullptr}});
    EXPECT_EQ(r.code, 0) << r.err;
    std::istringstream lines(r.err);
    // Each line on standard error must begin with the game's own prefix, so one stray line from a
    // library is enough to fail and is shown.
    for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.rfind("slidelock: ", 0), 0u) << line;
}

TEST(Program, KInASceneWithTheScreenRecorderWritesAPictureIntoTheDataFolder) {
    SKIP_WHERE_LACKING(Processes);
    engine::testing::TempFolder dir;
    write(dir / "shot.script", "load 0\nkey down k\nframes 1\nkey up k\nframes 1\n");
    Result r = runProgram(
        {"run", "shot.script", "--content", std::string(SLIDELOCK_FIXTURE_DIR) + "/recorder", "--data-dir", "data"}, dir.path());
    EXPECT_EQ(r.code, 0) << r.err;
    // The name holds the screen's size and a number that starts at 0. This script sets no size, so
    // the picture has the runner's own 320 by 180.
    std::filesystem::path shot = dir / "data" / "screenshots" / "screen_320x180_0.png";
    ASSERT_TRUE(std::filesystem::exists(shot)) << r.err;
    // The size in the message must match that of the file on disk, so it has to be the size of the
    // finished picture. The path is shown as --data-dir gave it, relative to the folder the
    // program ran in.
    EXPECT_NE(r.err.find("Wrote screenshot data/screenshots/screen_320x180_0.png of size " +
                         std::to_string(std::filesystem::file_size(shot)) + "\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(slurp(shot).substr(1, 3), "PNG");
}

// The width and height a PNG file's header gives.
std::pair<int, int> pngSize(const std::string& png) {
    // Reads four bytes, highest first. 640 is stored as 0, 0, 2, 128, which gives 2 * 256 + 128 =
    // 640. Without the cast, 128 would count as -128 where char is signed, and the result would be
    // 384. at() throws if the file ends too soon.
    auto at = [&png](std::size_t i) {
        int v = 0;
        for (std::size_t k = 0; k < 4; ++k) v = v * 256 + static_cast<unsigned char>(png.at(i + k));
        return v;
    };
    // The signature takes 8 bytes, and the first chunk's length and type take 4 each, so the width
    // starts at byte 16 and the height at byte 20.
    return {at(16), at(20)};
}

TEST(Program, KAndVInTheMenuAndAGunSceneGivePicturesAtTheScreensSizeInTheDataFolder) {
    SKIP_WHERE_LACKING(Processes);
    engine::testing::TempFolder dir;
    // Five pictures come of this: one for K in the menu, one for K in the gun scene, and three for
    // V, one for each frame it is held. Releasing K between the two scenes makes the second press
    // a new one.
    write(dir / "shots.script",
          "load 0\nscreen 640 360\nframes 2\nkey down k\nframes 1\nkey up k\nframes 1\n"
          "load AK-47\nframes 2\nkey down k\nframes 1\nkey up k\nframes 1\nkey down v\nframes 3\nkey up v\nframes 1\n");
    Result r = runProgram({"run", "shots.script", "--data-dir", "data"}, dir.path());
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<std::string> expected;
    // The numbers run on from 0 to 4 across the change of scene. They have one digit, so sorting
    // the names as text keeps them in order.
    for (int i = 0; i < 5; ++i) expected.push_back("screen_640x360_" + std::to_string(i) + ".png");
    EXPECT_EQ(filesIn(dir / "data" / "screenshots"), expected) << r.err;
    for (const std::string& f : filesIn(dir / "data" / "screenshots")) {
        std::string png = slurp(dir / "data" / "screenshots" / f);
        // The header fields end at byte 24, so a shorter file stops the test here before pngSize
        // reads past its end.
        ASSERT_GT(png.size(), 24u) << f;
        EXPECT_EQ(png.substr(1, 3), "PNG") << f;
        EXPECT_EQ(pngSize(png), (std::pair{640, 360})) << f;
    }
    std::size_t wrote = 0;
    // Each search starts one character after the last hit, so every message is counted once. The
    // text looked for stops before the picture's number and therefore fits all five.
    for (std::size_t at = 0; (at = r.err.find("Wrote screenshot data/screenshots/screen_640x360_", at)) != std::string::npos; ++at)
        ++wrote;
    EXPECT_EQ(wrote, 5u) << r.err;
}

} // namespace
