#include "game/core/GameServices.h"

#include <stdexcept>

namespace game {

namespace {
engine::PreferenceStore* installedPrefs = nullptr;
engine::AppServices* installedApp = nullptr;
} // namespace

engine::PreferenceStore& GameServices::prefs() {
    if (!installedPrefs)
        throw std::logic_error("GameServices: no preference store installed; call GameServices::install first");
    return *installedPrefs;
}

engine::AppServices& GameServices::app() {
    if (!installedApp)
        throw std::logic_error("GameServices: no app services installed; call GameServices::install first");
    return *installedApp;
}

void GameServices::install(engine::PreferenceStore* prefs, engine::AppServices* app) {
    installedPrefs = prefs;
    installedApp = app;
}

} // namespace game
