// A camera rendering into an off-screen target of its own size, as the screen recorder has it:
// the aspect and the pixel conversions follow the target until it is cleared, and the draw list
// built through it fits the world and the canvas to the target.
#include <gtest/gtest.h>

#include <string>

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

// A camera with a fit aspect of 16:9 keeps the width of its 16:9 view on squarer screens (the
// view grows taller) and sees more to the sides, at the same height, on wider ones; without one
// the height is fixed and a squarer screen cuts the sides.
TEST_F(CameraTarget, AFitAspectKeepsTheWideViewsWidthOnSquarerScreens) {
    struct Case {
        int w, h;
        float fitAspect;
        float halfHeight;
    };
    const Case cases[] = {
        {1280, 720, 16.0f / 9, 5},
        {2400, 1080, 16.0f / 9, 5},
        {1024, 768, 16.0f / 9, 5 * (16.0f / 9) / (4.0f / 3)},
        {1280, 800, 16.0f / 9, 5 * (16.0f / 9) / 1.6f},
        {1024, 768, 0, 5},
        {2560, 1080, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " fit " + std::to_string(c.fitAspect));
        t.engine.setScreenSize(c.w, c.h);
        cam->fitAspect = c.fitAspect;
        EXPECT_NEAR(cam->viewHalfHeight(), c.halfHeight, 1e-4);
        // The top-right pixel is half a view up and half a view (at the screen's aspect) across.
        Vector3 corner = cam->screenToWorldPoint({static_cast<float>(c.w), static_cast<float>(c.h), 10});
        EXPECT_NEAR(corner.y, c.halfHeight, 1e-4);
        EXPECT_NEAR(corner.x, c.halfHeight * static_cast<float>(c.w) / static_cast<float>(c.h), 1e-4);
        // A sprite one unit across is drawn at the pixels per unit of that view.
        DrawList list = buildDrawList(t.engine);
        ASSERT_FALSE(list.items.empty());
        EXPECT_NEAR(list.items[0].width, static_cast<float>(c.h) / (2 * c.halfHeight), 1e-3);
        EXPECT_NEAR(cam->worldToScreenPoint({2, 1, 0}).x, static_cast<float>(c.w) / 2 + 2 * list.items[0].width, 1e-2);
    }
}

} // namespace
