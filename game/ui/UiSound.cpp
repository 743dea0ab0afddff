/*
 * Plays one-shot sounds for a control's click and for a dialog being shown or hidden, and stays
 * silent where a source is absent.
 */
#include "game/ui/UiSound.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/MethodVisitor.h"
#include "engine/scene/GameObject.h"

namespace game {

// One-shots: a quick second click does not cut the first off.
void UiSound::Play() {
    // Looked up at each call, so no reference to the source is kept.
    if (auto* s = gameObject().getComponent<engine::AudioSource>()) s->playOneShot();
}

void UiSound::onEnable() {
    if (auto* s = showSound.get()) s->playOneShot();
}

void UiSound::onDisable() {
    if (auto* s = hideSound.get()) s->playOneShot();
}

void UiSound::methods(engine::MethodVisitor& v) {
    v.method("Play", [this] { Play(); });
}

void UiSound::fields(engine::FieldVisitor& v) {
    v.field("showSound", showSound);
    v.field("hideSound", hideSound);
}

} // namespace game
