// Gun scenes built in code for the weapon's tests: one per family, with every object, tag and
// component the weapon's behaviours look up, and a driver that plays them through the frame
// loop of a test engine.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/FieldAccess.h"
#include "engine/loop/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "game/GameRegistry.h"
#include "game/weapon/CameraIn.h"
#include "game/weapon/FireRate.h"
#include "game/weapon/Prebacaj.h"
#include "game/weapon/Reload.h"
#include "game/weapon/Repertir.h"
#include "game/weapon/RevolverScript.h"
#include "game/weapon/rotateOk.h"
#include "tests/support/TestEngine.h"

namespace weapon_test {

enum class Family { Rifle, Pistol, Ar15, Shotgun, PumpShotgun, Revolver };

inline const char* familyName(Family f) {
    switch (f) {
    case Family::Rifle: return "AK-47";
    case Family::Pistol: return "M1911";
    case Family::Ar15: return "AR-15";
    case Family::Shotgun: return "M4 Super 90";
    case Family::PumpShotgun: return "Model 870";
    case Family::Revolver: return "Revolver";
    }
    return "?";
}

struct GunConfig {
    Family family = Family::Rifle;
    std::string name; // empty: the family's name
    int Count = 30;
    float delayedTimeMain = 0.12f;
    int SetModeOfFire = 3;
    bool withHammer = true; // pistol
    bool magazine = true; // rifle, pistol, AR-15
    bool forceMagazine = false; // a magazine object for the other families too
    float magOutLength = 0.5f;
    // Revolver: the reload clip's length and whether its events show the markers again.
    float revolverReloadLength = 1.5f;
    bool reloadClipResetsMarkers = true;
    // A scope zoom on the main camera (CameraIn) with these editor values.
    bool zoom = false;
    float zoomedSize = 3, zoomDuration = 0.6f;
    engine::Vector3 zoomedAt{1, 0.5f, -8};
    // The main camera's fit aspect (0: none).
    float fitAspect = 0;
    float sliderMin = 1, sliderMax = 4;
    // A fire-mode selector lever (tag "rate of fire"), with its editor fields as the scene file
    // would give them.
    bool selector = false;
    std::map<std::string, std::string> selectorFields;
    // A trigger lever on the trigger object.
    bool triggerLever = false;
    std::map<std::string, std::string> triggerLeverFields;
    bool secondTrigger = false; // a second trigger for the lever to turn
    // Runs on the finished scene: to break its content on purpose.
    std::function<void(engine::Scene&)> tamper;

    std::string sceneName() const { return name.empty() ? familyName(family) : name; }
};

// Where the touchable parts sit, in world units (the camera looks along +z from z = -10).
inline constexpr engine::Vector3 kTriggerAt{3, -2, 0};
inline constexpr engine::Vector3 kSlideAt{-3, 2, 0};
inline constexpr engine::Vector3 kCoverAt{0, 3, 0};
inline constexpr engine::Vector3 kMagazineAt{0, -3, 0};
inline constexpr engine::Vector3 kMagazineButtonAt{-1, -1, 0}; // under "parts/pivot", at the origin
inline constexpr engine::Vector3 kSelectorAt{2, 0.5f, 0};
inline constexpr engine::Vector3 kSecondTriggerAt{4, -2, 0};

namespace detail {

inline engine::GameObject& child(engine::Scene& s, engine::GameObject* parent, std::string name, std::string tag = {}) {
    engine::GameObject& o = s.createObject(std::move(name), parent);
    o.setTag(std::move(tag));
    return o;
}

inline engine::AudioSource& sound(engine::Scene& s, engine::GameObject& parent, std::string name) {
    auto& a = child(s, &parent, name).addComponent<engine::AudioSource>();
    a.clip.name = name;
    return a;
}

inline void setFields(engine::Component& c, const std::map<std::string, std::string>& fields) {
    for (const auto& [name, value] : fields) engine::FieldAccess::write(c, name, value);
}

inline engine::AnimationClip clip(std::string name, float length) {
    engine::AnimationClip c;
    c.name = std::move(name);
    c.length = length;
    return c;
}

} // namespace detail

inline std::function<void(engine::Scene&)> gunScene(GunConfig config) {
    return [config](engine::Scene& s) {
        using namespace engine;
        using detail::child;
        const std::string name = config.sceneName();
        const Family f = config.family;
        const bool revolver = f == Family::Revolver;
        const bool shotgun = f == Family::Shotgun || f == Family::PumpShotgun;

        GameObject& cam = child(s, nullptr, "Main Camera", "MainCamera");
        cam.transform().setLocalPosition({0, 0, -10});
        cam.addComponent<Camera>().fitAspect = config.fitAspect;
        if (config.zoom) {
            auto& zoom = cam.addComponent<game::CameraIn>();
            zoom.zoomedSize = config.zoomedSize;
            zoom.duration = config.zoomDuration;
            zoom.endPos = config.zoomedAt;
        }

        GameObject& parts = child(s, nullptr, "parts");
        parts.addComponent<Animation>().clips = {detail::clip(name + " fire", 0.3f)};
        GameObject& pivot = child(s, &parts, "pivot");
        child(s, &pivot, "smoke").addComponent<ParticleSystem>();
        child(s, &pivot, "flash").addComponent<ParticleSystem>();

        GameObject& sounds = child(s, nullptr, "sounds");
        for (const char* n : {"fire", "no ammo", "rep pull", "rep release", "eject shell sound main", "ammo in", "mag in",
                              "mag out", "shell 1", "rev open chamber", "rev close chamber", "rate of fire"})
            detail::sound(s, sounds, n);

        GameObject& canvas = child(s, nullptr, "Canvas");
        GameObject& back = child(s, &child(s, &canvas, "menu"), "back");
        for (const char* n : {"Smoke", "Vibration", "Shake"}) child(s, &back, n).addComponent<Toggle>();
        Slider& slow = child(s, &back, "slider").addComponent<Slider>();
        slow.minValue = config.sliderMin;
        slow.maxValue = config.sliderMax;
        GameObject& status = child(s, &canvas, "status");
        child(s, &status, "Text", "text").addComponent<Text>();
        child(s, &status, "rate status").addComponent<Text>().setText("MODE");

        child(s, nullptr, "shells", "eject shell").addComponent<ParticleSystem>();
        child(s, nullptr, "live rounds", "eject bullet").addComponent<ParticleSystem>();

        GameObject& slide = child(s, nullptr, "slide", "slide");
        slide.transform().setLocalPosition(kSlideAt);
        slide.addComponent<BoxCollider>();
        if (!revolver) {
            GameObject& cartridge = child(s, &pivot, "cartridge", "bullet");
            cartridge.transform().setLocalPosition({0.5f, 0.2f, 0});
            child(s, &cartridge, "head", "bullet head").addComponent<MeshRenderer>();
        }

        GameObject& trigger = child(s, nullptr, "trigger", "tr");
        trigger.transform().setLocalPosition(kTriggerAt);
        trigger.addComponent<BoxCollider>();

        auto& weapon = trigger.addComponent<game::Prebacaj>();
        weapon.Count = config.Count;
        weapon.delayedTimeMain = config.delayedTimeMain;
        weapon.SetModeOfFire = config.SetModeOfFire;
        weapon.isRifle = f == Family::Rifle;
        weapon.isPistol = f == Family::Pistol;
        weapon.isAr15 = f == Family::Ar15;
        weapon.isShotgun = f == Family::Shotgun;
        weapon.isSemiShotgun = f == Family::PumpShotgun;
        weapon.isRevolver = revolver;
        weapon.pistol.withHammer = f == Family::Pistol && config.withHammer;
        if (!revolver) weapon.MovableRep = &slide.transform();

        auto& handle = slide.addComponent<game::Repertir>();
        handle.isShotgun = f == Family::Shotgun;
        handle.isSemiShotgun = f == Family::PumpShotgun;
        handle.isRevolver = revolver;

        if (weapon.pistol.withHammer) child(s, &pivot, "hammer", "hammer");

        if (config.triggerLever) {
            auto& lever = trigger.addComponent<game::rotateOk>();
            if (config.secondTrigger) {
                GameObject& second = child(s, nullptr, "second trigger");
                second.transform().setLocalPosition(kSecondTriggerAt);
                lever.drugiOk = &second;
            }
            detail::setFields(lever, config.triggerLeverFields);
        }
        if (config.selector) {
            GameObject& lever = child(s, nullptr, "selector", "rate of fire");
            lever.transform().setLocalPosition(kSelectorAt);
            lever.addComponent<BoxCollider2D>().size = {0.5f, 0.5f};
            detail::setFields(lever.addComponent<game::FireRate>(), config.selectorFields);
        }

        if (revolver) {
            Animator& cylinder = child(s, &pivot, "lrc1_bure").addComponent<Animator>();
            cylinder.states = {{name + " lrcbure1", 0.2f, 1.0f, false}};
            for (int i = 0; i < config.Count; ++i)
                child(s, &canvas, "marker " + std::to_string(i), "bull" + std::to_string(i)).addComponent<SpriteRenderer>();
            // The reload clip: open, cases out, rounds in, close, and the markers shown again.
            AnimationClip reload = detail::clip(name + " reload", config.revolverReloadLength);
            const float l = config.revolverReloadLength;
            reload.events = {
                {0.1f * l, "revOpenChamber"}, {0.3f * l, "ShellDrop"}, {0.6f * l, "BulletIn"}, {0.9f * l, "revCloseChamber"}};
            if (config.reloadClipResetsMarkers) reload.events.push_back({0.95f * l, "ResetBulletHeads"});
            parts.getComponent<Animation>()->clips.push_back(std::move(reload));
            parts.addComponent<game::RevolverScript>().BulletsWithHead.resize(static_cast<std::size_t>(config.Count));
        }

        if (f == Family::Ar15) {
            GameObject& cover = child(s, nullptr, "door cover");
            cover.transform().setLocalPosition(kCoverAt);
            cover.addComponent<BoxCollider>();
            Animator& a = cover.addComponent<Animator>();
            a.parameters = {{"isClosed", true}};
            for (const char* n : {"ar15coverCloseSound", "ar15coverOpenSound"})
                child(s, nullptr, n).addComponent<AudioSource>().clip.name = n;
        }

        if (shotgun) child(s, nullptr, "bullet reload").addComponent<Animation>().clips = {detail::clip(name + " ammo", 0.5f)};

        if (config.forceMagazine || (config.magazine && !revolver && !shotgun)) {
            GameObject& button = child(s, &pivot, "mag button");
            button.transform().setLocalPosition(kMagazineButtonAt);
            button.addComponent<BoxCollider2D>().size = {0.3f, 0.3f};
            GameObject& magazine = child(s, nullptr, "magazine", "magazin");
            magazine.transform().setLocalPosition(kMagazineAt);
            magazine.addComponent<BoxCollider2D>();
            // The clips' events as every gun scene has them: sounds, the top round hidden when
            // the weapon is empty and shown again as the magazine seats.
            AnimationClip out = detail::clip(name + " magOut", config.magOutLength);
            out.events = {{0.01f, "PlaySoundOut"}, {0.9f * config.magOutLength, "CheckForCount"}};
            AnimationClip in = detail::clip(name + " magIn", 0.45f);
            in.events = {{0.02f, "SetActive"}, {0.28f, "PlaySoundIn"}, {0.42f, "CheckForCount"}};
            magazine.addComponent<Animation>().clips = {std::move(out), std::move(in)};
            child(s, &magazine, "top round", "magazin bullet");
            auto& mag = magazine.addComponent<game::Reload>();
            mag.setttings.translate = true;
            mag.setttings.EndPosT = {0.1f, -0.5f, 0};
        }
        if (config.tamper) config.tamper(s);
    };
}

// A test engine playing one gun scene (or several: the first is loaded) at a steady frame time.
struct GunDriver {
    testing_support::TestEngine t;
    float dt = 1.0f / 60.0f;
    bool pointerDown = false;

    explicit GunDriver(int stock = 100) {
        game::resetClassState();
        if (stock >= 0) t.services.prefs.setInt("bullets", stock);
    }
    ~GunDriver() { game::resetClassState(); }

    void setScenes(const std::vector<GunConfig>& configs) {
        std::vector<engine::SceneEntry> list;
        for (auto& s : configs) list.push_back({s.sceneName(), gunScene(s)});
        t.engine.setBuildList(std::move(list));
    }
    // Loads the scene and runs its first frame (the set-up).
    void load(const GunConfig& config) {
        setScenes({config});
        loadIndex(0);
    }
    void loadIndex(int index) {
        t.engine.loadSceneNow(index);
        frame();
    }

    engine::Engine& engine() { return t.engine; }
    game::Prebacaj& weapon() { return *t.engine.findWithTag("tr")->getComponent<game::Prebacaj>(); }
    game::Repertir& handle() { return *t.engine.findWithTag("slide")->getComponent<game::Repertir>(); }
    game::Reload& magazine() { return *t.engine.findWithTag("magazin")->getComponent<game::Reload>(); }
    game::FireRate& selector() { return *t.engine.findWithTag("rate of fire")->getComponent<game::FireRate>(); }
    game::rotateOk& triggerLever() { return *t.engine.findWithTag("tr")->getComponent<game::rotateOk>(); }
    std::string text(std::string_view path) { return object(path).getComponent<engine::Text>()->text(); }
    engine::GameObject& object(std::string_view path) { return *t.engine.findByPath(path); }

    void frame() { t.engine.frame(dt); }
    // Presses (true) and releases (false) of the trigger by the frame in which they take
    // effect, up to lastFrame; the scene's first frame is frame 1.
    void playTrigger(const std::map<std::uint64_t, bool>& presses, std::uint64_t lastFrame) {
        while (frameCount() < lastFrame) {
            auto it = presses.find(frameCount() + 1);
            if (it != presses.end()) {
                if (it->second) pressTrigger();
                else release();
            }
            frame();
        }
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    std::uint64_t frameCount() const { return t.engine.time().frameCount; }

    engine::Vector2 screenPointOf(engine::Vector3 world) {
        engine::Vector3 p = t.engine.mainCamera()->worldToScreenPoint(world);
        return {p.x, p.y};
    }
    // Queued for the next frame, as a finger would be.
    void pressAt(engine::Vector3 world) {
        t.engine.input().queuePointerPosition(screenPointOf(world));
        t.engine.input().queuePointerButton(0, true);
        pointerDown = true;
    }
    void pressTrigger() { pressAt(kTriggerAt); }
    void release() {
        t.engine.input().queuePointerButton(0, false);
        pointerDown = false;
    }
    // The slide, from where it rests, dragged full back and let go at rest, a step a frame.
    void rack() {
        auto moveTo = [&](float x) {
            t.engine.input().queuePointerPosition(screenPointOf({x, kSlideAt.y, 0}));
            frame();
        };
        pressAt(kSlideAt);
        frame();
        for (float x = kSlideAt.x; x > kSlideAt.x - 2.0f; x -= 0.1f) moveTo(x);
        for (float x = kSlideAt.x - 2.0f; x < kSlideAt.x + 0.05f; x += 0.1f) moveTo(x);
        release();
        frames(40);
    }

    // Frames in which the source at `path` played (plays and one-shots).
    std::vector<std::uint64_t> soundFrames(std::string_view path) const {
        std::vector<std::uint64_t> out;
        for (auto* e : t.trace.all("sound"))
            if (std::get<std::string>(*e->find("path")) == path) out.push_back(e->frame);
        return out;
    }
    std::vector<const engine::TraceEvent*> events(std::string_view ev, std::string_view path) const {
        std::vector<const engine::TraceEvent*> out;
        for (auto* e : t.trace.all(ev))
            if (std::get<std::string>(*e->find("path")) == path) out.push_back(e);
        return out;
    }
    std::size_t shots() const { return soundFrames("sounds/fire").size(); }
    std::size_t clicks() const { return soundFrames("sounds/no ammo").size(); }
    int stock() const { return t.services.prefs.getInt("bullets", 0); }
};

// A gun whose part tagged "slide" is dragged by a finger, at 64 frames a second.
struct DragDriver : GunDriver {
    explicit DragDriver(GunConfig config, int stock = 100) : GunDriver(stock) {
        dt = 1.0f / 64.0f;
        load(config);
        frames(20);
    }
    engine::Transform& part() { return object("slide").transform(); }
    float x() { return part().localPosition().x; }

    // Presses the part where it is now.
    void grab() {
        pressAt(part().position());
        frame();
    }
    // Moves the finger in world steps of `step` along x until it is at `toX`, a frame a step.
    void dragTo(float toX, float step = 0.1f) {
        float at = engine().mainCamera()->screenToWorldPoint(engine().input().mousePosition()).x;
        while (std::fabs(toX - at) > 1e-4f) {
            at += std::clamp(toX - at, -step, step);
            engine().input().queuePointerPosition(screenPointOf({at, part().position().y, 0}));
            frame();
        }
    }
    void letGo() {
        release();
        frame();
    }
};

} // namespace weapon_test
