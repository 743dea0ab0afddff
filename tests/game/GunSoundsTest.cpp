// The sounds the gun scenes ship, synthesised as the game hears them: reports with a crack, a
// body and a tail that differ by calibre, clicks that stay small, the mechanism's sounds, and
// automatic fire that the mixer keeps below full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/Mixer.h"
#include "engine/content/SceneLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/Spectrum.h"
#include "tests/support/ShippedGuns.h"

namespace {

using testing_support::energyShare;
using testing_support::peakIndex;
using testing_support::peakOf;

constexpr int kRate = 48000;

// Every gun scene's clips by name, read once from the shipped content.
const std::map<std::string, std::map<std::string, engine::AudioClip>>& shippedClips() {
    static const auto clips = [] {
        std::map<std::string, std::map<std::string, engine::AudioClip>> out;
        const app::GameSetup& content = testing_support::shippedContent();
        for (const auto& entry : content.files()) {
            engine::Scene scene(entry.name, 0);
            engine::loadSceneFile(entry.file, scene, content.registry());
            for (const auto& o : scene.objects())
                for (auto* a : o->getComponents<engine::AudioSource>()) out[entry.name].emplace(a->clip.name, a->clip);
        }
        return out;
    }();
    return clips;
}

const engine::AudioClip& clip(const std::string& gun, const std::string& name) {
    const auto& scene = shippedClips().at(gun);
    auto it = scene.find(name);
    if (it == scene.end()) throw std::out_of_range(gun + " has no clip " + name);
    return it->second;
}

const std::vector<float>& samples(const std::string& gun, const std::string& name) {
    static std::map<std::string, std::vector<float>> cache;
    auto key = gun + "/" + name;
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, engine::synthesize(clip(gun, name), kRate)).first;
    return it->second;
}

TEST(GunSounds, EachReportPeaksAtOnceHasItsBodyBelow1kHzAndFadesOutWithoutACut) {
    for (const std::string& gun : testing_support::shippedGuns()) {
        SCOPED_TRACE(gun);
        const auto& s = samples(gun, "fire");
        const float peak = peakOf(s);
        EXPECT_GT(peak, 0.5f);
        EXPECT_LE(peak, 1.0f);
        EXPECT_LT(peakIndex(s), static_cast<std::size_t>(0.003 * kRate)) << "the N-wave comes first";
        EXPECT_GE(energyShare(s, kRate, 0, 1000), 0.25);
        EXPECT_LE(peakOf(s, s.size() - static_cast<std::size_t>(0.05 * kRate)), peak * 0.01f) << "last 50 ms 40 dB down";
        EXPECT_LT(std::fabs(s.back()), 1e-4f);
        // A report has a room tail, not just a bang: still audible a quarter second on.
        EXPECT_GT(peakOf(s, static_cast<std::size_t>(0.25 * kRate), static_cast<std::size_t>(0.3 * kRate)), peak * 0.003f);
    }
}

TEST(GunSounds, PistolRifleShotgunAndRevolverReportsDiffer) {
    struct Print {
        double seconds, low, body, high;
    };
    std::map<std::string, Print> prints;
    auto print = [&](const char* gun) {
        auto it = prints.find(gun);
        if (it != prints.end()) return it->second;
        const auto& s = samples(gun, "fire");
        testing_support::PowerSpectrum spectrum(s, kRate);
        Print p{static_cast<double>(s.size()) / kRate, spectrum.share(0, 300), spectrum.share(300, 2000),
                spectrum.share(2000, 24000)};
        return prints[gun] = p;
    };
    const char* calibres[] = {"Pistol", "AK-47", "AR-15", "Shotgun", "Revolver", "Striker Pistol", "SMG"};
    for (const char* a : calibres)
        for (const char* b : calibres) {
            if (std::string(a) >= b) continue;
            Print pa = print(a), pb = print(b);
            double apart = std::fabs(pa.seconds - pb.seconds) + std::fabs(pa.low - pb.low) + std::fabs(pa.body - pb.body) +
                           std::fabs(pa.high - pb.high);
            EXPECT_GT(apart, 0.08) << a << " and " << b << " sound alike";
        }
    // The shotgun is the deepest and longest; the pistol shorter than either rifle.
    for (const char* other : {"Pistol", "AK-47", "AR-15", "Revolver", "Striker Pistol", "SMG"}) {
        EXPECT_GT(print("Shotgun").low, print(other).low) << other;
        EXPECT_GT(print("Shotgun").seconds, print(other).seconds) << other;
    }
    EXPECT_LT(print("Pistol").seconds, print("AR-15").seconds);
    EXPECT_LT(print("Pistol").seconds, print("AK-47").seconds);
    // The short service pistol's report is the shortest of all; the same round from the
    // submachine gun's longer barrel booms deeper and rings on longer, though not as long as a rifle.
    for (const char* other : {"Pistol", "AK-47", "AR-15", "Revolver", "SMG"})
        EXPECT_LT(print("Striker Pistol").seconds, print(other).seconds) << other;
    EXPECT_GT(print("SMG").low, print("Striker Pistol").low);
    EXPECT_GT(print("SMG").seconds, print("Pistol").seconds);
    EXPECT_LT(print("SMG").seconds, print("AR-15").seconds);
}

// Pearson's correlation of two clips over the length of the shorter, sample by sample.
double correlation(const std::vector<float>& a, const std::vector<float>& b) {
    const std::size_t n = std::min(a.size(), b.size());
    double ma = 0, mb = 0;
    for (std::size_t i = 0; i < n; ++i) ma += a[i], mb += b[i];
    ma /= static_cast<double>(n), mb /= static_cast<double>(n);
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = a[i] - ma, y = b[i] - mb;
        ab += x * y, aa += x * x, bb += y * y;
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 1.0;
}

TEST(GunSounds, EveryReportHasItsCrackAboveFourKilohertzAndNoTwoGunsShareOne) {
    for (const std::string& gun : testing_support::shippedGuns()) {
        SCOPED_TRACE(gun);
        EXPECT_GE(energyShare(samples(gun, "fire"), kRate, 4000, 24000), 0.10);
    }
    for (const std::string& a : testing_support::shippedGuns())
        for (const std::string& b : testing_support::shippedGuns()) {
            if (std::string(a) >= b) continue;
            EXPECT_LT(correlation(samples(a, "fire"), samples(b, "fire")), 0.9) << a << " and " << b;
        }
    // The check tells one clip from a copy of itself.
    EXPECT_GT(correlation(samples("Shotgun", "fire"), samples("Shotgun", "fire")), 0.99);
}

TEST(GunSounds, TheLauncherPopsAndWhooshesRatherThanOnlyThumping) {
    const auto& s = samples("AK-47", "launcher fire");
    EXPECT_LT(peakIndex(s), static_cast<std::size_t>(0.003 * kRate)) << "the pop comes first";
    EXPECT_LT(energyShare(s, kRate, 0, 200), 0.6) << "not a thump alone";
    // The whoosh: noise between 1 and 8 kHz that goes on after the pop, for a tenth of a second.
    const std::vector<float> after(s.begin() + static_cast<std::ptrdiff_t>(0.02 * kRate),
                                   s.begin() + static_cast<std::ptrdiff_t>(0.15 * kRate));
    EXPECT_GE(energyShare(after, kRate, 1000, 8000), 0.3);
    EXPECT_GT(peakOf(after), peakOf(s) * 0.05f);
}

TEST(GunSounds, ClicksAreShortAndQuieterThanTheReportAsTheGamePlaysThem) {
    for (const std::string& gun : testing_support::shippedGuns()) {
        SCOPED_TRACE(gun);
        // The report is played at 0.7 of its source's volume, the click at full volume.
        const float report = peakOf(samples(gun, "fire")) * 0.7f;
        for (const char* name : {"no ammo", "ui click", "rate of fire"}) {
            if (!shippedClips().at(gun).count(name)) continue;
            const auto& s = samples(gun, name);
            EXPECT_LT(static_cast<double>(s.size()) / kRate, 0.06) << name;
            EXPECT_LT(peakOf(s), report) << name;
        }
    }
}

TEST(GunSounds, EveryGunHasTheSoundsOfItsMechanism) {
    const std::vector<std::string> common = {
        "fire", "no ammo", "rep pull", "rep release", "shell 1", "shell 2", "eject shell sound main", "ui click"};
    const std::map<std::string, std::vector<std::string>> extra = {
        {"AK-47",
         {"mag out", "mag in", "rate of fire", "kundak open", "kundak close", "launcher open", "launcher close", "launcher click",
          "launcher fire"}},
        {"AR-15",
         {"mag out", "mag in", "rate of fire", "kundak open", "kundak close", "ar15coverOpenSound", "ar15coverCloseSound",
          "light switch"}},
        {"Pistol", {"mag out", "mag in", "hammer cock"}},
        {"Striker Pistol", {"mag out", "mag in"}},
        {"SMG", {"mag out", "mag in", "rate of fire", "kundak open", "kundak close"}},
        {"Shotgun", {"ammo in", "kundak open", "kundak close"}},
        {"Pump Shotgun", {"ammo in", "light switch"}},
        {"Revolver", {"ammo in", "rev open chamber", "rev close chamber"}},
    };
    for (const auto& [gun, own] : extra) {
        std::vector<std::string> names = common;
        names.insert(names.end(), own.begin(), own.end());
        for (const std::string& name : names) {
            ASSERT_TRUE(shippedClips().at(gun).count(name)) << gun << " has no " << name;
            const auto& s = samples(gun, name);
            EXPECT_GT(peakOf(s), 0.05f) << gun << " " << name << " is silent";
            EXPECT_LE(peakOf(s), 1.0f) << gun << " " << name;
        }
    }
    // The release is the harder of the two strokes; a pump and a bolt sound unlike.
    for (const std::string& gun : testing_support::shippedGuns()) {
        if (!shippedClips().at(gun).count("rep pull")) continue; // a break-open double has no slide or bolt
        EXPECT_GT(peakOf(samples(gun, "rep release")), peakOf(samples(gun, "rep pull"))) << gun;
    }
    EXPECT_NE(samples("Pump Shotgun", "rep pull"), samples("Shotgun", "rep pull"));
    // A pistol without a hammer has nothing to cock; each gun's own action and magazine sound
    // unlike its neighbour's, and a sliding stock unlike a folding one.
    EXPECT_FALSE(shippedClips().at("Striker Pistol").count("hammer cock"));
    for (const char* name : {"rep pull", "rep release", "mag out", "mag in"}) {
        EXPECT_NE(samples("Striker Pistol", name), samples("Pistol", name)) << name;
        EXPECT_NE(samples("SMG", name), samples("AK-47", name)) << name;
    }
    for (const char* name : {"kundak open", "kundak close"}) EXPECT_NE(samples("SMG", name), samples("AK-47", name)) << name;
}

// A burst of 30 on the AK-47, played as the game plays it; the cases' pings it made, mixed alone
// at the frames they were played in: each ping's first 15 ms, its level and how often it crosses
// zero (its pitch), differ from the ping before.
TEST(GunSounds, TheCasesOfABurstEachPingAtAPitchAndLevelOfTheirOwnAfterTheMixer) {
    testing_support::Played p = testing_support::playShipped(
        "pref int bullets 100\nload AK-47\nseconds 0.5\npress tag:tr\nseconds 4\nrelease\nseconds 6\n", "burst.script");
    ASSERT_EQ(p.code, 0) << p.err;
    struct Ping {
        std::uint64_t frame;
        std::string clip;
        float volume, pitch;
    };
    std::vector<Ping> pings;
    for (auto* e : p.trace.all("sound"))
        if (std::get<std::string>(*e->find("path")).rfind("sounds/shell", 0) == 0)
            pings.push_back({e->frame, std::get<std::string>(*e->find("clip")),
                             static_cast<float>(std::get<double>(*e->find("volume"))),
                             static_cast<float>(std::get<double>(*e->find("pitch")))});
    ASSERT_GE(pings.size(), 30u) << "every case lands";
    auto mixer = std::make_unique<engine::Mixer>(kRate);
    constexpr int kFrame = kRate / 60;
    const std::uint64_t last = pings.back().frame + 30;
    std::vector<float> out(static_cast<std::size_t>(last + 1) * kFrame);
    std::size_t next = 0;
    for (std::uint64_t f = 0; f <= last; ++f) {
        for (; next < pings.size() && pings[next].frame == f; ++next)
            mixer->play(clip("AK-47", pings[next].clip), pings[next].volume, pings[next].pitch);
        mixer->mix(out.data() + f * kFrame, kFrame);
    }
    struct Heard {
        float peak;
        int crossings;
    };
    auto hear = [&](std::uint64_t frame) {
        const std::size_t from = frame * kFrame, to = from + static_cast<std::size_t>(0.015 * kRate);
        Heard h{peakOf(out, from, to), 0};
        for (std::size_t i = from + 1; i < to; ++i) h.crossings += (out[i - 1] < 0) != (out[i] < 0);
        return h;
    };
    int compared = 0;
    for (std::size_t i = 1; i < pings.size(); ++i) {
        // Two cases landing within a frame or two of each other ring together.
        if (pings[i].frame < pings[i - 1].frame + 3) continue;
        const Heard a = hear(pings[i - 1].frame), b = hear(pings[i].frame);
        ASSERT_GT(b.peak, 0.01f) << "ping " << i;
        const bool levels = std::fabs(a.peak - b.peak) > 0.01f * std::max(a.peak, b.peak);
        const bool pitches = a.crossings != b.crossings;
        EXPECT_TRUE(levels && pitches) << "ping " << i << ": " << a.peak << " " << a.crossings << " and " << b.peak << " "
                                       << b.crossings;
        ++compared;
    }
    EXPECT_GE(compared, 20);
}

TEST(GunSounds, TenOverlappingReportsAtFullVolumeStayBelowFullScaleAfterTheMixer) {
    for (const char* gun : {"AK-47", "AR-15", "Shotgun", "SMG"}) {
        SCOPED_TRACE(gun);
        auto mixer = std::make_unique<engine::Mixer>(kRate);
        const engine::AudioClip& report = clip(gun, "fire");
        std::vector<float> buffer(512);
        float loudest = 0;
        // Ten at once, then automatic fire piling ten more onto their tails.
        for (int v = 0; v < 10; ++v) mixer->play(report, 1.0f, 1.0f);
        for (int b = 0; b < 200; ++b) {
            if (b % 10 == 0 && b < 100) mixer->play(report, 1.0f, 1.0f);
            mixer->mix(buffer.data(), 512);
            for (float x : buffer) loudest = std::max(loudest, std::fabs(x));
        }
        EXPECT_LT(loudest, 1.0f);
        EXPECT_GT(loudest, 0.8f);
    }
}

} // namespace

namespace {

// The over-under's sounds: each of its action's, none silent or clipped; the barrels shut is the
// hardest of them and the top lever and the barrel selector the lightest; its 12 gauge from long
// barrels is as deep as the semi-automatic's and lasts longer than the pump gun's short barrel.
TEST(GunSounds, TheDoubleHasTheBreaksSoundsAndADeepLongReport) {
    const std::string gun = "Over-Under";
    for (const char* name : {"fire", "no ammo", "shell 1", "shell 2", "ui click", "rate of fire", "break lever", "break open", "ejector",
                             "shell in chamber", "break close", "barrel selector"}) {
        ASSERT_TRUE(shippedClips().at(gun).count(name)) << gun << " has no " << name;
        const auto& s = samples(gun, name);
        EXPECT_GT(peakOf(s), 0.05f) << name << " is silent";
        EXPECT_LE(peakOf(s), 1.0f) << name;
    }
    EXPECT_FALSE(shippedClips().at(gun).count("rep pull")) << "no slide or bolt to pull";
    const float shut = peakOf(samples(gun, "break close"));
    for (const char* lighter : {"break lever", "break open", "ejector", "shell in chamber", "barrel selector"})
        EXPECT_GT(shut, peakOf(samples(gun, lighter))) << lighter;
    EXPECT_LT(peakOf(samples(gun, "barrel selector")), peakOf(samples(gun, "break open")));
    auto low = [](const std::string& g) { return testing_support::PowerSpectrum(samples(g, "fire"), kRate).share(0, 300); };
    EXPECT_GT(low(gun), low("Pump Shotgun"));
    EXPECT_GT(low(gun), low("Pistol"));
    EXPECT_GE(samples(gun, "fire").size(), samples("Shotgun", "fire").size());
    EXPECT_GT(samples(gun, "fire").size(), samples("Pump Shotgun", "fire").size());
}

} // namespace
