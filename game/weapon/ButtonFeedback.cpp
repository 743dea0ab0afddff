#include "game/weapon/ButtonFeedback.h"

#include "engine/render/Renderer.h"

namespace game {

engine::Routine blinkSprite(engine::GameObject* onto, bool inverse, float seconds) {
    engine::SpriteRenderer* sprite = onto ? onto->getComponent<engine::SpriteRenderer>() : nullptr;
    if (!sprite) co_return;
    // The part may be destroyed while the blink waits; the handle says so.
    engine::Ref<engine::SpriteRenderer> blink = sprite;
    blink->setEnabled(inverse);
    co_await engine::waitSeconds(seconds);
    if (auto* s = blink.get()) s->setEnabled(!inverse);
}

} // namespace game
