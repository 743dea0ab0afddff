/*
 * Synthesises an audio clip of a scene into a WAV file, or lists the clips the scene has, without
 * starting the engine. runSoundCommand works straight through: arguments, build list entry, the
 * scene loaded into a local Scene, a table of its audio sources, then the listing or the file. The
 * table points at clips that stay inside the scene's components, so the scene must live until the
 * command ends. The listing goes to out, while errors and the report on a written file go to err.
 */
#include "app/SoundCommand.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <optional>
#include <ostream>

#include "app/GameSetup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/WavFile.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/ContentError.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace app {

namespace {

// Stands for bad content and an unwritable output file too, not just for the command line.
constexpr int kBadArguments = 2;

// The cast to unsigned char is needed: std::tolower is undefined for negative values, which bytes
// above 127 are where char is signed.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string usage() {
    return "usage: slidelock sound SCENE CLIP OUT.wav [--content DIR]\n"
           "       slidelock sound SCENE --list [--content DIR]\n";
}

} // namespace

int runSoundCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool list = false;
    std::optional<std::string> content;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--list") {
            list = true;
        } else if (a == "--content" || a.rfind("--content=", 0) == 0) {
            // The separate form takes the next argument whatever it looks like and steps i past
            // it; the joined form drops the 10 characters of `--content=`. A missing value and an
            // empty one both end as an empty v.
            std::string v = a == "--content" ? (i + 1 < args.size() ? args[++i] : "") : a.substr(10);
            if (v.empty()) {
                err << "slidelock: --content needs a value\n" << usage();
                return kBadArguments;
            }
            content = v;
        } else if (a.size() > 1 && a[0] == '-') {
            err << "slidelock: sound does not take `" << a << "`\n" << usage();
            return kBadArguments;
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() != (list ? 1u : 3u)) {
        err << "slidelock: sound needs " << (list ? "a SCENE with --list" : "a SCENE, a CLIP and an OUT.wav file") << '\n'
            << usage();
        return kBadArguments;
    }

    const std::filesystem::path root = content ? std::filesystem::path(*content) : contentRoot();
    try {
        const GameSetup setup(root);
        const std::vector<engine::BuildListEntry>& scenes = setup.files();
        // A scene by its name in the build list, or by its file's name ("ak47").
        const std::string& wanted = positional[0];
        const engine::BuildListEntry* entry = nullptr;
        int index = 0;
        // Exact names get a pass of their own, so they win over a looser match earlier in the
        // list. The second pass ignores case in the name, or takes the file's stem as written: a
        // scene "AK" in guns/ak47.json is found there by `ak` and by `ak47`.
        for (int pass = 0; pass < 2 && !entry; ++pass)
            for (std::size_t i = 0; i < scenes.size() && !entry; ++i) {
                bool match = pass == 0 ? scenes[i].name == wanted
                                       : lower(scenes[i].name) == lower(wanted) || scenes[i].file.stem() == wanted;
                if (match) {
                    entry = &scenes[i];
                    index = static_cast<int>(i);
                }
            }
        if (!entry) {
            err << "slidelock: no scene \"" << wanted << "\" in " << (root / "build.json").string() << " (scenes:";
            for (const auto& s : scenes) err << " \"" << s.name << '"';
            err << ")\n";
            return kBadArguments;
        }
        std::filesystem::path file = entry->file.is_absolute() ? entry->file : root / entry->file;
        engine::Scene scene(entry->name, index);
        engine::loadSceneFile(file, scene, setup.registry());

        struct Source {
            std::string path;
            const engine::AudioClip* clip;
        };
        std::vector<Source> sources;
        for (const auto& o : scene.objects())
            for (engine::AudioSource* a : o->getComponents<engine::AudioSource>()) sources.push_back({o->path(), &a->clip});

        if (list) {
            // A scene without sources still counts as listed: nothing goes to out and the exit
            // code is 0.
            if (sources.empty()) err << "slidelock: scene \"" << entry->name << "\" has no audio sources\n";
            for (const Source& s : sources)
                out << s.clip->name << '\t' << s.path << '\t' << std::fixed << std::setprecision(3) << s.clip->duration << " s\n";
            return 0;
        }

        const std::string& clipName = positional[1];
        // A clip name wins over an object path. The name finds the first source that has it, so
        // the path is the way to a later source sharing that name.
        auto found = std::find_if(sources.begin(), sources.end(), [&](const Source& s) { return s.clip->name == clipName; });
        if (found == sources.end())
            found = std::find_if(sources.begin(), sources.end(), [&](const Source& s) { return s.path == clipName; });
        if (found == sources.end()) {
            err << "slidelock: scene \"" << entry->name << "\" has no clip \"" << clipName << "\" (clips:";
            for (const Source& s : sources) err << " \"" << s.clip->name << '"';
            err << "; `slidelock sound " << wanted << " --list` lists them)\n";
            return kBadArguments;
        }
        std::vector<float> samples = engine::synthesize(*found->clip, kSoundFileRate);
        std::string error;
        if (!engine::writeWav(positional[2], samples, kSoundFileRate, error)) {
            err << "slidelock: " << error << '\n';
            return kBadArguments;
        }
        // The peak is the largest magnitude, so a trough of -0.5 counts as 0.5 and shows as -6.0
        // dBFS; silence shows as -200.0, since the logarithm of 0 is minus infinity. The length is
        // divided as a double: 72000 samples give 1.500 s.
        float peak = 0;
        for (float v : samples) peak = std::max(peak, std::fabs(v));
        err << "slidelock: wrote " << positional[2] << ": \"" << found->clip->name << "\" of " << entry->name << " ("
            << found->path << "), " << std::fixed << std::setprecision(3) << static_cast<double>(samples.size()) / kSoundFileRate
            << " s at " << kSoundFileRate << " Hz, 16-bit, peak " << std::setprecision(1)
            << (peak > 0 ? 20 * std::log10(peak) : -200.0f) << " dBFS\n";
        return 0;
    } catch (const engine::ContentError& e) {
        err << "slidelock: " << e.what() << '\n';
        return kBadArguments;
    }
}

} // namespace app
