// The screen recorder on the software renderer with no display: one file per capture however
// it is asked for, numbered after the files already there of the same size and format, the
// four formats' bytes and row order, and folders that cannot be written.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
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

namespace fs = std::filesystem;
using game::ScreenRecorder;

namespace {

// Colours are packed with red in the high byte, then green, blue and a full alpha, which is the
// value rgbAt builds, so a pixel read from a file compares with them directly.
constexpr std::uint32_t kRed = 0xff0000ff, kBlue = 0x0000ffff;

// A camera carrying the recorder over a red box that fills the lower half of its view, and a
// blue box over everything that the recorder may hide.
struct Recording {
    // Declaration order matters: engine's initializer calls withCapture(), which reads dir,
    // recorded and capture, so those three must be constructed first. Destruction runs the other
    // way, and the engine goes before what it was given.
    engine::testing::TempFolder dir;
    engine::RecordingServices recorded;
    engine::sdl::SdlFrameCapture capture;
    engine::Engine engine{withCapture()};
    ScreenRecorder* recorder = nullptr;
    engine::GameObject* cover = nullptr;

    // Only the capture and the data folder are replaced in the recording services. Nothing here
    // creates the "data" folder, so a test can still put a plain file in its place.
    engine::Services withCapture() {
        engine::Services s = recorded.services();
        s.capture = &capture;
        s.dataFolder = (dir / "data").string();
        return s;
    }
    // An orthographic size of 5 shows heights from -5 to 5. The box is 5 high around -2.5, so it
    // spans -5 to 0: the lower half, or rows 0 to 17 of a 36-row capture counted from the bottom.
    // The cover stands between camera and box and starts inactive, so only tests that switch it on
    // see blue.
    Recording() {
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
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60);
    }
    fs::path shots() const { return dir / "data" / "screenshots"; }
    // Lists every entry, temporary files and folders too. With the error code a missing folder
    // gives an empty list instead of an exception. Directory order is unspecified, hence the sort,
    // which is by text: "_10" would come before "_2".
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& f : fs::directory_iterator(shots(), ec)) names.push_back(f.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Keeps the lines that begin with one of the two prefixes, so tests can compare the whole
    // result without minding other log output. "Could not" covers a failed write and a failed
    // folder alike.
    std::vector<std::string> wrote() const {
        std::vector<std::string> lines;
        for (const std::string& l : recorded.log.lines())
            if (l.rfind("Wrote screenshot ", 0) == 0 || l.rfind("Could not", 0) == 0) lines.push_back(l);
        return lines;
    }
    // A file that cannot be opened gives an empty vector, so callers assert the size before they
    // index into it.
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
    r.frames(10);
    r.engine.input().queueKey("v", false);
    // The key is up now; a recorder that kept capturing would add an eleventh file here.
    r.frames(2);
    r.recorder->waitForWriters();
    std::vector<std::string> expected;
    for (int i = 0; i < 10; ++i) expected.push_back("screen_64x36_" + std::to_string(i) + ".raw");
    // Sorted as files() sorts, so the comparison would hold even if the count grew to two-digit
    // numbers.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(r.files(), expected);
    EXPECT_EQ(r.wrote().size(), 10u);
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

} // namespace
