// The page's sound device, opened at the player's first touch or key rather than at the start:
// a browser lets a page's sound play only after one, and opening it (the browser's audio and the
// clips' synthesis) would otherwise delay the first frame. Clips loaded before then are
// synthesised when it opens; plays before then are silent; the group volumes set before then are
// given to it when it opens.
#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/services/Services.h"

namespace app::web {

class TouchStartedAudio final : public engine::AudioDevice {
public:
    // Opens the real device; null when there is none (the page then plays silent).
    using Opener = std::function<std::unique_ptr<engine::AudioDevice>()>;

    explicit TouchStartedAudio(Opener open) : open_(std::move(open)) {}

    engine::VoiceHandle play(const engine::AudioClip& clip, float volume, float pitch,
                             engine::SoundGroup group = engine::SoundGroup::Effects) override {
        return device_ ? device_->play(clip, volume, pitch, group) : engine::VoiceHandle{};
    }
    void stop(engine::VoiceHandle voice) override {
        if (device_) device_->stop(voice);
    }
    void setGroupVolume(engine::SoundGroup group, float volume) override {
        groupVolume_[group == engine::SoundGroup::Interface ? 1 : 0] = volume;
        if (device_) device_->setGroupVolume(group, volume);
    }
    void load(const engine::AudioClip& clip) override {
        if (device_) device_->load(clip);
        else if (!tried_) waiting_.push_back(clip);
    }

    // Opens the device once (later calls do nothing) and loads the clips that waited for it;
    // true when there is a device.
    bool start() {
        if (!tried_) {
            tried_ = true;
            device_ = open_();
            std::vector<engine::AudioClip> waiting = std::exchange(waiting_, {});
            if (device_) {
                for (const engine::AudioClip& clip : waiting) device_->load(clip);
                device_->setGroupVolume(engine::SoundGroup::Effects, groupVolume_[0]);
                device_->setGroupVolume(engine::SoundGroup::Interface, groupVolume_[1]);
            }
        }
        return device_ != nullptr;
    }
    bool started() const { return tried_; }
    // Clips loaded before the start and kept until it.
    std::size_t waitingClips() const { return waiting_.size(); }

private:
    Opener open_;
    std::unique_ptr<engine::AudioDevice> device_;
    std::vector<engine::AudioClip> waiting_;
    float groupVolume_[2] = {1, 1}; // by SoundGroup, as last set
    bool tried_ = false;
};

} // namespace app::web
