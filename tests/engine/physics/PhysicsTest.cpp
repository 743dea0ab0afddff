/*
 * Casts rays from an orthographic camera into a small scene and checks which collider they meet,
 * in three dimensions and in two. The fixture puts the camera at z = -10 and fixes the screen at
 * 1000 x 500 pixels, so pixel (500, 250) is the middle of the view and 50 pixels make one world
 * unit. Tests place colliders, turn a pixel into a ray and compare the name or object that was
 * hit.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

struct RayCasts : ::testing::Test {
    testing_support::TestEngine t;
    Scene* s = nullptr;
    Camera* cam = nullptr;

    void SetUp() override {
        s = &t.engine.newEmptyScene("physics");
        GameObject& c = s->createObject("Main Camera");
        c.setTag("MainCamera");
        c.transform().setPosition({0, 0, -10});
        cam = &c.addComponent<Camera>();
        cam->orthographicSize = 5;
        t.engine.setScreenSize(1000, 500); // 20 x 10 world units in view
    }
    BoxCollider& box(const char* name, Vector3 at) {
        GameObject& o = s->createObject(name);
        o.transform().setPosition(at);
        return o.addComponent<BoxCollider>();
    }
    // An empty string stands for a miss, so objects in these tests need names that are not empty.
    const char* hitName(Vector2 pixel, float maxDistance = 1000) {
        RaycastHit hit;
        if (!Physics::raycast(t.engine, cam->screenPointToRay(pixel), hit, maxDistance)) return "";
        return hit.gameObject().name().c_str();
    }
};

TEST_F(RayCasts, TheNearestOfTwoBoxesIsHit) {
    box("far", {0, 0, 5});
    box("near", {0, 0, 1});
    EXPECT_STREQ(hitName({500, 250}), "near");
}

TEST_F(RayCasts, HitsStopAtTheMaximumDistance) {
    box("box", {0, 0, 5}); // front face at z = 4.5, 14.5 from the camera plane
    EXPECT_STREQ(hitName({500, 250}, 14.4f), "");
    EXPECT_STREQ(hitName({500, 250}, 14.6f), "box");
}

TEST_F(RayCasts, InactiveObjectsAndDisabledCollidersAreNotHit) {
    // The boxes at z = 1 and z = 3 lie in front of the third on the same ray. Only when both are
    // skipped, one for its collider and one for its object, can "c" be the hit.
    BoxCollider& a = box("a", {0, 0, 1});
    box("b", {0, 0, 3});
    box("c", {0, 0, 5});
    a.setEnabled(false);
    s->findByName("b")->setActive(false);
    EXPECT_STREQ(hitName({500, 250}), "c");
}

TEST_F(RayCasts, ScreenPointsMapThroughTheOrthographicCamera) {
    box("right", {7, -3, 0}); // pixel x = (7/10 + 1)/2*1000 = 850, y = (-3/5+1)/2*500 = 100
    EXPECT_STREQ(hitName({850, 100}), "right");
    EXPECT_STREQ(hitName({500, 250}), "");
    Vector3 w = cam->screenToWorldPoint({850, 100, 0});
    EXPECT_NEAR(w.x, 7, 1e-4);
    EXPECT_NEAR(w.y, -3, 1e-4);
}

TEST_F(RayCasts, ARotatedScaledBoxIsHitWhereItReallyIs) {
    BoxCollider& b = box("bar", {0, 0, 0});
    b.size = {4, 0.5f, 1};
    b.transform().setLocalRotation(Quaternion::aboutZ(90)); // now tall and thin
    // The scale works along the box's own x axis, which the rotation has turned upright: 4 * 2 = 8
    // tall, while the width stays 0.5.
    b.transform().setLocalScale({2, 1, 1}); // 8 tall
    EXPECT_STREQ(hitName(Vector2{500, 250 + 3.5f * 25}), "bar"); // y = 3.5 world
    EXPECT_STREQ(hitName({500 + 1.0f * 50, 250}), ""); // x = 1: outside the 0.5-wide bar
}

TEST_F(RayCasts, TwoDimensionalPointTestsAndRayIntersections) {
    GameObject& back = s->createObject("back");
    back.transform().setPosition({1, 1, 2});
    back.addComponent<BoxCollider2D>().size = {2, 2};
    GameObject& front = s->createObject("front");
    front.transform().setPosition({1, 1, -1});
    auto& fc = front.addComponent<BoxCollider2D>();
    fc.size = {1, 1};

    // The back box covers 0 to 2 on both axes and the front one 0.5 to 1.5, so this point lies in
    // the back box alone.
    EXPECT_EQ(&Physics2D::overlapPoint(t.engine, {1.9f, 1.9f})->gameObject(), &back);
    EXPECT_EQ(Physics2D::overlapPoint(t.engine, {3, 3}), nullptr);
    Ray ray = cam->screenPointToRay({550, 275}); // world (1, 1)
    auto hits = Physics2D::getRayIntersectionAll(t.engine, ray);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(&hits[0].transform().gameObject(), &front); // topmost first
    fc.setEnabled(false);
    EXPECT_EQ(&Physics2D::getRayIntersection(t.engine, ray).transform().gameObject(), &back);
}

} // namespace
