// Screenshots of a scene at a fixed size, whatever the screen (or at the screen's own size): the
// camera on the same object renders into an off-screen picture of captureWidth x captureHeight
// pixels, which is written as RAW, JPG, PNG or PPM to a numbered file in a screenshots folder,
// numbered above every capture of its size and format already there. Key "k" takes one, "v"
// held one a frame. Each file is written on a thread of its own under a temporary name and
// renamed when whole; at most kWritesInFlight are under way, and the frames of a burst that
// come while all are busy are left out, with one log line when the burst ends. A folder or file
// that cannot be written is a log line; temporary files that a killed run left are removed at
// start.
#pragma once
#include <atomic>
#include <cstdint>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/DebugLog.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/FrameCapture.h"
#include "engine/scene/Behaviour.h"

namespace game {

class ScreenRecorder : public engine::ComponentType<ScreenRecorder, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "ScreenRecorder";

    enum class Format { RAW = 0, JPG = 1, PNG = 2, PPM = 3 };

    // At most this many files are being written at once; each holds a copy of its picture.
    static constexpr std::size_t kWritesInFlight = 8;

    // --- in declaration order
    // 0 or less: the screen's width (height) in pixels at the time of the capture.
    int captureWidth = 1920;
    int captureHeight = 1080;
    engine::Ref<engine::GameObject> hideObject; // hidden while the camera renders
    bool optimizeForManyScreenshots = true; // keep the picture and the target between captures
    Format format = Format::PPM;
    std::string folder; // filled at the first capture when empty

    // A capture at the next update. Nothing in the game calls it.
    void CaptureScreenshot() { captureScreenshot = true; }

    // Waits for the files being written and logs what became of each.
    void waitForWriters();

    void start() override;
    void update() override;
    void onDisable() override;
    void fields(engine::FieldVisitor& v) override;
    void methods(engine::MethodVisitor& v) override;

    // The extension of a format's files: raw, jpg, png or ppm.
    static std::string_view extension(Format format);

private:
    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;
    };
    // What the writer threads hand back to the main thread, which alone logs.
    struct Outbox {
        std::mutex mutex;
        std::vector<std::string> lines;
    };
    struct Writer {
        std::jthread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    // The next file's path; empty, with the reason logged, when the folder cannot be made.
    std::string uniqueFilename(int width, int height);
    void capture();
    void startWriter(std::string name, std::string header);
    void deliverLines();
    // The folder captures go to: `folder`, or the data folder's screenshots; empty for none.
    std::string captureFolder() const;
    void removeLeftovers();
    // The number above every capture of this name's size and format in the folder.
    int nextNumber(const std::string& prefix, const std::string& suffix);
    // The line for the frames of a burst left out, once "v" is let go.
    void reportDroppedFrames();

    // The keys as read in the frame keysReadAt_: a frame that brought no input and follows it
    // has the same "v" held and no key just pressed, without asking by name.
    bool keysRead_ = false;
    std::uint64_t keysReadAt_ = 0;
    bool videoKeyHeld_ = false;

    Rect rect;
    bool renderTexture = false; // the off-screen target exists (the renderer keeps it)
    engine::RgbPicture screenShot;
    int counter = 0;
    bool captureScreenshot = false;
    bool captureVideo = false;
    // The next number for each size and format captured in this run ("screen_64x36" ".png"),
    // counted from the folder at the first capture of each: the screen's size can change.
    std::map<std::string, int> numbers_;
    int burstFrames_ = 0, burstDropped_ = 0; // of the burst under way

    // The writes under way; a copy of the recorder (an instantiated object) starts with none.
    // Freed with writes unreported (the engine shutting down), it waits for them and puts their
    // lines straight on the debug log, which outlives the engine.
    struct Writing {
        std::shared_ptr<Outbox> outbox = std::make_shared<Outbox>();
        std::vector<Writer> writers;
        engine::DebugLog* log = nullptr;
        Writing() = default;
        Writing(const Writing&) : Writing() {}
        Writing& operator=(const Writing&) { return *this; }
        ~Writing();
    };
    Writing writing_;
};

inline std::span<const engine::EnumValueName> enumNames(ScreenRecorder::Format) {
    using F = ScreenRecorder::Format;
    static constexpr engine::EnumValueName names[] = {{"raw", static_cast<int>(F::RAW)},
                                                      {"jpg", static_cast<int>(F::JPG)},
                                                      {"png", static_cast<int>(F::PNG)},
                                                      {"ppm", static_cast<int>(F::PPM)}};
    return names;
}

} // namespace game
