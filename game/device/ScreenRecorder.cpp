/*
 * Turns key presses and requests into picture files, with encoding and disk writes kept off the
 * calling thread. Each update logs what finished writers have reported, then decides whether to
 * take a shot; capture draws the camera's view into screenShot, gets a numbered file name and
 * hands a copy of the pixels to a new thread. That thread writes the file, leaves one line in the
 * mutex-guarded outbox and sets its done flag last. Writers never log themselves, and onDisable
 * waits for them.
 */
#include "game/device/ScreenRecorder.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "engine/core/MethodVisitor.h"
#include "engine/core/WholeFile.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneHost.h"
#include "engine/scene/Time.h"
#include "engine/services/Services.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// The number N of "{prefix}_N{suffix}" ("screen_64x36_12.png"), or -1 for any other name.
int captureNumber(const std::string& file, const std::string& prefix, const std::string& suffix) {
    // The length test comes first: it ensures at least one character for the number and makes the
    // index below valid. In "screen_64x36_12.png" the prefix takes 12 characters, the underscore 1
    // and the suffix 4, which leaves 2 of 19 for "12".
    if (file.size() <= prefix.size() + 1 + suffix.size() || file.compare(0, prefix.size(), prefix) != 0 ||
        file[prefix.size()] != '_' || !file.ends_with(suffix))
        return -1;
    std::string_view digits(file.data() + prefix.size() + 1, file.size() - prefix.size() - 1 - suffix.size());
    int n = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    return ec == std::errc() && end == digits.data() + digits.size() && n >= 0 ? n : -1;
}

} // namespace

std::string_view ScreenRecorder::extension(Format f) { return engine::enumText(f); }

std::string ScreenRecorder::captureFolder() const {
    if (!folder.empty()) return folder;
    const std::string& data = host().services().dataFolder;
    // The game never runs inside an editor, so the data folder is used as it is.
    return data.empty() ? std::string() : data + "/screenshots";
}

void ScreenRecorder::start() { removeLeftovers(); }

// A run killed while it wrote leaves its hidden temporary files; no write will ever finish them.
void ScreenRecorder::removeLeftovers() {
    const std::string dir = captureFolder();
    if (dir.empty()) return;
    std::error_code ec;
    int removed = 0;
    // With the error code, a folder that does not exist yet gives an empty loop instead of an
    // exception.
    for (const fs::directory_entry& f : fs::directory_iterator(dir, ec)) {
        const std::string name = f.path().filename().string();
        if (name.starts_with(".screen_") && engine::isLeftoverTemporary(name) && fs::remove(f.path(), ec)) ++removed;
    }
    if (removed > 0)
        host().logLine("Removed " + std::to_string(removed) + " unfinished screenshot" + (removed == 1 ? "" : "s") +
                       " that an earlier run left in " + dir);
}

void ScreenRecorder::update() {
    deliverLines();
    const engine::Input& input = host().input();
    const std::uint64_t frame = host().time().frameCount;
    // If the keys were read last frame and no input changed since, no key can have just gone down
    // and "v" is as it was, so the last answer serves. A gap in the frames makes the keys be read
    // afresh.
    const bool unchanged = keysRead_ && keysReadAt_ + 1 == frame && !input.changedThisFrame();
    const bool single = captureScreenshot || (!unchanged && input.getKeyDown("k"));
    captureVideo = unchanged ? videoKeyHeld_ : input.getKey("v");
    keysRead_ = true;
    keysReadAt_ = frame;
    videoKeyHeld_ = captureVideo;
    if (captureVideo) ++burstFrames_;
    else reportDroppedFrames();
    if (!single && !captureVideo) return;
    // The request is taken here and set again below when no writer is free, so it is neither lost
    // nor repeated.
    captureScreenshot = false;
    std::erase_if(writing_.writers, [](Writer& w) { return w.done->load(); });
    if (writing_.writers.size() >= kWritesInFlight) {
        // The disk is behind: a shot asked for waits for a writer, a frame of a burst is left out.
        if (single) captureScreenshot = true;
        else ++burstDropped_;
        return;
    }
    capture();
    // Unless many shots are expected, the render target and pixels are given up after each one.
    // The writer is not affected, as it holds its own copy.
    if (!optimizeForManyScreenshots) {
        if (renderTexture) {
            if (engine::FrameCapture* c = host().services().capture) c->dropTarget();
        }
        renderTexture = false;
        screenShot = {};
    }
}

void ScreenRecorder::reportDroppedFrames() {
    // burstFrames_ counts every frame the key was held, left out or not, so the line reads as a
    // share of the whole burst.
    if (burstDropped_ > 0)
        host().logLine("Left out " + std::to_string(burstDropped_) + " of " + std::to_string(burstFrames_) +
                       " frames of the burst from " + gameObject().path() + ": the disk could not keep up");
    burstFrames_ = burstDropped_ = 0;
}

void ScreenRecorder::capture() {
    engine::GameObject* hidden = hideObject.get();
    if (hidden) hidden->setActive(false);
    // A size of 0 follows the screen, which the player may resize between captures.
    const bool followsScreen = captureWidth <= 0 || captureHeight <= 0;
    // Each side falls back on its own: a width of 1920 with a height of 0 on a 1280x720 screen
    // gives 1920x720.
    const int width = captureWidth > 0 ? captureWidth : host().screenWidth();
    const int height = captureHeight > 0 ? captureHeight : host().screenHeight();
    // While the buffer is kept, a fixed size stays as it was when the buffer was made; only a size
    // that follows the screen is compared again.
    if (!renderTexture || (followsScreen && (rect.width != width || rect.height != height))) {
        rect = {0, 0, width, height};
        renderTexture = true;
        screenShot = {width, height, {}};
    }
    engine::Camera* camera = gameObject().getComponent<engine::Camera>();
    if (!camera) return; // hideObject stays hidden, as it always has
    engine::FrameCapture* renderer = host().services().capture;
    std::string error;
    bool rendered = false;
    if (!renderer) {
        error = "there is no renderer to draw it with here";
    } else if (rect.width <= 0 || rect.height <= 0) {
        error = "its size is " + std::to_string(rect.width) + "x" + std::to_string(rect.height);
    } else {
        engine::DrawList list;
        camera->setTargetSize(rect.width, rect.height);
        engine::buildDrawList(host(), list, camera, rect.width, rect.height);
        camera->clearTarget();
        rendered = renderer->render(list, rect.width, rect.height, screenShot, error);
    }
    // Shown again before the result is looked at, so a failed render does not leave it hidden.
    if (hidden) hidden->setActive(true);
    if (!rendered) {
        host().logLine("Could not take screenshot of " + std::to_string(rect.width) + "x" + std::to_string(rect.height) + " in " +
                       gameObject().path() + ": " + error);
        return;
    }
    std::string name = uniqueFilename(rect.width, rect.height);
    if (name.empty()) return;
    std::string header;
    // A binary PPM is this text followed by the pixels, three bytes each: 64x36 gives "P6", "64
    // 36" and "255" on lines of their own, then 6912 bytes.
    if (format == Format::PPM) header = "P6\n" + std::to_string(rect.width) + " " + std::to_string(rect.height) + "\n255\n";
    startWriter(std::move(name), std::move(header));
}

int ScreenRecorder::nextNumber(const std::string& prefix, const std::string& suffix) {
    // The folder is scanned once for each size and format, later numbers come from memory, and
    // folder must be set by then. With captures 0 and 7 there, the first call returns 8 and the
    // next 9; with none it returns 0, as a name that does not match adds nothing (-1 + 1).
    auto [at, first] = numbers_.try_emplace(prefix + suffix, 0);
    if (first) {
        // Above every number there, so a capture never takes the name of one kept from before
        // (with one deleted, counting the files would).
        std::error_code ec;
        for (const fs::directory_entry& f : fs::directory_iterator(folder, ec))
            if (f.is_regular_file(ec)) at->second = std::max(at->second, captureNumber(f.path().filename().string(), prefix, suffix) + 1);
    }
    return at->second++;
}

std::string ScreenRecorder::uniqueFilename(int width, int height) {
    if (folder.empty()) {
        folder = captureFolder();
        if (folder.empty()) {
            host().logLine("Could not take screenshot: this run keeps no data folder; set ScreenRecorder.folder of " +
                           gameObject().path());
            return {};
        }
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) {
            host().logLine("Could not create the screenshot folder " + folder + ": " + ec.message());
            return {};
        }
    }
    const std::string prefix = "screen_" + std::to_string(width) + "x" + std::to_string(height);
    // numbers_ decides the number; counter is overwritten at each capture and ends one above the
    // number used.
    counter = nextNumber(prefix, "." + std::string(extension(format)));
    return folder + "/" + prefix + "_" + std::to_string(counter++) + "." + std::string(extension(format));
}

ScreenRecorder::Writing::~Writing() {
    // Threads are joined before the outbox is read, so no last line is missed. A thread already
    // joined must be skipped, since a second join throws.
    for (Writer& w : writers)
        if (w.thread.joinable()) w.thread.join();
    if (!log) return;
    std::lock_guard lock(outbox->mutex);
    for (const std::string& line : outbox->lines) log->log(line);
}

void ScreenRecorder::startWriter(std::string name, std::string header) {
    writing_.log = host().services().log;
    auto done = std::make_shared<std::atomic<bool>>(false);
    // The thread gets copies of all it touches: the pixels, its name and header, the outbox.
    engine::FrameCapture* encoder = host().services().capture;
    Format f = format;
    // The pixels are copied because the next capture may draw into screenShot while this thread
    // still works. The encoder is a bare pointer and must outlive the thread.
    std::jthread thread([name = std::move(name), header = std::move(header), picture = screenShot, f, encoder,
                         outbox = writing_.outbox, done]() mutable {
        std::vector<std::uint8_t> data;
        std::string error;
        if (f == Format::PNG || f == Format::JPG) {
            auto encoding = f == Format::PNG ? engine::FrameCapture::Encoding::Png : engine::FrameCapture::Encoding::Jpeg;
            if (!encoder->encode(encoding, picture, data, error)) error = "cannot encode it: " + error;
        } else {
            data = std::move(picture.pixels);
        }
        // Under a temporary name until whole, so a half-written file never carries the final
        // name (nor is counted as a capture: the temporary name does not match the pattern).
        if (error.empty())
            error = engine::writeWholeFile(name, {header, std::string_view(reinterpret_cast<const char*>(data.data()), data.size())});
        // The size is that of the data alone; a PPM header is not counted.
        std::string line = error.empty() ? "Wrote screenshot " + name + " of size " + std::to_string(data.size())
                                         : "Could not write screenshot " + name + ": " + error;
        {
            std::lock_guard lock(outbox->mutex);
            outbox->lines.push_back(std::move(line));
        }
        // Set only after the line is in the outbox: whoever sees the flag may drop this writer and
        // count on finding its line.
        done->store(true);
    });
    writing_.writers.push_back({std::move(thread), std::move(done)});
}

void ScreenRecorder::deliverLines() {
    if (writing_.writers.empty()) return;
    // Finished writers are dropped before the outbox is emptied, so their lines are in this swap.
    // The other way round, the last writer could finish in between, and the next call would return
    // early on the empty list with its line undelivered.
    std::erase_if(writing_.writers, [](Writer& w) { return w.done->load(); }); // a finished thread joins at once
    std::vector<std::string> lines;
    {
        std::lock_guard lock(writing_.outbox->mutex);
        lines.swap(writing_.outbox->lines);
    }
    // Logged after the lock is released, so writers do not wait for the log.
    for (const std::string& l : lines) host().logLine(l);
}

void ScreenRecorder::waitForWriters() {
    for (Writer& w : writing_.writers) w.thread.join();
    // Has to come before the clear, because deliverLines returns at once when the list is empty.
    deliverLines();
    writing_.writers.clear();
}

void ScreenRecorder::onDisable() {
    // Waiting here means the files are finished, and their lines logged, before the recorder goes
    // quiet; a burst cut short is then reported, as no update will do it.
    waitForWriters();
    reportDroppedFrames();
}

void ScreenRecorder::methods(engine::MethodVisitor& v) {
    v.method("CaptureScreenshot", [this] { CaptureScreenshot(); });
}

void ScreenRecorder::fields(engine::FieldVisitor& v) {
    v.field("captureWidth", captureWidth);
    v.field("captureHeight", captureHeight);
    v.field("hideObject", hideObject);
    v.field("optimizeForManyScreenshots", optimizeForManyScreenshots);
    v.field("format", format);
    v.field("folder", folder);
}

} // namespace game
