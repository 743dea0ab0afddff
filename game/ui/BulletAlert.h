// The content of a bullet offer: the bullets offered, and what accepting and declining add.
#pragma once
#include <functional>

namespace game {

struct BulletAlert {
    BulletAlert() = default;
    BulletAlert(int bullets, std::function<void()> onSucess, std::function<void()> onFailed)
        : bullets(bullets), OnSucess(std::move(onSucess)), OnFailed(std::move(onFailed)) {}
    int bullets = 0;
    std::function<void()> OnSucess; // may be empty
    std::function<void()> OnFailed; // may be empty
};

} // namespace game
