#include "game/hud/FirstTimeHints.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MethodVisitor.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasLayout.h"
#include "engine/widgets/Text.h"
#include "game/core/GameServices.h"

namespace game {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kCycle = 1.2f; // seconds of one showing of the gesture
constexpr float kDragTravel = 90; // reference pixels the hand travels along a drag

// Where a press on the part lands: on its drawn picture for a part shaped by its art (as the
// runner's `press` aims), else its collider's centre. False when its picture is nowhere on top.
bool drawnPoint(engine::SceneHost& host, const engine::GameObject& part, engine::Vector3& at) {
    const engine::Collider* c = part.getComponent<engine::BoxCollider>();
    engine::Vector3 centre = part.transform().position();
    if (auto* box = part.getComponent<engine::BoxCollider>()) centre = box->worldCenter();
    else if (auto* box2 = part.getComponent<engine::BoxCollider2D>()) {
        c = box2;
        centre = box2->worldCenter();
    }
    if (c && c->shapedByArt()) return engine::Physics2D::pressPoint(host, c->artSource(), at);
    at = centre;
    return true;
}

bool isPart(const engine::GameObject* hit, const HintStep& s) { return hit && (hit == s.part.get() || hit == s.alsoPart.get()); }

float ease(float x) { return x * x * (3 - 2 * x); }

} // namespace

void HintStep::fields(engine::FieldVisitor& v) {
    v.field("part", part);
    v.field("alsoPart", alsoPart);
    v.field("gesture", gesture);
    v.field("text", text);
    v.field("direction", direction);
}

std::string FirstTimeHints::seenKey(std::string_view gun) { return std::string(hintsSeenPrefx) + std::string(gun); }

std::string FirstTimeHints::gun() const { return gameObject().scene().name(); }

void FirstTimeHints::start() {
    step = -1;
    const engine::PreferenceStore& prefs = GameServices::prefs(host());
    const bool show = prefs.getInt(hintsStr, 0) == 1 && !prefs.hasKey(seenKey(gun())) && !steps.empty();
    if (engine::GameObject* o = overlay.get()) o->setActive(show);
    if (show) this->show(0);
}

void FirstTimeHints::show(int index) {
    step = index;
    shownFor_ = 0;
    pressing_ = false;
    const HintStep& s = steps[static_cast<std::size_t>(index)];
    if (engine::Text* w = word.get()) w->setText(s.text);
    if (engine::GameObject* m = tapMark.get()) m->setActive(s.gesture == "tap");
    if (engine::GameObject* m = holdMark.get()) m->setActive(s.gesture == "hold");
    if (engine::GameObject* m = dragMark.get()) {
        m->setActive(s.gesture == "drag");
        // The arrow is drawn pointing right; it turns to the drag and sits along its way.
        const float turn = std::atan2(s.direction.y, s.direction.x) * 180 / kPi;
        m->transform().setLocalRotation(engine::Quaternion::euler({0, 0, turn}));
        m->transform().setLocalPosition({s.direction.x * kDragTravel / 2, s.direction.y * kDragTravel / 2, 0});
    }
    place();
    animate();
}

void FirstTimeHints::finish() {
    step = -1;
    pressing_ = false;
    GameServices::prefs(host()).setInt(seenKey(gun()), 1);
    if (engine::GameObject* o = overlay.get()) o->setActive(false);
}

void FirstTimeHints::Skip() {
    if (step >= 0) finish();
}

bool FirstTimeHints::pressedOnPart() const {
    engine::SceneHost& e = host();
    engine::Camera* camera = e.mainCamera();
    if (!camera) return false;
    const engine::Vector3 p = e.input().mousePosition();
    const engine::Ray ray = camera->screenPointToRay({p.x, p.y});
    const HintStep& s = steps[static_cast<std::size_t>(step)];
    engine::RaycastHit hit;
    if (engine::Physics::raycast(e, ray, hit, 1000.0f) && isPart(&hit.gameObject(), s)) return true;
    const engine::RaycastHit2D hit2 = engine::Physics2D::getRayIntersection(e, ray);
    return hit2 && isPart(&hit2.transform().gameObject(), s);
}

void FirstTimeHints::update() {
    if (step < 0) return;
    engine::Input& in = host().input();
    const engine::Vector3 p = in.mousePosition();
    // Presses a control took (SKIP, the HUD) are not the gesture's.
    if (in.getMouseButtonDown(0)) {
        pressing_ = pressedOnPart();
        pressAt_ = {p.x, p.y};
        travelled_ = 0;
    }
    // A drag counts only the way the hint shows: a charging handle pushed forward is no pull.
    if (pressing_) {
        const engine::Vector2 way = steps[static_cast<std::size_t>(step)].direction, moved = engine::Vector2{p.x, p.y} - pressAt_;
        const float length = way.length();
        travelled_ = std::max(travelled_, length > 0 ? (moved.x * way.x + moved.y * way.y) / length : moved.length());
    }
    if (pressing_ && in.getMouseButtonUp(0)) {
        pressing_ = false;
        const HintStep& s = steps[static_cast<std::size_t>(step)];
        if (s.gesture != "drag" || travelled_ >= kDragPixels) {
            if (step + 1 < static_cast<int>(steps.size())) show(step + 1);
            else finish();
            return;
        }
    }
    shownFor_ += host().time().deltaTime;
    place();
    animate();
}

// On the part where it is drawn now, at whatever size and shape the screen has.
void FirstTimeHints::place() {
    engine::GameObject* at = pointer.get();
    const HintStep& s = steps[static_cast<std::size_t>(step)];
    engine::GameObject* part = s.part.get();
    engine::Camera* camera = host().mainCamera();
    if (!at || !part || !camera) return;
    const int w = host().screenWidth(), h = host().screenHeight();
    if (found_.step != step || found_.width != w || found_.height != h || !found_.on.get() ||
        ++found_.age >= kFramesBetweenFinds) {
        engine::Vector3 world;
        engine::GameObject* on = part;
        // A part that is nowhere on top (a magazine seated inside the grip) is shown at its second place.
        if (!drawnPoint(host(), *part, world)) {
            engine::GameObject* also = s.alsoPart.get();
            if (also && drawnPoint(host(), *also, world)) on = also;
            else world = part->transform().position();
        }
        found_ = {step, w, h, engine::Ref<engine::GameObject>(on), on->transform().inverseTransformPoint(world), 0};
    }
    const engine::Vector3 screen = camera->worldToScreenPoint(found_.on.get()->transform().transformPoint(found_.local));
    const engine::Transform* root = &at->transform();
    while (root->parent()) root = root->parent();
    auto* canvas = root->gameObject().getComponent<engine::Canvas>();
    if (!canvas) return;
    const engine::CanvasLayout l = engine::CanvasLayout::fit(*canvas, w, h);
    const engine::Vector3 origin = root->position();
    at->transform().setPosition(
        {origin.x + (screen.x - l.offsetX) / l.scale, origin.y + (screen.y - l.offsetY) / l.scale, at->transform().position().z});
}

// The hand shows the gesture over and over: a tap presses and lifts, a hold stays pressed with
// a ring that breathes, a drag travels along the arrow and starts again.
void FirstTimeHints::animate() {
    engine::GameObject* h = hand.get();
    if (!h) return;
    const HintStep& s = steps[static_cast<std::size_t>(step)];
    const float phase = std::fmod(shownFor_, kCycle) / kCycle;
    engine::Vector3 offset{0, 0, 0};
    float size = 1;
    if (s.gesture == "tap") {
        size = phase > 0.3f && phase < 0.5f ? 0.86f : 1.0f;
        if (engine::GameObject* m = tapMark.get()) {
            const float ring = phase < 0.3f ? 0 : std::min(1.0f, (phase - 0.3f) / 0.5f);
            m->transform().setLocalScale({0.5f + ring, 0.5f + ring, 1});
        }
    } else if (s.gesture == "hold") {
        size = 0.86f;
        if (engine::GameObject* m = holdMark.get()) {
            const float breath = 0.85f + 0.25f * (0.5f + 0.5f * std::sin(2 * kPi * phase));
            m->transform().setLocalScale({breath, breath, 1});
        }
    } else {
        const float along = ease(std::min(1.0f, phase / 0.75f)) * kDragTravel;
        offset = {s.direction.x * along, s.direction.y * along, 0};
        size = phase < 0.75f ? 0.86f : 1.0f;
    }
    h->transform().setLocalPosition(offset);
    h->transform().setLocalScale({size, size, 1});
}

void FirstTimeHints::fields(engine::FieldVisitor& v) {
    v.field("steps", steps);
    v.field("overlay", overlay);
    v.field("pointer", pointer);
    v.field("hand", hand);
    v.field("word", word);
    v.field("tapMark", tapMark);
    v.field("holdMark", holdMark);
    v.field("dragMark", dragMark);
    v.field("step", step);
}

void FirstTimeHints::methods(engine::MethodVisitor& v) {
    v.method("Skip", [this] { Skip(); });
}

} // namespace game
