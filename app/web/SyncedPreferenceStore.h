// The player's store in a web page: the SQLite store in the IndexedDB folder, noting each write
// so the page copies the folder to IndexedDB after the frame that wrote (a returned write is in
// the page's memory file system at once, in the browser's storage after that copy).
#pragma once
#include <memory>
#include <utility>

#include "engine/prefs/PreferenceStore.h"

namespace app::web {

class SyncedPreferenceStore final : public engine::PreferenceStore {
public:
    explicit SyncedPreferenceStore(std::unique_ptr<engine::PreferenceStore> store) : store_(std::move(store)) {}

    std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const override {
        return store_->getInt(key, defaultValue);
    }
    float getFloat(std::string_view key, float defaultValue = 0.0f) const override { return store_->getFloat(key, defaultValue); }
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const override {
        return store_->getString(key, defaultValue);
    }
    bool hasKey(std::string_view key) const override { return store_->hasKey(key); }

    // Each write is noted only once the store has kept it (a throw leaves nothing to copy).
    void setInt(std::string_view key, std::int32_t value) override { wrote(&engine::PreferenceStore::setInt, key, value); }
    void setFloat(std::string_view key, float value) override { wrote(&engine::PreferenceStore::setFloat, key, value); }
    void setString(std::string_view key, std::string_view value) override {
        store_->setString(key, value);
        dirty_ = true;
    }
    void deleteKey(std::string_view key) override {
        store_->deleteKey(key);
        dirty_ = true;
    }
    void deleteAll() override {
        store_->deleteAll();
        dirty_ = true;
    }

    // Whether anything was written since the last call.
    bool takeWrites() { return std::exchange(dirty_, false); }

private:
    template <class T>
    void wrote(void (engine::PreferenceStore::*set)(std::string_view, T), std::string_view key, T value) {
        (store_.get()->*set)(key, value);
        dirty_ = true;
    }

    std::unique_ptr<engine::PreferenceStore> store_;
    bool dirty_ = false;
};

} // namespace app::web
