#include "game/device/ScreenRecorder.h"

#include <filesystem>
#include <system_error>

#include "engine/core/MethodVisitor.h"
#include "engine/core/WholeFile.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneHost.h"
#include "engine/services/Services.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// "screen_{width}x{height}*.{extension}", as a shell would match it.
bool matchesPattern(const std::string& file, const std::string& prefix, const std::string& suffix) {
    return file.size() >= prefix.size() + suffix.size() && file.compare(0, prefix.size(), prefix) == 0 &&
           file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

std::string_view ScreenRecorder::extension(Format f) { return engine::enumText(f); }

void ScreenRecorder::update() {
    deliverLines();
    captureScreenshot = captureScreenshot || host().input().getKeyDown("k");
    captureVideo = host().input().getKey("v");
    if (!captureScreenshot && !captureVideo) return;
    captureScreenshot = false;
    capture();
    if (!optimizeForManyScreenshots) {
        if (renderTexture) {
            if (engine::FrameCapture* c = host().services().capture) c->dropTarget();
        }
        renderTexture = false;
        screenShot = {};
    }
}

void ScreenRecorder::capture() {
    engine::GameObject* hidden = hideObject.get();
    if (hidden) hidden->setActive(false);
    if (!renderTexture) {
        rect = {0, 0, captureWidth, captureHeight};
        renderTexture = true;
        screenShot = {captureWidth, captureHeight, {}};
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
    if (hidden) hidden->setActive(true);
    if (!rendered) {
        host().logLine("Could not take screenshot of " + std::to_string(rect.width) + "x" + std::to_string(rect.height) + " in " +
                       gameObject().path() + ": " + error);
        return;
    }
    std::string name = uniqueFilename(rect.width, rect.height);
    if (name.empty()) return;
    std::string header;
    if (format == Format::PPM) header = "P6\n" + std::to_string(rect.width) + " " + std::to_string(rect.height) + "\n255\n";
    startWriter(std::move(name), std::move(header));
}

std::string ScreenRecorder::uniqueFilename(int width, int height) {
    const std::string ext(extension(format));
    if (folder.empty()) {
        const std::string& data = host().services().dataFolder;
        if (data.empty()) {
            host().logLine("Could not take screenshot: this run keeps no data folder; set ScreenRecorder.folder of " +
                           gameObject().path());
            return {};
        }
        // The game never runs inside an editor, so the data folder is used as it is.
        folder = data + "/screenshots";
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) {
            host().logLine("Could not create the screenshot folder " + folder + ": " + ec.message());
            return {};
        }
        const std::string prefix = "screen_" + std::to_string(width) + "x" + std::to_string(height), suffix = "." + ext;
        counter = 0;
        for (const fs::directory_entry& f : fs::directory_iterator(folder, ec))
            if (f.is_regular_file(ec) && matchesPattern(f.path().filename().string(), prefix, suffix)) ++counter;
    }
    return folder + "/screen_" + std::to_string(width) + "x" + std::to_string(height) + "_" + std::to_string(counter++) + "." +
           ext;
}

ScreenRecorder::Writing::~Writing() {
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
        std::string line = error.empty() ? "Wrote screenshot " + name + " of size " + std::to_string(data.size())
                                         : "Could not write screenshot " + name + ": " + error;
        {
            std::lock_guard lock(outbox->mutex);
            outbox->lines.push_back(std::move(line));
        }
        done->store(true);
    });
    writing_.writers.push_back({std::move(thread), std::move(done)});
}

void ScreenRecorder::deliverLines() {
    if (writing_.writers.empty()) return;
    std::erase_if(writing_.writers, [](Writer& w) { return w.done->load(); }); // a finished thread joins at once
    std::vector<std::string> lines;
    {
        std::lock_guard lock(writing_.outbox->mutex);
        lines.swap(writing_.outbox->lines);
    }
    for (const std::string& l : lines) host().logLine(l);
}

void ScreenRecorder::waitForWriters() {
    for (Writer& w : writing_.writers) w.thread.join();
    deliverLines();
    writing_.writers.clear();
}

void ScreenRecorder::onDisable() { waitForWriters(); }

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
