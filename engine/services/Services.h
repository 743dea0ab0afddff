// The platform services the game reaches through the engine, each behind an interface with a
// desktop implementation and a recording double for tests. The engine does not own them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/DebugLog.h"

namespace engine {

class PreferenceStore;
class AdService;
class FrameCapture;
class ArtRasteriser;
struct AudioClip;

// The player's two volumes: the guns and their world, and the menus' and buttons' sounds.
enum class SoundGroup { Effects, Interface };

// One play on an audio device: a checked handle (a voice slot and the generation of its use), so a
// handle whose voice has ended, or whose slot another play has taken since, does nothing. The
// default handle names no voice.
struct VoiceHandle {
    std::uint32_t index = 0; // 0 is never a voice
    std::uint32_t generation = 0;
    constexpr bool operator==(const VoiceHandle&) const = default;
};

// Where sounds are heard: the mixer (engine/audio/Mixer.h) in the window, nothing headless.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts a voice; a device that sounds nothing returns the default handle.
    virtual VoiceHandle play(const AudioClip& clip, float volume, float pitch, SoundGroup group = SoundGroup::Effects) = 0;
    // The level of a group's voices, those already sounding included (1 until set); a level
    // outside 0..1 is clamped.
    virtual void setGroupVolume(SoundGroup /*group*/, float /*volume*/) {}
    // Silences the voice at once; a default or stale handle does nothing.
    virtual void stop(VoiceHandle /*voice*/) {}
    // Renders the clip ahead of its first play (at scene load), so no play waits for synthesis.
    virtual void load(const AudioClip& /*clip*/) {}
};

// Quick network-reachability status: true when any route to the internet may exist.
class Reachability {
public:
    virtual ~Reachability() = default;
    virtual bool online() const = 0;
};

// Opens a web page or store link; returns false (and logs why) when the URL was refused.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool open(std::string_view url) = 0;
};

// The app's package identifier, its quit request and the local wall-clock time.
class AppServices {
public:
    virtual ~AppServices() = default;
    virtual std::string packageIdentifier() const = 0;
    virtual void quit() = 0;
    virtual bool quitRequested() const = 0;
    // Whether the app can end itself: a web page cannot (the browser's own back leaves it).
    virtual bool canQuit() const { return true; }
    // Local wall-clock time in 100 ns ticks since 0001-01-01T00:00:00 (proleptic Gregorian).
    virtual std::int64_t localTicks() const = 0;
};

// A boxed argument of a call through the bridge to the device runtime.
using BridgeValue = std::variant<std::int32_t, std::int64_t, std::string, std::vector<std::int64_t>>;

// The bridge to the device runtime: class and object references and calls by method name.
// References are opaque numbers; 0 is "none".
class DeviceBridge {
public:
    virtual ~DeviceBridge() = default;
    virtual std::int64_t findClass(std::string_view className) = 0;
    virtual std::int64_t getStaticObject(std::int64_t classRef, std::string_view field) = 0;
    virtual std::int64_t callObject(std::int64_t objectRef, std::string_view method, const std::vector<BridgeValue>& args) = 0;
    virtual void call(std::int64_t objectRef, std::string_view method, const std::vector<BridgeValue>& args) = 0;
};

// What a running engine is given, put together by makeServices (ServiceBundle.h). Every pointer
// must outlive the engine; none may be null except bridge (no device runtime: calls through it
// are dropped), audio (silent), ads, capture and art.
struct Services {
    PreferenceStore* prefs = nullptr;
    DebugLog* log = nullptr;
    Reachability* reachability = nullptr;
    UrlOpener* urls = nullptr;
    AppServices* app = nullptr;
    DeviceBridge* bridge = nullptr;
    AudioDevice* audio = nullptr;
    AdService* ads = nullptr; // may be null: no videos and no banner
    FrameCapture* capture = nullptr; // may be null: no screenshots
    // May be null: a collider shaped by a part's art knows only the box of its picture.
    ArtRasteriser* art = nullptr;
    // The folder of the player's data (the store, screenshots); empty when the run keeps none.
    std::string dataFolder{};
    // What the player must be told once the game is up (the store set their progress aside at
    // start), a few short lines split by '\n'; empty when there is nothing. The game takes it.
    std::string notice{};
};

} // namespace engine
