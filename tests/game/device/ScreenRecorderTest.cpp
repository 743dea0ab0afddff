// The screen recorder on the software renderer with no display: one file per capture however
// it is asked for, numbered above the files already there of the same size and format, the
// four formats' bytes and row order, folders that cannot be written, what a killed run left,
// and a burst that the disk cannot keep up with (an encoder held shut stands in for the disk).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlFrameCapture.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/RecordingServices.h"
#include "game/device/ScreenRecorder.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/Lacks.h"

namespace fs = std::filesystem;
using game::ScreenRecorder;

namespace {

// Colours are packed with red in the high byte, then green, blue and a full alpha, which is the
// value rgbAt builds, so a pixel read from a file compares with them directly.
constexpr std::uint32_t kRed = 0xff0000ff, kBlue = 0x0000ffff;

// The real capture, whose encoding (what PNG and JPEG writers do first) waits while the gate is
// shut, as writes wait on a slow disk; it counts the encodings started.
class GatedCapture final : public engine::FrameCapture {
public:
    explicit GatedCapture(engine::FrameCapture& real) : real_(real) {}
    bool render(const engine::DrawList& list, int w, int h, engine::RgbPicture& out, std::string& error) override {
        return real_.render(list, w, h, out, error);
    }
    bool encode(Encoding e, const engine::RgbPicture& p, std::vector<std::uint8_t>& out, std::string& error) override {
        {
            std::unique_lock lock(mutex_);
            ++started_;
            opened_.wait(lock, [this] { return open_; });
        }
        return real_.encode(e, p, out, error);
    }
    void dropTarget() override { real_.dropTarget(); }
    void shut() {
        std::lock_guard lock(mutex_);
        open_ = false;
    }
    void open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }
    int started() {
        std::lock_guard lock(mutex_);
        return started_;
    }

private:
    engine::FrameCapture& real_;
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = true;
    int started_ = 0;
};

// A camera carrying the recorder over a red box that fills the lower half of its view, and a
// blue box over everything that the recorder may hide.
struct Recording {
    engine::testing::TempFolder dir;
    engine::RecordingServices recorded;
    engine::sdl::SdlFrameCapture capture;
    GatedCapture gate{capture};
    engine::Engine engine{withCapture()};
    ScreenRecorder* recorder = nullptr;
    engine::GameObject* cover = nullptr;

    engine::Services withCapture() {
        engine::Services s = recorded.services();
        s.capture = &gate;
        s.dataFolder = (dir / "data").string();
        return s;
    }
    // `there`: files in the screenshots folder before the recorder starts.
    explicit Recording(const std::vector<std::string>& there = {}) {
        if (!there.empty()) fs::create_directories(shots());
        for (const std::string& f : there) std::ofstream(shots() / f) << "x";
        engine::Scene& s = engine.newEmptyScene("recorded");
        engine::GameObject& cam = s.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        cam.addComponent<engine::Camera>().orthographicSize = 5;
        engine::GameObject& box = s.createObject("box");
        box.transform().setPosition({0, -2.5f, 0});
        auto& r = box.addComponent<engine::SpriteRenderer>();
        r.size = {100, 5};
        r.setColor("#ff0000");
        cover = &s.createObject("cover");
        cover->transform().setPosition({0, 0, -1});
        auto& c = cover->addComponent<engine::SpriteRenderer>();
        c.size = {100, 100};
        c.setColor("#0000ff");
        cover->setActive(false);
        recorder = &cam.addComponent<ScreenRecorder>();
        recorder->captureWidth = 64;
        recorder->captureHeight = 36;
        recorder->format = ScreenRecorder::Format::RAW;
        frames(1);
    }
    ~Recording() { gate.open(); } // no writer is left waiting when the engine goes
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60);
    }
    fs::path shots() const { return dir / "data" / "screenshots"; }
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& f : fs::directory_iterator(shots(), ec)) names.push_back(f.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> wrote() const {
        std::vector<std::string> lines;
        for (const std::string& l : recorded.log.lines())
            if (l.rfind("Wrote screenshot ", 0) == 0 || l.rfind("Could not", 0) == 0) lines.push_back(l);
        return lines;
    }
    static std::vector<std::uint8_t> bytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

// Rows are taken as tightly packed, three bytes a pixel, after offset bytes of header. For width
// 64, x 3, row 35 and no header the index is (35 * 64 + 3) * 3 = 6729. There is no range check.
std::uint32_t rgbAt(const std::vector<std::uint8_t>& pixels, std::size_t offset, int width, int x, int row) {
    std::size_t i = offset + (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return (std::uint32_t{pixels[i]} << 24) | (std::uint32_t{pixels[i + 1]} << 16) | (std::uint32_t{pixels[i + 2]} << 8) | 0xff;
}

TEST(ScreenRecorder, KAndTwoCallsForAShotInOneFrameGiveOneFile) {
    Recording r;
    engine::Input& in = r.engine.input();
    // (The engine's input shows a second press of a key in the frame after the first, so that
    // no press is lost; one frame sees one.)
    in.queueKey("k", true);
    r.recorder->CaptureScreenshot();
    r.recorder->CaptureScreenshot();
    r.frames(1);
    in.queueKey("k", false);
    // A request still pending after the first capture would show up as a second file during these
    // frames.
    r.frames(3);
    // Files are finished apart from the frame that asked for them, so the folder and the log are
    // read only after this wait. The size expected below is 64 * 36 * 3 = 6912.
    r.recorder->waitForWriters();
    EXPECT_EQ(r.files(), std::vector<std::string>{"screen_64x36_0.raw"});
    EXPECT_EQ(r.wrote(),
              std::vector<std::string>{"Wrote screenshot " + (r.shots() / "screen_64x36_0.raw").string() + " of size 6912"});
}

TEST(ScreenRecorder, VHeldForTenFramesWritesTenFilesWithConsecutiveNumbers) {
    Recording r;
    r.engine.input().queueKey("v", true);
    for (int i = 0; i < 10; ++i) {
        r.frames(1);
        r.recorder->waitForWriters(); // a disk that keeps up
    }
    r.engine.input().queueKey("v", false);
    r.frames(2);
    r.recorder->waitForWriters();
    std::vector<std::string> expected;
    for (int i = 0; i < 10; ++i) expected.push_back("screen_64x36_" + std::to_string(i) + ".raw");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(r.files(), expected);
    EXPECT_EQ(r.wrote().size(), 10u);
}

// The recorder skips asking for its keys in a frame that brought no input after one it read them
// in; a recorder switched off while "v" was let go must read them afresh when switched on again.
TEST(ScreenRecorder, VLetGoWhileTheRecorderWasOffEndsTheBurstWhenItIsBack) {
    Recording r;
    r.engine.input().queueKey("v", true);
    for (int i = 0; i < 3; ++i) {
        r.frames(1);
        r.recorder->waitForWriters();
    }
    r.recorder->setEnabled(false);
    r.engine.input().queueKey("v", false);
    r.frames(2);
    r.recorder->setEnabled(true);
    r.frames(3);
    r.recorder->waitForWriters();
    EXPECT_EQ(r.files().size(), 3u);
}

TEST(ScreenRecorder, APpmAt1920x1080IsNumberedAfterTheFilesOfItsSizeAndFormatAndHoldsItsRowsBottomFirst) {
    Recording r;
    fs::create_directories(r.shots());
    for (const char* there :
         {"screen_1920x1080_0.ppm", "screen_1920x1080_1.ppm", "screen_1280x720_0.ppm", "screen_1920x1080_0.png", "other.ppm"})
        std::ofstream(r.shots() / there) << "x";
    // Were the folder counted, the next number would be 10; only files 0 and 1 match in size and
    // format, so 2 is expected.
    fs::create_directories(r.shots() / "screen_1920x1080_9.ppm"); // a folder is no file
    r.recorder->captureWidth = 1920;
    r.recorder->captureHeight = 1080;
    r.recorder->format = ScreenRecorder::Format::PPM;
    r.recorder->CaptureScreenshot();
    r.frames(1);
    r.recorder->waitForWriters();

    std::vector<std::uint8_t> ppm = Recording::bytes(r.shots() / "screen_1920x1080_2.ppm");
    // The header is 3 + 10 + 4 = 17 bytes and the pixels are 1920 * 1080 * 3 = 6220800. This must
    // stop the test on failure, because the lines below index into the data.
    ASSERT_EQ(ppm.size(), 17u + 6'220'800u);
    EXPECT_EQ(std::string(ppm.begin(), ppm.begin() + 17), "P6\n1920 1080\n255\n");
    EXPECT_EQ(rgbAt(ppm, 17, 1920, 10, 0), kRed) << "the first row is the bottom one";
    EXPECT_NE(rgbAt(ppm, 17, 1920, 10, 1079), kRed) << "the last row is the top one";
    // The size logged is the pixels' alone.
    EXPECT_EQ(r.wrote(), std::vector<std::string>{"Wrote screenshot " + (r.shots() / "screen_1920x1080_2.ppm").string() +
                                                  " of size 6220800"});
}

TEST(ScreenRecorder, ARawFileIsThePixelsAloneBottomRowFirstAndTheHiddenObjectIsLeftOut) {
    Recording r;
    // Drawn, the cover would turn the whole picture blue, so the red and not-blue checks below
    // prove it was left out.
    r.cover->setActive(true);
    r.recorder->hideObject = r.cover;
    r.recorder->CaptureScreenshot();
    r.frames(1);
    r.recorder->waitForWriters();
    std::vector<std::uint8_t> raw = Recording::bytes(r.shots() / "screen_64x36_0.raw");
    ASSERT_EQ(raw.size(), 64u * 36u * 3u);
    EXPECT_EQ(rgbAt(raw, 0, 64, 3, 0), kRed);
    // A pixel near the right edge and two rows up also catches a wrong row length, which a pixel
    // in row 0 would not.
    EXPECT_EQ(rgbAt(raw, 0, 64, 60, 2), kRed);
    std::uint32_t top = rgbAt(raw, 0, 64, 3, 35);
    EXPECT_NE(top, kRed);
    EXPECT_NE(top, kBlue) << "the hidden object was drawn";
    EXPECT_TRUE(r.cover->activeSelf()) << "the hidden object is back";
}

TEST(ScreenRecorder, PngAndJpegFilesAreUprightPicturesOfTheCaptureSize) {
    for (auto [format, name] : {std::pair{ScreenRecorder::Format::PNG, "screen_64x36_0.png"},
                                std::pair{ScreenRecorder::Format::JPG, "screen_64x36_0.jpg"}}) {
        SCOPED_TRACE(name);
        // Each format gets its own folder and engine, so numbering starts at 0 both times.
        Recording r;
        r.recorder->format = format;
        r.recorder->optimizeForManyScreenshots = false;
        r.recorder->CaptureScreenshot();
        r.frames(1);
        r.recorder->waitForWriters();
        fs::path file = r.shots() / name;
        ASSERT_TRUE(fs::exists(file));
        EXPECT_EQ(r.wrote(), std::vector<std::string>{"Wrote screenshot " + file.string() + " of size " +
                                                      std::to_string(fs::file_size(file))});
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        // The decoder may return another pixel layout; after conversion the bytes of a pixel are
        // red, green, blue. SDL may pad rows, so the offsets below use pitch and not 64 * 3.
        SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->w, 64);
        EXPECT_EQ(picture->h, 36);
        auto* px = static_cast<const std::uint8_t*>(picture->pixels);
        const std::uint8_t* bottom = px + 34 * picture->pitch + 10 * 3; // SDL's rows run top first
        const std::uint8_t* top = px + 1 * picture->pitch + 10 * 3;
        // Limits instead of exact colours, since JPEG is lossy. The rows checked lie one in from
        // each edge.
        EXPECT_GT(bottom[0], 200) << "red at the bottom";
        EXPECT_LT(bottom[2], 60);
        EXPECT_LT(top[0], 120) << "no red at the top";
        SDL_FreeSurface(picture);
        // Without the kept target the next capture is made as well.
        r.recorder->CaptureScreenshot();
        r.frames(1);
        r.recorder->waitForWriters();
        EXPECT_EQ(r.files().size(), 2u);
    }
}

TEST(ScreenRecorder, AFolderThatCannotBeWrittenIsALogLineAndLeavesNoFileBehind) {
    Recording r;
    // A plain file used as a parent folder makes every path below it fail, whatever the user's
    // permissions.
    std::ofstream(r.dir / "a file") << "x";
    r.recorder->folder = (r.dir / "a file" / "shots").string();
    r.recorder->CaptureScreenshot();
    r.frames(1);
    r.recorder->waitForWriters();
    ASSERT_EQ(r.wrote().size(), 1u);
    EXPECT_EQ(r.wrote()[0], "Could not write screenshot " + r.recorder->folder + "/screen_64x36_0.raw: Not a directory");
    // The next capture counts on, and the game goes on.
    r.engine.input().queueKey("k", true);
    r.frames(2);
    r.recorder->waitForWriters();
    EXPECT_EQ(r.wrote().size(), 2u);

    // A data folder whose screenshots folder cannot be made.
    Recording blocked;
    // Here the default location is blocked: "data" is a file, so "data/screenshots" cannot be
    // created. This works because the constructor's frame has not made the folder.
    std::ofstream(blocked.dir / "data") << "x";
    blocked.recorder->CaptureScreenshot();
    blocked.frames(1);
    blocked.recorder->waitForWriters();
    ASSERT_EQ(blocked.wrote().size(), 1u);
    // Only the beginning is compared, as the text after the colon is the reason for the failure.
    EXPECT_EQ(blocked.wrote()[0].rfind("Could not create the screenshot folder " + blocked.shots().string() + ": ", 0), 0u)
        << blocked.wrote()[0];
    std::error_code ec;
    // Counts the entries of the temporary folder; the one expected is the "data" file made above.
    EXPECT_EQ(std::distance(fs::directory_iterator(blocked.dir.path(), ec), fs::directory_iterator()), 1) << "only the file";
}

TEST(ScreenRecorder, AFileBeingWrittenNeverCarriesItsFinalName) {
    Recording r;
    r.engine.input().queueKey("v", true);
    r.frames(5);
    // Whatever the writers have got to, every file under a final name is whole.
    for (const std::string& f : r.files())
        if (f.rfind("screen_", 0) == 0) {
            // There is deliberately no wait before this loop, so writers may still be busy. A name
            // appearing before its data is complete would show a size below 64 * 36 * 3 = 6912.
            EXPECT_EQ(fs::file_size(r.shots() / f), 6912u) << f;
        }
    r.recorder->waitForWriters();
    // files() also lists names the loop skipped, so a leftover under another name would push the
    // count above five.
    EXPECT_EQ(r.files().size(), 5u) << "no temporary file is left";
}

TEST(ScreenRecorder, TheNextNumberIsAboveEveryCaptureOfItsSizeAndFormatThere) {
    struct Case {
        const char* what;
        std::vector<std::string> there;
        const char* next;
    };
    const Case cases[] = {
        {"an empty folder", {}, "screen_64x36_0.raw"},
        {"one deleted between two", {"screen_64x36_0.raw", "screen_64x36_2.raw"}, "screen_64x36_3.raw"},
        {"numbers past 9", {"screen_64x36_9.raw", "screen_64x36_10.raw"}, "screen_64x36_11.raw"},
        {"other sizes, formats and names",
         {"screen_64x36_copy.raw", "screen_64x36_7.png", "screen_640x36_5.raw", "screen_64x360_4.raw", "screen_64x36_-2.raw"},
         "screen_64x36_0.raw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recording r(c.there);
        r.recorder->CaptureScreenshot();
        r.frames(1);
        r.recorder->waitForWriters();
        EXPECT_EQ(r.wrote(), std::vector<std::string>{"Wrote screenshot " + (r.shots() / c.next).string() + " of size 6912"});
        for (const std::string& f : c.there) EXPECT_EQ(fs::file_size(r.shots() / f), 1u) << f << " kept";
    }

    // A folder given in the scene is numbered on from what it holds, too.
    Recording given;
    fs::create_directories(given.dir / "mine");
    std::ofstream(given.dir / "mine" / "screen_64x36_0.raw") << "x";
    given.recorder->folder = (given.dir / "mine").string();
    given.recorder->CaptureScreenshot();
    given.frames(1);
    given.recorder->waitForWriters();
    EXPECT_EQ(fs::file_size(given.dir / "mine" / "screen_64x36_0.raw"), 1u);
    EXPECT_EQ(fs::file_size(given.dir / "mine" / "screen_64x36_1.raw"), 6912u);
}

TEST(ScreenRecorder, ASizeOf0FollowsTheScreenAndEachSizeIsNumberedOnItsOwn) {
    Recording r;
    r.recorder->captureWidth = 0;
    r.recorder->captureHeight = 0;
    for (auto [w, h] : {std::pair{200, 100}, {300, 150}, {200, 100}}) {
        r.engine.setScreenSize(w, h);
        r.recorder->CaptureScreenshot();
        r.frames(1);
        r.recorder->waitForWriters();
    }
    EXPECT_EQ(r.files(), (std::vector<std::string>{"screen_200x100_0.raw", "screen_200x100_1.raw", "screen_300x150_0.raw"}));
    EXPECT_EQ(fs::file_size(r.shots() / "screen_200x100_1.raw"), 200u * 100u * 3u);
    EXPECT_EQ(fs::file_size(r.shots() / "screen_300x150_0.raw"), 300u * 150u * 3u);
}

TEST(ScreenRecorder, TheTemporaryFilesOfAKilledRunAreRemovedAtStart) {
    SKIP_WHERE_LACKING(Processes);
    pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string killed = ".screen_64x36_4.raw." + std::to_string(gone) + "-0.part";
    const std::string older = ".screen_1920x1080_0.ppm.part";
    const std::string running = ".screen_64x36_5.raw." + std::to_string(::getppid()) + "-0.part"; // a run still writing
    Recording r({killed, older, running, ".notes.part", "screen_64x36_0.raw"});
    EXPECT_EQ(r.files(), (std::vector<std::string>{".notes.part", running, "screen_64x36_0.raw"}));
    std::vector<std::string> removed;
    for (const std::string& l : r.recorded.log.lines())
        if (l.rfind("Removed ", 0) == 0) removed.push_back(l);
    EXPECT_EQ(removed, std::vector<std::string>{"Removed 2 unfinished screenshots that an earlier run left in " +
                                                r.shots().string()});
}

TEST(ScreenRecorder, ABurstTheDiskCannotKeepUpWithKeepsToItsWritersAndSaysWhatItLeftOut) {
    SKIP_WHERE_LACKING(Threads);
    Recording r;
    r.recorder->format = ScreenRecorder::Format::PNG;
    r.gate.shut();
    r.engine.input().queueKey("v", true);
    r.frames(20);
    r.engine.input().queueKey("v", false);
    r.frames(1);
    const int limit = static_cast<int>(ScreenRecorder::kWritesInFlight);
    auto leftOut = [&r] {
        std::vector<std::string> lines;
        for (const std::string& l : r.recorded.log.lines())
            if (l.rfind("Left out ", 0) == 0) lines.push_back(l);
        return lines;
    };
    EXPECT_EQ(leftOut(), std::vector<std::string>{"Left out " + std::to_string(20 - limit) +
                                                  " of 20 frames of the burst from Main Camera: the disk could not keep up"});

    // A shot asked for while every writer is busy waits for one, and is not lost.
    r.engine.input().queueKey("k", true);
    r.frames(2);
    r.engine.input().queueKey("k", false);
    r.frames(1);
    r.gate.open();
    r.recorder->waitForWriters();
    // None could finish while the gate was shut: no more writers started than may be under way.
    EXPECT_EQ(r.gate.started(), limit);
    EXPECT_EQ(r.files().size(), static_cast<std::size_t>(limit));
    r.frames(1);
    r.recorder->waitForWriters();
    EXPECT_EQ(r.files().size(), static_cast<std::size_t>(limit) + 1) << "the shot, once a writer was free";
    EXPECT_EQ(r.files().back(), "screen_64x36_" + std::to_string(limit) + ".png");
    EXPECT_EQ(leftOut().size(), 1u);
}

} // namespace
