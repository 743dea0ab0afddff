/*
 * Checks an audio device that stands in for the real one until a touch calls start. Clips loaded
 * before that wait and are handed over when the device opens, sounds played before it are lost,
 * and group volumes are kept. The opener given to TouchStartedAudio makes a RecordingDevice, or
 * none, and both write to a shared Heard that the tests read afterwards.
 */
#include "app/web/TouchStartedAudio.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using app::web::TouchStartedAudio;

// What reached the real device, in order: "load NAME" and "play NAME".
struct Heard {
    std::vector<std::string> calls;
    // Counts calls of the opener, including those that return no device.
    int opened = 0;
};

// The device is owned by the TouchStartedAudio under test, so it logs into a Heard held by the
// test, which must outlive it.
class RecordingDevice final : public engine::AudioDevice {
public:
    explicit RecordingDevice(Heard& heard) : heard_(heard) {}
    engine::VoiceHandle play(const engine::AudioClip& clip, float, float, engine::SoundGroup) override {
        heard_.calls.push_back("play " + clip.name);
        return {1, 1};
    }
    void setGroupVolume(engine::SoundGroup group, float volume) override {
        // The volume is logged as a whole percentage, cut off rather than rounded: 0.25 becomes
        // `interface 25`.
        heard_.calls.push_back(std::string(group == engine::SoundGroup::Interface ? "interface " : "effects ") +
                               std::to_string(static_cast<int>(volume * 100)));
    }
    void load(const engine::AudioClip& clip) override { heard_.calls.push_back("load " + clip.name); }

private:
    Heard& heard_;
};

engine::AudioClip clip(const char* name) {
    engine::AudioClip c;
    c.name = name;
    return c;
}

// The count goes up before the check for a device, so a failed attempt is seen too. The lambda
// keeps a reference to heard, which therefore has to outlive it.
TouchStartedAudio::Opener opener(Heard& heard, bool hasDevice) {
    return [&heard, hasDevice]() -> std::unique_ptr<engine::AudioDevice> {
        ++heard.opened;
        if (!hasDevice) return nullptr;
        return std::make_unique<RecordingDevice>(heard);
    };
}

TEST(TouchStartedAudio, OpensOnlyAtTheStartAndLoadsWhatWaitedForIt) {
    Heard heard;
    TouchStartedAudio audio(opener(heard, true));
    audio.load(clip("menu click"));
    audio.play(clip("menu click"), 1, 1); // before any touch: silent
    audio.load(clip("dialog"));
    audio.setGroupVolume(engine::SoundGroup::Interface, 0.25f); // the player's volume, set at the start
    EXPECT_EQ(heard.opened, 0) << "nothing opens before the first touch";
    EXPECT_FALSE(audio.started());

    EXPECT_TRUE(audio.start());
    EXPECT_TRUE(audio.start());
    EXPECT_EQ(heard.opened, 1) << "every later touch finds it open";
    EXPECT_EQ(audio.waitingClips(), 0u);
    audio.play(clip("report"), 1, 1);
    audio.load(clip("case"));
    // The early play is missing from the log, and the two waiting clips come first in their order.
    // Both group volumes follow, with effects at 100 although only the interface volume was set.
    // After the start, calls go straight through.
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"load menu click", "load dialog", "effects 100", "interface 25",
                                                      "play report", "load case"}));
}

TEST(TouchStartedAudio, WithNoDeviceThePagePlaysSilentAndKeepsNoClips) {
    Heard heard;
    TouchStartedAudio audio(opener(heard, false));
    audio.load(clip("menu click"));
    EXPECT_FALSE(audio.start());
    EXPECT_FALSE(audio.start());
    EXPECT_EQ(heard.opened, 1) << "a missing device is not looked for at every touch";
    // Once the opening has failed, a further clip must not be queued, as no device will come to
    // take it.
    audio.load(clip("report"));
    audio.play(clip("report"), 1, 1);
    EXPECT_EQ(audio.waitingClips(), 0u);
    EXPECT_TRUE(heard.calls.empty());
}

} // namespace
