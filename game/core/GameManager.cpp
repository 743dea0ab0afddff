#include "game/core/GameManager.h"

#include <algorithm>
#include <stdexcept>
#include "engine//loop/Singleton.h"
#include "engine/scene/Routine.h"
#include "game/core/DateTime.h"
#include "game/core/GameContent.h"
#include "game/core/PrefManager.h"

namespace game {

engine::Ref<GameManager> GameManager::instance;
IntEvent GameManager::OnRewardForTime;
std::function<void(int)> GameManager::OnUnlockRewardLevel;

void GameManager::resetClassState() {
    instance = nullptr;
    OnRewardForTime.clear();
    OnUnlockRewardLevel = nullptr;
}

void GameManager::classFields(engine::FieldVisitor& v) { v.field("instance", instance); }

void IntEvent::subscribe(const engine::Object& owner, Handler handler) { entries_.push_back({owner.id(), std::move(handler)}); }

void IntEvent::unsubscribe(const engine::Object& owner) {
    std::erase_if(entries_, [&](const Entry& e) { return e.owner == owner.id(); });
}

bool IntEvent::hasSubscribers() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return engine::Object::alive(e.owner); });
}

void IntEvent::raise(int value) {
    std::erase_if(entries_, [](const Entry& e) { return !engine::Object::alive(e.owner); });
    // A handler may subscribe or unsubscribe: call a copy.
    std::vector<Entry> now = entries_;
    for (Entry& e : now)
        if (engine::Object::alive(e.owner) && e.handler) e.handler(value);
}

const GameSettings& GameManager::gameSettings() {
    if (!instance) throw std::logic_error("GameManager.gameSettings: no GameManager is running; the menu scene carries one");
    return instance->_gameSettings;
}

const LevelScriptable& GameManager::levelScriptable() {
    if (!instance) throw std::logic_error("GameManager.levelScriptable: no GameManager is running; the menu scene carries one");
    return instance->_levelScriptable;
}

const Level* GameManager::GetLevel(int lvlNo) { return levelScriptable().GetLevel(lvlNo); }

std::vector<Level> GameManager::GetAllLevels() { return levelScriptable().levels(); }

void GameManager::awake() {
    // A duplicate (the menu loaded again) is destroyed without running Init: its check would
    // store a new reward time and start the announcement on an object that is going away, so a
    // reward falling due then would be lost.
    if (!engine::claimSingleton(instance, *this)) return;
    Init();
}

void GameManager::Init() {
    if (isInit) return;
    isInit = true;
    PrefManager::CheckAndAddBulletsIfFirstTime(host(), _gameSettings.freeBulletsAtStart());
    CheckTimeAndReward();
}

void GameManager::CheckTimeAndReward() {
    DateTime now = DateTime::now(host());
    DateTime last = PrefManager::GetLastRewardTime(host());
    double hours = hoursBetween(now, last);
    if (hours >= static_cast<double>(_gameSettings.rewardTimeInterval())) {
        PrefManager::SetLastRewardTime(host(), DateTime::now(host()));
        startRoutine(CallRewardWithDelay(0.1f));
    }
}

engine::Routine GameManager::CallRewardWithDelay(float delay) {
    co_await engine::waitSeconds(delay);
    // Read when raised: the settings may not change, but the instance could.
    if (OnRewardForTime.hasSubscribers()) OnRewardForTime.raise(_gameSettings.rewardTimeAmount());
}

void GameManager::fields(engine::FieldVisitor& v) {
    // The scene names the content's one settings file and one catalogue, each read and checked
    // as the scene loads (the catalogue's scene names against the content's build list).
    engine::RecordFileField levels{catalogueFile_,
                                   [this](const std::filesystem::path& file, const std::filesystem::path& content) {
                                       _levelScriptable = loadLevels(file, sceneNamesOf(content / "build.json"));
                                   },
                                   [this](engine::FieldVisitor& r) { _levelScriptable.fields(r); }};
    engine::RecordFileField settings{
        settingsFile_,
        [this](const std::filesystem::path& file, const std::filesystem::path&) { _gameSettings = loadGameSettings(file); },
        [this](engine::FieldVisitor& r) { _gameSettings.fields(r); }};
    v.recordFileField("_levelScriptable", levels);
    v.recordFileField("_gameSettings", settings);
    v.field("isInit", isInit);
}

void GameManager::methods(engine::MethodVisitor& v) {
    v.method("Init", [this] { Init(); });
    v.method("CheckTimeAndReward", [this] { CheckTimeAndReward(); });
}

} // namespace game
