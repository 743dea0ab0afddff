#include "game/weapon/CameraIn.h"

#include <algorithm>

#include "engine/core/MethodVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneHost.h"
#include "game/weapon/Lookup.h"
#include "game/weapon/TimedMotion.h"

namespace game {

namespace {

// Narrower screens than this (4:3 and the like) see the gun from further back in both views.
constexpr float kWideAspect = 1.5f;

// Each step goes from where the camera is now towards the target, so the motion eases out.
struct ZoomWriter {
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Transform> carrier; // the object that carries the zoom
    float toSize;
    engine::Vector3 toPosition;
    void operator()(float c) const {
        engine::Camera* cam = camera.get();
        engine::Transform* from = carrier.get();
        if (!cam || !from) return;
        // The fraction applies to what is left, not to the whole way: from 5 to 3 with c at 0.25,
        // 0.5 and 1 the size goes 4.5, 3.75, 3. The last step sets the target exactly.
        cam->orthographicSize = c >= 1 ? toSize : cam->orthographicSize + (toSize - cam->orthographicSize) * c;
        cam->gameObject().transform().setPosition(motionLerp(from->position(), toPosition, c));
    }
};

} // namespace

void CameraIn::awake() {
    startPos = transform().position();
    engine::Camera* main = host().mainCamera();
    if (!main)
        contentError("CameraIn of " + gameObject().path() + " in scene " + activeSceneName(gameObject()) +
                     " found no main camera; tag the scene's camera \"MainCamera\"");
    mCamera = main;
    disableM = false;
    normalSize = main->orthographicSize;
    // A camera that keeps its wide view's width on narrow screens already sees the gun whole.
    if (main->aspect() >= kWideAspect || main->fitAspect > 0) return;
    normalSize += 1;
    endPos.z -= 1;
    main->orthographicSize = normalSize;
}

// This is a plain function, not a coroutine, so the flags change at the call itself. The returned
// routine must be started, or disableM stays set and later zooms do nothing.
engine::Routine CameraIn::zoom() {
    if (disableM) return {};
    disableM = true;
    float toSize;
    engine::Vector3 toPosition;
    if (isZoomed) {
        isZoomed = false;
        toSize = normalSize;
        toPosition = startPos;
    } else {
        isZoomed = true;
        toSize = zoomedSize;
        toPosition = endPos;
    }
    // The second argument is a rate: a duration of 1.5 gives 2 per second, so half a second. A
    // zero duration would divide by zero, hence positiveField in fields.
    return timedMotion(host().time(), 3 / duration, ZoomWriter{mCamera, &transform(), toSize, toPosition},
                       [this] { disableM = false; });
}

void CameraIn::cZoom() { startRoutine(zoom()); }

void CameraIn::mZoom() { startRoutine(zoom()); }

void CameraIn::methods(engine::MethodVisitor& v) {
    v.method("zoom", [this] { startRoutine(zoom()); });
    v.method("cZoom", [this] { cZoom(); });
}

void CameraIn::fields(engine::FieldVisitor& v) {
    v.field("isZoomed", isZoomed);
    v.field("mCamera", mCamera);
    v.field("normalSize", normalSize);
    v.field("zoomedSize", zoomedSize);
    v.field("duration", duration, engine::Range::aboveZero());
    v.field("startPos", startPos);
    v.field("endPos", endPos);
    v.field("disableM", disableM);
}

} // namespace game
