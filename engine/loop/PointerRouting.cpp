/*
 * Turns sampled input into pointerDown, pointerDrag and pointerUp calls on controls. begin finds
 * the topmost receiver and records a capture under the finger's number; later drags and the
 * release go to that receiver wherever the pointer has moved, until end removes the capture.
 * routeChanges handles the primary pointer first, then other touches, then bound keys. All three
 * share one capture list, with negative numbers keeping the primary pointer and keys apart from
 * touches. The static click, pressDown and pressUp call a control directly and record nothing.
 */
#include "engine/loop/PointerRouting.h"

#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

PointerEvent eventAt(Engine& e, Vector2 p) { return {p, e.screenWidth(), e.screenHeight()}; }

} // namespace

PointerReceiver* PointerRouting::receiverAt(Engine& e, const PointerEvent& at) {
    PointerReceiver* top = nullptr;
    int topOrder = 0;
    for (Scene* s : {&e.activeScene(), &e.persistentScene()}) {
        for (auto& o : s->objects()) {
            // Surfaces are looked for on root objects only; one on a child is not found.
            if (o->transform().parent() || o->destroyed() || !o->activeInHierarchy()) continue;
            for (auto& c : o->components()) {
                auto* surface = dynamic_cast<PointerSurface*>(c.get());
                if (!surface || !surface->enabled()) continue;
                // Only a strictly lower order is skipped, so on a tie the later surface wins, and
                // the persistent scene, searched second, beats the active one.
                if (top && surface->screenOrder() < topOrder) continue;
                // A surface with no control at this point leaves the earlier find in place,
                // however high its order.
                if (PointerReceiver* r = surface->receiverAt(at)) {
                    top = r;
                    topOrder = surface->screenOrder();
                }
            }
        }
    }
    return top;
}

void PointerRouting::click(PointerReceiver& control, const PointerEvent& at) {
    if (!control.takesPresses()) return;
    control.pointerDown(at);
    // Asked again because pointerDown may have made the control stop taking presses; the release
    // still arrives, but with over false.
    control.pointerUp(at, control.takesPresses());
}

void PointerRouting::pressDown(PointerReceiver& control, const PointerEvent& at) {
    if (control.takesPresses()) control.pointerDown(at);
}

void PointerRouting::pressUp(PointerReceiver& control, const PointerEvent& at) {
    if (control.takesPresses()) control.pointerUp(at, true);
}

PointerRouting::Capture* PointerRouting::capture(int finger) {
    for (Capture& c : captures_)
        if (c.finger == finger) return &c;
    return nullptr;
}

void PointerRouting::begin(Engine& e, int finger, const PointerEvent& at) {
    PointerReceiver* r = receiverAt(e, at);
    if (!r) return;
    if (finger == kPrimaryPointer) {
        // Hides the press from behaviours. When a finger drives the primary pointer, its touch
        // must be claimed as well, or the same press would still show up as a touch.
        e.input().claimPress(0);
        if (e.input().pointerFinger() >= 0) e.input().claimTouch(e.input().pointerFinger());
    } else {
        e.input().claimTouch(finger);
    }
    // Recorded before the call, so the press already counts as held while pointerDown runs.
    captures_.push_back({finger, Ref<PointerReceiver>(r), at.position});
    r->pointerDown(at);
}

void PointerRouting::end(Engine& e, int finger, const PointerEvent& at) {
    Capture* c = capture(finger);
    if (!c) return;
    // Copied because the erase invalidates c, and removed before pointerUp so that the handler no
    // longer sees this press as held.
    Capture held = *c;
    captures_.erase(captures_.begin() + (c - captures_.data()));
    PointerReceiver* r = held.receiver.get();
    if (!r) return; // destroyed while held
    // Keys, numbered -2 and below, have no position to compare. The primary pointer and touches
    // must still have the same control topmost under them; otherwise the control gets its release
    // with over false.
    bool over = r->takesPresses() && (finger <= kFirstKey || receiverAt(e, at) == r);
    r->pointerUp(at, over);
}

void PointerRouting::drag(int finger, const PointerEvent& at) {
    Capture* c = capture(finger);
    if (!c || c->last == at.position) return;
    // Updated even if the control takes no presses now, so that movement is not reported later.
    c->last = at.position;
    if (PointerReceiver* r = c->receiver.get(); r && r->takesPresses()) r->pointerDrag(at);
}

void PointerRouting::routeChanges(Engine& e) {
    Input& in = e.input();
    // The primary pointer: a mouse, or the first finger down. A release in the same frame as a
    // new press ends the old press first.
    PointerEvent pointer = eventAt(e, {in.mousePosition().x, in.mousePosition().y});
    // The capture outlives the frame of the press, so a release finds its control even when the
    // pointer has left it.
    if (in.releasedThisFrame(0)) end(e, kPrimaryPointer, pointer);
    if (in.pressedThisFrame(0)) {
        end(e, kPrimaryPointer, pointer); // a press whose release was never seen
        begin(e, kPrimaryPointer, pointer);
    } else if (in.held(0)) {
        drag(kPrimaryPointer, pointer);
    }
    // Other fingers each reach the control under them.
    for (const Touch& t : in.allTouches()) {
        // This finger was already handled as the primary pointer; routing it again would press the
        // control twice.
        if (t.fingerId == in.pointerFinger()) continue;
        PointerEvent at = eventAt(e, t.position);
        switch (t.phase) {
        case TouchPhase::Began: begin(e, t.fingerId, at); break;
        case TouchPhase::Moved: drag(t.fingerId, at); break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled: end(e, t.fingerId, at); break;
        case TouchPhase::Stationary: break;
        }
    }
    if (!keys_.empty()) routeKeys(e);
}

void PointerRouting::bindKey(std::string key, std::string controlPath) {
    keys_.push_back({std::move(key), std::move(controlPath)});
}

void PointerRouting::routeKeys(Engine& e) {
    const Input& in = e.input();
    PointerEvent centre = eventAt(e, {static_cast<float>(e.screenWidth()) / 2, static_cast<float>(e.screenHeight()) / 2});
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        // Each binding has its own finger number, -2 for the first and -3 for the second, so keys
        // held together keep separate captures.
        const int finger = kFirstKey - static_cast<int>(i);
        if (in.getKeyUp(keys_[i].key)) end(e, finger, centre);
        if (!in.getKeyDown(keys_[i].key)) continue;
        end(e, finger, centre); // a press whose release was never seen
        GameObject* o = e.findByPath(keys_[i].path);
        PointerReceiver* r = o ? o->getComponent<PointerReceiver>() : nullptr;
        if (!r || !r->takesPresses()) continue;
        // Recorded here rather than through begin, as the control comes from its path, and there
        // is no pointer press to claim.
        captures_.push_back({finger, Ref<PointerReceiver>(r), centre.position});
        r->pointerDown(centre);
    }
}

} // namespace engine
