// A camera rendering into an off-screen target of its own size, as the screen recorder has it:
// the aspect and the pixel conversions follow the target until it is cleared, and the draw list
// built through it fits the world and the canvas to the target.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Text.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

struct CameraTarget : ::testing::Test {
    testing_support::TestEngine t;
    Camera* cam = nullptr;
    void SetUp() override {
        t.engine.setScreenSize(1280, 720);
        Scene& s = t.engine.newEmptyScene("view");
        GameObject& c = s.createObject("Main Camera");
        c.setTag("MainCamera");
        c.transform().setPosition({0, 0, -10});
        cam = &c.addComponent<Camera>();
        cam->orthographicSize = 5;
        GameObject& box = s.createObject("box");
        box.transform().setPosition({2, 1, 0});
        box.addComponent<SpriteRenderer>().size = {1, 1};
        GameObject& canvas = s.createObject("Canvas");
        canvas.addComponent<Canvas>();
        GameObject& label = s.createObject("label", &canvas);
        label.transform().setPosition({640, 360, 0});
        label.addComponent<Text>().setText("centre");
    }
};

TEST_F(CameraTarget, ConversionsFollowTheTargetUntilItIsCleared) {
    EXPECT_FLOAT_EQ(cam->aspect(), 16.0f / 9.0f);
    cam->setTargetSize(400, 300);
    EXPECT_EQ(cam->viewWidth(), 400);
    EXPECT_FLOAT_EQ(cam->aspect(), 4.0f / 3.0f);
    // 5 units up is the top row; the world point (2, 1) sits 40 px a unit from the centre.
    Vector3 p = cam->worldToScreenPoint({2, 1, 0});
    EXPECT_FLOAT_EQ(p.x, 200 + 2 * 30);
    EXPECT_FLOAT_EQ(p.y, 150 + 1 * 30);
    Vector3 back = cam->screenToWorldPoint({p.x, p.y, 10});
    EXPECT_NEAR(back.x, 2, 1e-5);
    EXPECT_NEAR(back.y, 1, 1e-5);
    cam->clearTarget();
    EXPECT_EQ(cam->viewWidth(), 1280);
    EXPECT_FLOAT_EQ(cam->worldToScreenPoint({2, 1, 0}).x, 640 + 2 * 72);
    EXPECT_THROW(cam->setTargetSize(0, 300), std::invalid_argument);
}

TEST_F(CameraTarget, TheDrawListThroughATargetedCameraFitsTheWorldAndTheCanvasToTheTarget) {
    cam->setTargetSize(400, 300);
    DrawList list;
    buildDrawList(t.engine, list, cam, 400, 300);
    cam->clearTarget();
    ASSERT_EQ(list.items.size(), 2u);
    const DrawItem& box = list.items[0];
    EXPECT_FLOAT_EQ(box.x, 260);
    EXPECT_FLOAT_EQ(box.y, 180);
    EXPECT_FLOAT_EQ(box.width, 30);
    const DrawItem& label = list.items[1];
    EXPECT_EQ(label.text, "centre");
    EXPECT_FLOAT_EQ(label.x, 200);
    EXPECT_FLOAT_EQ(label.y, 150);
    // The screen's own list is untouched by it.
    DrawList screen = buildDrawList(t.engine);
    EXPECT_FLOAT_EQ(screen.items[0].x, 640 + 2 * 72);
}

} // namespace
