// Colliders shaped by the art of their part, on small scenes built in code with pictures whose
// opaque pixels a stand-in rasteriser draws: a press counts on the opaque pixels only, follows
// the part as it moves, turns and mirrors, goes to the picture drawn on top, and without a
// rasteriser each picture stands for its box.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/render/ArtMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

// Pictures by file name, each a rule saying which pixels are opaque at (u, v), fractions of its
// width from the left and of its height from the top.
struct StandInArt : ArtRasteriser {
    std::map<std::string, std::function<bool(float, float)>> drawings{
        {"full", [](float, float) { return true; }},
        {"ring", [](float u, float v) { return u < 0.25f || u > 0.75f || v < 0.25f || v > 0.75f; }},
        {"left", [](float u, float) { return u < 0.5f; }},
    };
    int asked = 0;
    std::shared_ptr<const AlphaMask> alphaMask(const std::string& file, int width, int height) override {
        ++asked;
        auto it = drawings.find(file);
        if (it == drawings.end()) return nullptr;
        auto m = std::make_shared<AlphaMask>();
        m->width = width, m->height = height;
        m->alpha.resize(static_cast<std::size_t>(width * height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                m->alpha[static_cast<std::size_t>(y * width + x)] =
                    it->second((static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                               (static_cast<float>(y) + 0.5f) / static_cast<float>(height))
                        ? 255
                        : 0;
        m->findBounds();
        return m;
    }
};

struct ArtColliders : ::testing::Test {
    testing_support::TestEngine t;
    StandInArt art;
    Scene* s = nullptr;
    Camera* cam = nullptr;

    void SetUp() override {
        t.engine.services().art = &art;
        s = &t.engine.newEmptyScene("parts");
        GameObject& c = s->createObject("Main Camera");
        c.setTag("MainCamera");
        c.transform().setPosition({0, 0, -10});
        cam = &c.addComponent<Camera>();
        cam->orthographicSize = 5;
        t.engine.setScreenSize(1000, 500); // 100 pixels a world unit, the origin at the centre
    }
    // A part drawn with `file` over a box of 4 x 2 units at `at`.
    GameObject& picture(const char* name, const char* file, Vector2 at, int order = 0, GameObject* parent = nullptr) {
        GameObject& o = s->createObject(name, parent);
        o.transform().setLocalPosition({at.x, at.y, 0});
        auto& r = o.addComponent<SpriteRenderer>();
        r.art = file;
        r.size = {4, 2};
        r.sortingOrder = order;
        return o;
    }
    template <class C>
    C& shapedByArt(GameObject& o) {
        C& c = o.addComponent<C>();
        c.shape = Collider::Shape::Art;
        return c;
    }
    // The name of the object whose collider a press at the world point reaches, by each query.
    std::string rayHit(Vector2 world) {
        RaycastHit hit;
        Vector3 px = cam->worldToScreenPoint({world.x, world.y, 0});
        return Physics::raycast(t.engine, cam->screenPointToRay({px.x, px.y}), hit) ? hit.gameObject().name() : "";
    }
    std::string pointHit(Vector2 world) {
        BoxCollider2D* c = Physics2D::overlapPoint(t.engine, world);
        return c ? c->gameObject().name() : "";
    }
    std::string planeHit(Vector2 world) {
        Vector3 px = cam->worldToScreenPoint({world.x, world.y, 0});
        RaycastHit2D hit = Physics2D::getRayIntersection(t.engine, cam->screenPointToRay({px.x, px.y}));
        return hit ? hit.collider->gameObject().name() : "";
    }
};

TEST_F(ArtColliders, APressCountsOnTheOpaquePixelsOfThePictureAloneByEveryQuery) {
    shapedByArt<BoxCollider>(picture("ring3d", "ring", {-5, 0}));
    shapedByArt<BoxCollider2D>(picture("ring2d", "ring", {5, 0}));
    const struct {
        Vector2 offset; // from the ring's centre
        bool hit;
    } cases[] = {{{-1.8f, 0}, true}, {{1.8f, 0.2f}, true},  {{0, 0.9f}, true},  {{0.3f, -0.8f}, true},
                 {{0, 0}, false},    {{0.9f, 0.4f}, false}, {{2.2f, 0}, false}, {{0, 1.1f}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset.x) + " " + std::to_string(c.offset.y));
        EXPECT_EQ(rayHit({-5 + c.offset.x, c.offset.y}), c.hit ? "ring3d" : "");
        EXPECT_EQ(pointHit({5 + c.offset.x, c.offset.y}), c.hit ? "ring2d" : "");
        EXPECT_EQ(planeHit({5 + c.offset.x, c.offset.y}), c.hit ? "ring2d" : "");
    }
    EXPECT_EQ(art.asked, 2) << "each picture is rasterised once, not at every press";
}

TEST_F(ArtColliders, TheShapeFollowsThePartAsItMovesTurnsAndMirrors) {
    GameObject& part = picture("half", "left", {0, 0});
    shapedByArt<BoxCollider2D>(part);
    const struct {
        const char* pose;
        Vector3 at;
        float turn;
        Vector3 scale;
        Vector2 drawn, clear; // a point on the drawn half and one on the clear half
    } cases[] = {
        {"at rest", {0, 0, 0}, 0, {1, 1, 1}, {-1, 0}, {1, 0}},           {"moved", {3, 1, 0}, 0, {1, 1, 1}, {2, 1}, {4, 1}},
        {"turned a quarter", {0, 0, 0}, 90, {1, 1, 1}, {0, -1}, {0, 1}}, {"mirrored", {0, 0, 0}, 0, {-1, 1, 1}, {1, 0}, {-1, 0}},
        {"stretched", {0, 0, 0}, 0, {2, 1, 1}, {-3, 0}, {1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pose);
        part.transform().setLocalPosition(c.at);
        part.transform().setLocalRotation(Quaternion::aboutZ(c.turn));
        part.transform().setLocalScale(c.scale);
        EXPECT_EQ(pointHit(c.drawn), "half");
        EXPECT_EQ(pointHit(c.clear), "");
    }
}

TEST_F(ArtColliders, WhereTwoPicturesOverlapTheOneDrawnOnTopTakesThePress) {
    GameObject& under = picture("under", "full", {0, 0}, 1);
    GameObject& over = picture("over", "full", {1, 0}, 2);
    shapedByArt<BoxCollider2D>(under);
    shapedByArt<BoxCollider>(over);
    // The part drawn over takes the press, whatever kind of collider it has: a 2D query finds
    // nothing where a 3D part is on top.
    EXPECT_EQ(rayHit({0.5f, 0}), "over");
    EXPECT_EQ(pointHit({0.5f, 0}), "");
    EXPECT_EQ(pointHit({-1.5f, 0}), "under");
    // By the sorting order, then the nearer, then the later in the scene, as the draw list draws.
    over.getComponent<Renderer>()->sortingOrder = 0;
    EXPECT_EQ(pointHit({0.5f, 0}), "under");
    over.getComponent<Renderer>()->sortingOrder = 1;
    EXPECT_EQ(rayHit({0.5f, 0}), "over") << "equal keys: the later object is drawn over";
    under.transform().setLocalPosition({0, 0, -1});
    EXPECT_EQ(pointHit({0.5f, 0}), "under") << "the nearer is drawn over";
    // A picture of no part drawn over the others hides them; one drawn under does not.
    picture("cover", "full", {0.5f, 0}, 5);
    EXPECT_EQ(pointHit({0.5f, 0}), "");
    EXPECT_EQ(rayHit({0.5f, 0}), "");
    s->findByName("cover")->getComponent<Renderer>()->sortingOrder = -1;
    EXPECT_EQ(pointHit({0.5f, 0}), "under");
    // A hidden picture hides nothing and answers for nothing.
    under.getComponent<Renderer>()->setEnabled(false);
    EXPECT_EQ(rayHit({0.5f, 0}), "over");
    EXPECT_EQ(pointHit({-1.5f, 0}), "");
}

TEST_F(ArtColliders, ACollidersPictureIsItsArtObjectsOrItsChildrensNearestFirst) {
    // A latch with no picture answers for the stock it folds; the stock's own child, the grenade
    // in it, answers for the collider nearer to it.
    GameObject& stock = picture("stock", "full", {0, 0});
    GameObject& latch = s->createObject("latch");
    shapedByArt<BoxCollider>(latch).artObject = &stock;
    GameObject& body = s->createObject("body");
    picture("plate", "left", {4, 0}, 0, &body);
    shapedByArt<BoxCollider2D>(body);
    GameObject& round = picture("round", "full", {0, 0}, 1, &stock);
    round.getComponent<Renderer>()->size = {1, 1};
    shapedByArt<BoxCollider>(round);
    EXPECT_EQ(rayHit({-1.5f, 0}), "latch");
    EXPECT_EQ(rayHit({0, 0}), "round");
    EXPECT_EQ(pointHit({3, 0}), "body");
    EXPECT_EQ(pointHit({5, 0}), "");
    // Where a finger aimed at the part goes: on its picture, clear of the parts over it.
    Vector3 aim;
    ASSERT_TRUE(Physics2D::pressPoint(t.engine, stock, aim));
    EXPECT_EQ(rayHit({aim.x, aim.y}), "latch");
    ASSERT_TRUE(Physics2D::pressPoint(t.engine, body, aim));
    EXPECT_LT(aim.x, 4);
}

TEST_F(ArtColliders, WithoutARasteriserEachPictureStandsForItsBoxAndHidesNoOtherPart) {
    t.engine.services().art = nullptr;
    GameObject& ring = picture("ring", "ring", {0, 0}, 1);
    shapedByArt<BoxCollider2D>(ring);
    picture("cover", "full", {0, 0}, 5);
    shapedByArt<BoxCollider2D>(picture("over", "full", {3, 0}, 2));
    EXPECT_EQ(pointHit({0, 0}), "ring") << "the hole is not known, nor the cover's pixels";
    EXPECT_EQ(pointHit({1.5f, 0}), "over") << "the box drawn over still takes the press";
    EXPECT_EQ(pointHit({-2.2f, 0}), "");
    Vector3 centre = ring.getComponent<BoxCollider2D>()->worldCenter();
    EXPECT_FLOAT_EQ(centre.x, 0);
    EXPECT_FLOAT_EQ(centre.y, 0);
}

} // namespace
