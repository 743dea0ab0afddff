// The app-wide manager of the settings and the gun catalogue: it grants the free bullets of a
// first start and, once when it is created, decides whether a timed reward is due, which it
// announces through a static event a moment later.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "game/core/GameSettings.h"
#include "game/core/LevelScriptable.h"

namespace game {

// A static event with one integer argument. A subscriber is an owner and a handler; an owner
// that is gone (its engine shut down without the owner unsubscribing) is skipped and dropped.
class IntEvent {
public:
    using Handler = std::function<void(int)>;
    void subscribe(const engine::Object& owner, Handler handler);
    // Removes every handler of that owner.
    void unsubscribe(const engine::Object& owner);
    bool hasSubscribers() const;
    void clear() { entries_.clear(); }
    void raise(int value);

private:
    struct Entry {
        engine::ObjectId owner;
        Handler handler;
    };
    std::vector<Entry> entries_;
};

class GameManager : public engine::ComponentType<GameManager, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "GameManager";

    // The one live instance; empty once its object is gone.
    static engine::Ref<GameManager> instance;
    // Raised with the timed reward's bullets when one falls due.
    static IntEvent OnRewardForTime;
    // A second reward notification that nothing raises.
    static std::function<void(int)> OnUnlockRewardLevel;
    // No instance and nobody listening, as at the start of a run.
    static void resetClassState();
    static void classFields(engine::FieldVisitor& v);

    // The live instance's assets; throw std::logic_error when there is no instance.
    static const GameSettings& gameSettings();
    static const LevelScriptable& levelScriptable();

    // Null when the catalogue has no such level.
    static const Level* GetLevel(int lvlNo);
    static std::vector<Level> GetAllLevels();

    // Once per object: the first-start grant, then the timed-reward check.
    void Init();
    void CheckTimeAndReward();
    engine::Routine CallRewardWithDelay(float delay);

    bool isInit = false;

    // What the files the scene names hold: for objects built in code before their scene goes live.
    void setAssets(GameSettings settings, LevelScriptable levels) {
        _gameSettings = std::move(settings);
        _levelScriptable = std::move(levels);
    }

    void awake() override;
    void fields(engine::FieldVisitor& v) override;
    void methods(engine::MethodVisitor& v) override;

private:
    LevelScriptable _levelScriptable;
    GameSettings _gameSettings;
    // The files the scene names for them, relative to the content folder ("settings.json").
    std::string catalogueFile_;
    std::string settingsFile_;
};

} // namespace game
