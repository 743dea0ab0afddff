/*
 * Records how the scene file places the canvas's anchored parts and sizes its words, then derives
 * the layout from that record whenever the player's options change. start() walks the object tree
 * once to fill placed_ and words_, and Apply() writes positions, anchors and font sizes from them.
 * Since Apply() never reads back what it wrote, it can run any number of times without mirroring
 * twice or growing the text further.
 */
#include "game/hud/HudLayoutOptions.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Canvas.h"
#include "game/core/PlayerOptions.h"

namespace game {

void HudLayoutOptions::Place::fields(engine::FieldVisitor& v) {
    v.field("path", path);
    v.field("position", position);
}

void HudLayoutOptions::start() {
    placed_.clear();
    words_.clear();
    if (auto* canvas = gameObject().getComponent<engine::Canvas>()) width_ = canvas->referenceWidth;
    const engine::GameObject* kept = except.empty() ? nullptr : gameObject().findChild(except);
    // Each object, and whether it lies under the part that keeps its own layout.
    std::vector<std::pair<engine::GameObject*, bool>> stack{{&gameObject(), false}};
    while (!stack.empty()) {
        engine::GameObject* o = stack.back().first; // not a structured binding: the lambda below takes it
        bool inKept = stack.back().second;
        stack.pop_back();
        inKept = inKept || o == kept;
        if (auto* a = o->getComponent<engine::Anchor>(); a && !inKept) {
            // Matches by the object a path leads to, and the first matching entry wins. The result
            // points into the scene field's own vector, so leftHandedPlaces and largeTextPlaces
            // must not change after start().
            auto placeOf = [&](const std::vector<Place>& places) -> const Place* {
                for (const Place& p : places)
                    if (gameObject().findChild(p.path) == o) return &p;
                return nullptr;
            };
            placed_.push_back({a, o->transform().localPosition(), a->point, placeOf(leftHandedPlaces), placeOf(largeTextPlaces)});
        }
        for (engine::Text* t : o->getComponents<engine::Text>()) words_.push_back({t, t->fontSize, inKept});
        for (engine::Transform* c : o->transform().children()) stack.emplace_back(&c->gameObject(), inKept);
    }
    Apply();
}

void HudLayoutOptions::update() {
    // A counter comparison, so an idle frame costs no layout work.
    if (appliedChanges_ != PlayerOptions::changes()) Apply();
}

void HudLayoutOptions::Apply() {
    appliedChanges_ = PlayerOptions::changes();
    const bool mirrored = mirrors && PlayerOptions::leftHanded(host());
    const float scale = PlayerOptions::textScale(host());
    for (const Placed& p : placed_) {
        engine::Anchor* a = p.anchor.get();
        if (!a) continue;
        // An anchored part keeps its distance from its own corner, so it goes to the other
        // corner at the same distance: across the canvas, and its anchor across the screen.
        engine::Vector3 at = p.position;
        engine::Vector2 point = p.point;
        // Order matters: the large-text place replaces the scene's first, so mirroring starts from
        // it. On a canvas 1280 wide, x 100 becomes 1180 and an anchor at 0 moves to 1. A
        // left-handed place then overrides that position, large text or not, but the anchor stays
        // mirrored.
        if (scale > 1 && p.largeText) at = {p.largeText->position.x, p.largeText->position.y, at.z};
        if (mirrored) {
            at.x = width_ - at.x;
            point.x = 1 - point.x;
            if (p.leftHanded) at = {p.leftHanded->position.x, p.leftHanded->position.y, at.z};
        }
        a->gameObject().transform().setLocalPosition(at);
        a->point = point;
    }
    // Words under `except` grow by their own factor, and only when large text is on.
    const float keptScale = scale > 1 ? exceptLargeText : 1;
    for (const Word& w : words_)
        if (engine::Text* t = w.text.get())
            t->fontSize = static_cast<int>(std::lround(static_cast<float>(w.fontSize) * (w.kept ? keptScale : scale)));
}

void HudLayoutOptions::fields(engine::FieldVisitor& v) {
    v.field("leftHandedPlaces", leftHandedPlaces);
    v.field("largeTextPlaces", largeTextPlaces);
    v.field("mirrors", mirrors);
    v.field("except", except);
    v.field("exceptLargeText", exceptLargeText);
}

} // namespace game
