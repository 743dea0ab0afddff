// The pattern of the app-wide managers: the first instance survives scene changes, a later
// duplicate destroys its own object. The instance is a checked reference, so a destroyed
// manager (a test's engine shutting down) leaves room for a new one.
#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneHost.h"

namespace engine {

// True when `self` is (now) the instance; false when it was a duplicate and its object is destroyed.
template <class T>
bool claimSingleton(Ref<T>& instance, T& self) {
    if (!instance) {
        instance = &self;
        self.host().dontDestroyOnLoad(self.gameObject());
        return true;
    }
    if (instance.get() != &self) {
        self.host().destroy(self.gameObject());
        return false;
    }
    return true;
}

} // namespace engine
