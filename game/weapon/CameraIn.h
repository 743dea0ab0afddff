// The scope zoom, on the orthographic main camera: each transition moves the camera between its
// normal and its zoomed set-up, easing out, and a start during a transition is ignored.
#pragma once
#include <string_view>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"

namespace game {

class CameraIn : public engine::ComponentType<CameraIn, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "CameraIn";

    // --- in declaration order
    bool isZoomed = false; // zoomed in, or on the way there
    engine::Ref<engine::Camera> mCamera;
    float normalSize = 0; // orthographic size of the normal view
    float zoomedSize = 0; // editor: orthographic size of the zoomed view
    float duration = 0; // editor: a transition takes duration / 3 seconds
    engine::Vector3 startPos; // camera position of the normal view, world
    engine::Vector3 endPos; // editor: camera position of the zoomed view, world
    bool disableM = false; // a transition runs

    // One transition, toggling between the views; the HUD's zoom button starts it.
    engine::Routine zoom();
    void cZoom();

    void awake() override;
    void methods(engine::MethodVisitor& v) override;
    void fields(engine::FieldVisitor& v) override;

private:
    void mZoom();
};

} // namespace game
