/*
 * Drives the widgets through a whole engine: input is queued on a fixture's screen, frames are
 * run, and the tests check which widget reacted and what the game's own code still saw of the
 * press. Queued input takes effect when a frame runs, so a press and its release are given
 * separate frames. Other tests build the draw list from the same scene and check the place, size
 * and colour of its items. Positions are in the canvas's 1280 x 720 reference pixels, counted from
 * its bottom-left corner, and are scaled and shifted to fit the screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Anchor.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/PointerTrigger.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

// Counts presses whose ray from the main camera lands on its own 3D or 2D collider, the way a
// gun part reads a touch.
struct HitCounter : ComponentType<HitCounter, Behaviour> {
    static constexpr std::string_view kTypeName = "HitCounter";
    int hits = 0;
    bool sawHeld = false;
    void update() override {
        Engine& e = Engine::current();
        Input& in = e.input();
        // Once set, this stays set, and it is read before the early return so that frames after
        // the first one of a press count too.
        if (in.getMouseButton(0)) sawHeld = true;
        if (!in.getMouseButtonDown(0)) return;
        Camera* cam = e.mainCamera();
        Vector3 p = in.mousePosition();
        Ray ray = cam->screenPointToRay({p.x, p.y});
        RaycastHit hit;
        // The nearest hit has to be this very object, so a part behind another collider counts
        // nothing. The 3D and 2D colliders are queried separately; a part made by the fixture has
        // one kind, so a press adds one hit at most.
        if (Physics::raycast(e, ray, hit) && &hit.gameObject() == &gameObject()) ++hits;
        if (RaycastHit2D hit2 = Physics2D::getRayIntersection(e, ray); hit2 && &hit2.transform() == &transform()) ++hits;
    }
};

// A 1280 x 720 screen, a camera of 72 px per world unit looking at the origin (the screen's
// centre, 640 360) and a canvas of the same size, so reference pixels are screen pixels.
struct Screen : ::testing::Test {
    testing_support::TestEngine t;
    // Both pointers are borrowed from the engine's scene and are replaced when SetUp runs again.
    Scene* s = nullptr;
    GameObject* canvas = nullptr;

    void SetUp() override {
        t.engine.setScreenSize(1280, 720);
        s = &t.engine.newEmptyScene("ui");
        GameObject& cam = s->createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        // The size is half the view's height in world units: 720 px over 10 units makes the 72 px
        // per unit that the collider positions rely on.
        cam.addComponent<Camera>().orthographicSize = 5;
        canvas = &s->createObject("Canvas");
        canvas->addComponent<Canvas>();
    }
    GameObject& under(GameObject& parent, const char* name, Vector3 at) {
        GameObject& o = s->createObject(name, &parent);
        // The position is relative to the parent, so a child of an object at 640, 360 placed at
        // 150, 100 ends up at 790, 460.
        o.transform().setLocalPosition(at);
        return o;
    }
    // A button with a 100 x 40 face at a screen pixel; counts its clicks.
    Button& button(GameObject& parent, const char* name, Vector3 at, int& clicks) {
        GameObject& o = under(parent, name, at);
        // The face is also the area that takes presses: centred on 640, 360 it reaches from 590 to
        // 690 across and from 340 to 380 up.
        o.addComponent<SpriteRenderer>().size = {100, 40};
        Button& b = o.addComponent<Button>();
        // The counter is held by reference, so it has to outlive any click the button can still
        // get.
        b.onClick.push_back([&clicks] { ++clicks; });
        return b;
    }
    HitCounter& collider(bool flat, Vector3 at) {
        GameObject& o = s->createObject(flat ? "flat part" : "part");
        o.transform().setPosition(at);
        // A part gets one kind of collider, a world unit (72 px) wide, so that a test can tell
        // which of the two ray queries found it.
        if (flat) o.addComponent<BoxCollider2D>().size = {1, 1};
        else o.addComponent<BoxCollider>().size = {1, 1, 1};
        return o.addComponent<HitCounter>();
    }
    void pointerAt(Vector2 p) { t.engine.input().queuePointerPosition(p); }
    void press(Vector2 p) {
        // The position is queued ahead of the button, so the press lands at p and not where the
        // pointer was before.
        pointerAt(p);
        t.engine.input().queuePointerButton(0, true);
        t.frames(1);
    }
    void release() {
        // The release happens wherever the pointer is by then; a move queued just before it is
        // handled in the same frame.
        t.engine.input().queuePointerButton(0, false);
        t.frames(1);
    }
    void tap(Vector2 p) {
        press(p);
        release();
    }
};

struct DispatchCase {
    const char* what;
    bool flat; // a 2D collider under the button rather than a 3D one
    // Runs after the button is built and before the tap, to lock, hide or switch off something in
    // its way.
    std::function<void(Button&, Screen&)> change;
    Vector2 at;
    // Exactly one of the two is 1 in each row: a press goes to the button or to the part, not to
    // both and not to neither.
    int clicks, hits;
};

TEST_F(Screen, APressGoesToTheTopmostWidgetThatTakesItAndOtherwiseToTheHitTestsBelow) {
    auto none = [](Button&, Screen&) {};
    // The part covers 324 to 396 up the screen and the button's face 340 to 380, so a tap at y 395
    // misses the button and still lands on the part. At 360 it is over both, and the button's
    // state decides who gets it.
    const DispatchCase cases[] = {
        {"over a button above a 3D collider", false, none, {640, 360}, 1, 0},
        {"over a button above a 2D collider", true, none, {640, 360}, 1, 0},
        {"outside every widget, on the collider", false, none, {640, 395}, 0, 1},
        {"outside every widget, on the 2D collider", true, none, {640, 395}, 0, 1},
        {"over a button that is not interactable", false, [](Button& b, Screen&) { b.interactable = false; }, {640, 360}, 0, 1},
        {"over a disabled button", true, [](Button& b, Screen&) { b.setEnabled(false); }, {640, 360}, 0, 1},
        {"over a button of a locked group",
         false,
         [](Button&, Screen& f) { f.canvas->addComponent<CanvasGroup>().interactable = false; },
         {640, 360},
         0,
         1},
        {"over a button of a group that lets presses through",
         false,
         [](Button&, Screen& f) { f.canvas->addComponent<CanvasGroup>().blocksRaycasts = false; },
         {640, 360},
         0,
         1},
        {"over a button whose face is hidden",
         true,
         [](Button& b, Screen&) { b.gameObject().getComponent<Renderer>()->setEnabled(false); },
         {640, 360},
         0,
         1},
        {"over an inactive button", false, [](Button& b, Screen&) { b.gameObject().setActive(false); }, {640, 360}, 0, 1},
    };
    for (const DispatchCase& c : cases) {
        // Run again for each case, on top of gtest's own call, so that no button, group or part of
        // an earlier row is left in s and canvas.
        SetUp();
        int clicks = 0;
        HitCounter& part = collider(c.flat, {0, 0, 0}); // 72 x 72 px around the centre
        Button& b = button(*canvas, "button", {640, 360, 0}, clicks);
        c.change(b, *this);
        tap(c.at);
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_EQ(part.hits, c.hits) << c.what;
    }
}

TEST_F(Screen, AWidgetHoldsItsPressUntilReleaseAndTheGameNeverSeesIt) {
    HitCounter& part = collider(false, {0, 0, 0});
    GameObject& fire = under(*canvas, "fire", {640, 360, 0});
    // The face reaches from 590 to 690 across and from 310 to 410 up, so it hides the whole 72 px
    // part beneath it.
    fire.addComponent<SpriteRenderer>().size = {100, 100};
    auto& trigger = fire.addComponent<PointerTrigger>();
    std::vector<std::string> log;
    trigger.onPointerDown.push_back([&] { log.push_back("down"); });
    trigger.onPointerUp.push_back([&] { log.push_back("up"); });
    press({640, 360});
    pointerAt({100, 100}); // slides off the trigger: it keeps the press
    // Frames run while the pointer is away: the trigger must not report "up" yet, and the game
    // must not start to see the button as held.
    t.frames(2);
    EXPECT_EQ(log, std::vector<std::string>{"down"});
    release();
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
    EXPECT_FALSE(part.sawHeld);
    // The next press, on the part, is the game's again.
    tap({640, 360 + 200});
    tap({640 + 20, 360 + 20});
    // The tap at 660, 380 lands on the trigger and adds a down and an up to the first two entries;
    // the one at y 560 misses both the trigger and the part.
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(part.hits, 0) << "the trigger covers the part";
    // An inactive trigger no longer takes presses, so the same spot now reaches the part.
    fire.setActive(false);
    tap({640, 360});
    EXPECT_EQ(part.hits, 1);
}

TEST_F(Screen, AButtonClicksOnlyWhenThePressIsReleasedOverIt) {
    int clicks = 0;
    button(*canvas, "button", {640, 360, 0}, clicks);
    press({640, 360});
    // The pointer leaves the button before the release, which cancels the click. The later tap at
    // 680, 370 is off centre but still on the face.
    pointerAt({300, 300});
    release();
    EXPECT_EQ(clicks, 0);
    tap({680, 370});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Screen, TheWidgetDrawnOnTopTakesThePress) {
    int first = 0, second = 0, other = 0;
    button(*canvas, "first", {640, 360, 0}, first);
    button(*canvas, "second", {660, 360, 0}, second); // later in the tree: drawn over the first
    // The first face spans 590 to 690 and the second 610 to 710, so 650 is on both and the order
    // of drawing decides.
    tap({650, 360});
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    GameObject& overlay = s->createObject("Overlay");
    overlay.addComponent<Canvas>();
    button(overlay, "over", {640, 360, 0}, other); // a later canvas over the first one
    tap({650, 360});
    EXPECT_EQ(second, 1);
    EXPECT_EQ(other, 1);
}

TEST_F(Screen, TouchesReachTheWidgetsUnderThemEachFingerItsOwn) {
    // Five units to the left are 360 px, well clear of the button's face.
    HitCounter& part = collider(false, {-5, 0, 0}); // far left: 280 360
    int clicks = 0;
    button(*canvas, "button", {640, 360, 0}, clicks);
    Input& in = t.engine.input();
    in.queueTouchBegin(1, {640, 360}); // the first finger drives the pointer
    t.frames(1);
    EXPECT_FALSE(part.sawHeld);
    // touchCount leaves out fingers that a widget has claimed, while allTouches counts them as
    // well.
    EXPECT_EQ(in.touchCount(), 0) << "the button took the finger";
    in.queueTouchEnd(1);
    t.frames(1);
    EXPECT_EQ(clicks, 1);
    // With finger 1 gone, finger 2 is the first one down and drives the pointer in turn, which is
    // how the part gets its hit through the mouse calls.
    in.queueTouchBegin(2, {280, 360}); // on the part
    in.queueTouchBegin(3, {650, 350}); // a second finger on the button
    t.frames(1);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].fingerId, 2);
    EXPECT_EQ(in.allTouches().size(), 2u);
    // Finger 3 clicks the button on its own release, while finger 2 is still down on the part.
    in.queueTouchEnd(3);
    t.frames(1);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(part.hits, 1);
    t.frames(1);
    EXPECT_EQ(in.touchCount(), 1) << "the ended finger's claim is gone with it";
}

TEST_F(Screen, ASliderDraggedByThePointerFollowsItClampedToItsRangeInWholeNumbers) {
    GameObject& o = under(*canvas, "slider", {640, 360, 0}); // the track runs from 520 to 760
    Slider& slider = o.addComponent<Slider>();
    slider.minValue = 1;
    slider.maxValue = 4;
    std::vector<float> seen;
    slider.onValueChanged.push_back([&](float v) { seen.push_back(v); });
    // The value follows the place along the track: 640 is halfway from 520 to 760, so 1 + 3 * 0.5
    // = 2.5.
    press({640, 360});
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);
    pointerAt({1200, 300}); // far past the end and off the track: still the slider's
    t.frames(1);
    EXPECT_FLOAT_EQ(slider.value(), 4);
    pointerAt({0, 360});
    t.frames(1);
    EXPECT_FLOAT_EQ(slider.value(), 1);
    release();
    slider.wholeNumbers = true;
    // 0.6 of the track is 1 + 3 * 0.6 = 2.8, which rounds to 3; 0.4 of it is 2.2, which rounds to
    // 2.
    press({520 + 240 * 0.6f, 365}); // 2.8
    EXPECT_FLOAT_EQ(slider.value(), 3);
    pointerAt({520 + 240 * 0.4f, 365}); // 2.2
    t.frames(1);
    release();
    EXPECT_FLOAT_EQ(slider.value(), 2);
    // One entry for each change of value: neither the releases nor switching to whole numbers may
    // add another.
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 4, 1, 3, 2}));
    slider.interactable = false;
    // The track's far end, where an unlocked slider would jump to 4.
    tap({760, 360});
    EXPECT_FLOAT_EQ(slider.value(), 2) << "a locked slider takes nothing";
}

TEST_F(Screen, ATapSwitchesAToggleAndNotifiesOnceAndALockedToggleTakesNothing) {
    GameObject& o = under(*canvas, "toggle", {640, 360, 0});
    Toggle& toggle = o.addComponent<Toggle>();
    std::vector<bool> seen;
    toggle.onValueChanged.push_back([&](bool on) { seen.push_back(on); });
    // The box reaches 14 px each way from 640, 360, so 650, 350 is inside it and 660, 360 is not.
    tap({650, 350});
    tap({640, 360});
    tap({640 + 20, 360}); // outside its 28 px box
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    toggle.setIsOn(false); // no change: no notification
    // This one does change the value, from off to on, and still leaves the count of notifications
    // at 2.
    toggle.setIsOnWithoutNotify(true);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(toggle.isOn());
    toggle.interactable = false;
    tap({640, 360});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(Screen, ADestroyedWidgetLosesItsPressQuietly) {
    int clicks = 0;
    Button& b = button(*canvas, "button", {640, 360, 0}, clicks);
    press({640, 360});
    EXPECT_EQ(t.engine.pointers().heldPresses(), 1u);
    // The button goes while it holds the press, so the release that follows must find no holder:
    // no click is counted and no held press is left behind.
    t.engine.destroy(b.gameObject());
    t.frames(1);
    release();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(t.engine.pointers().heldPresses(), 0u);
}

struct SliderCase {
    float min, max;
    bool whole;
    float set, expected;
};

TEST_F(Screen, ASliderKeepsItsValueInItsRangeAndInWholeNumbersWhenAsked) {
    Slider& slider = under(*canvas, "slider", {0, 0, 0}).addComponent<Slider>();
    // Rounding and range work together: 9.6 rounds to 10 and is then held to 4. Ordered
    // comparisons with NaN are false, so a plain range check would let it through; the last row
    // expects a real value, 1, all the same.
    const SliderCase cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 7, 1},
        {0, 1, false, -3, 0},        {1, 4, true, 2.5f, 3}, // halves round away from zero
        {1, 4, true, 2.49f, 2},      {1, 4, true, 9.6f, 4},
        {4, 1, false, 0, 1}, // a reversed range still bounds it
        {-2, 2, true, -1.5f, -2},    {1, 4, false, std::numeric_limits<float>::quiet_NaN(), 1},
    };
    for (const SliderCase& c : cases) {
        // The range and the rounding are set ahead of the value, as the slider is shared by the
        // rows and setValue goes by the limits in force when it is called.
        slider.minValue = c.min;
        slider.maxValue = c.max;
        slider.wholeNumbers = c.whole;
        slider.setValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.expected) << c.set << " in [" << c.min << ", " << c.max << "]";
    }
}

TEST_F(Screen, ALockedButtonRunsNoListenerWhenClickedInCode) {
    int clicks = 0;
    Button& b = button(*canvas, "button", {640, 360, 0}, clicks);
    b.click();
    b.interactable = false;
    // click() checks the lock itself, so code that calls it directly can't get past a locked
    // button.
    b.click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Screen, CanvasGroupsFadeTheirTreeInTheDrawListAndNestedGroupsMultiply) {
    GameObject& panel = under(*canvas, "panel", {640, 360, 0});
    panel.addComponent<CanvasGroup>().alpha = 0.5f;
    auto& face = panel.addComponent<SpriteRenderer>();
    face.setColor("#204060");
    face.size = {200, 100};
    GameObject& inner = under(panel, "inner", {0, 0, 0});
    inner.addComponent<CanvasGroup>().alpha = 0.5f;
    // Switched on so that the toggle gives two items, its box and its mark.
    inner.addComponent<Toggle>().setIsOnWithoutNotify(true);
    Text& label = under(inner, "label", {0, 50, 0}).addComponent<Text>();
    label.setText("slow");
    label.setColor("#ffffff80");
    DrawList list = buildDrawList(t.engine);
    ASSERT_EQ(list.items.size(), 4u); // the face, the toggle's box and mark, the label
    // Half of 0xff rounds to 0x80. Under both groups a quarter is left: 0xff becomes 0x40, and the
    // label's own 0x80 becomes 0x20. The colour bytes stay as they were.
    EXPECT_EQ(list.items[0].rgba, 0x20406080u);
    EXPECT_EQ(list.items[1].rgba, 0xe8e8e840u);
    EXPECT_EQ(list.items[2].rgba, 0x3a7d4440u);
    EXPECT_EQ(list.items[3].rgba, 0xffffff20u);
    EXPECT_EQ(list.items[3].text, "slow");
    EXPECT_FLOAT_EQ(list.items[3].y, 410);
    // The alphas are multiplied, so an outer group at 0 brings everything below it to 0, whatever
    // the inner group says.
    panel.getComponent<CanvasGroup>()->alpha = 0;
    for (const DrawItem& d : buildDrawList(t.engine).items) EXPECT_EQ(d.rgba & 0xff, 0u) << d.text;
}

// A text with an outline is drawn eight times in the outline's colour, a rim's width (scaled, at
// least a pixel) around its place, under itself; a left-aligned text starts at its object; a
// transparent outline (the default) draws nothing more.
TEST_F(Screen, AnOutlinedTextHasItsRimUnderItAndALeftAlignedOneStartsAtItsObject) {
    struct Case {
        int width, height;
        const char* outline;
        Text::Alignment alignment;
        std::size_t items;
        float rim; // screen pixels
    };
    const Case cases[] = {{1280, 720, "#000000c0", Text::Alignment::Center, 9, 2},
                          {640, 360, "#000000c0", Text::Alignment::Left, 9, 1},
                          {2560, 1440, "#10203040", Text::Alignment::Center, 9, 4},
                          {1280, 720, "#00000000", Text::Alignment::Left, 1, 0}};
    Text& label = under(*canvas, "label", {300, 200, 0}).addComponent<Text>();
    label.setText("RELOAD");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " " + c.outline);
        t.engine.setScreenSize(c.width, c.height);
        label.setOutline(c.outline);
        label.alignment = c.alignment;
        // All the sizes have the canvas's 16:9 shape, so the width alone gives the scale and there
        // are no bands. The rim of 2 reference pixels comes to 2, 1 and 4 on the screen.
        const float scale = static_cast<float>(c.width) / 1280;
        DrawList list = buildDrawList(t.engine);
        ASSERT_EQ(list.items.size(), c.items);
        // Items are drawn in list order, so the text has to come last to lie over its rim.
        const DrawItem& text = list.items.back();
        EXPECT_EQ(text.rgba, 0xffffffffu);
        const bool left = c.alignment == Text::Alignment::Left;
        EXPECT_EQ(text.align, left ? DrawItem::Align::Left : DrawItem::Align::Center);
        // An item's x is its centre even when the text is left-aligned, so half the width is taken
        // off to get the start.
        EXPECT_FLOAT_EQ(text.x - (left ? text.width / 2 : 0), 300 * scale) << "the text's start or centre";
        float reach = 0;
        for (std::size_t i = 0; i + 1 < list.items.size(); ++i) {
            const DrawItem& rim = list.items[i];
            EXPECT_EQ(rim.text, "RELOAD");
            EXPECT_EQ(rim.rgba, label.outlineRgba());
            EXPECT_EQ(rim.align, text.align);
            // The larger of the two axis offsets counts, so a diagonal copy, moved by the rim's
            // width on both axes, reaches no further than a straight one.
            reach = std::max({reach, std::fabs(rim.x - text.x), std::fabs(rim.y - text.y)});
            EXPECT_FALSE(rim.x == text.x && rim.y == text.y) << "a copy under the text itself";
        }
        EXPECT_FLOAT_EQ(reach, c.rim);
    }
}

TEST_F(Screen, ACanvasScalesIntoTheScreenKeepingItsAspectAndPressesFollowIt) {
    // The width allows 640 / 1280 = 0.5 and the height 1, and the smaller wins. The canvas is then
    // 360 px high with a 180 px band above and below, so its top edge is at 540.
    t.engine.setScreenSize(640, 720); // half as wide: half scale, centred vertically
    int clicks = 0;
    button(*canvas, "button", {1280, 720, 0}, clicks); // the canvas's top-right corner
    DrawList list = buildDrawList(t.engine);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_FLOAT_EQ(list.items[0].x, 640);
    EXPECT_FLOAT_EQ(list.items[0].y, 360 + 180);
    EXPECT_FLOAT_EQ(list.items[0].width, 50);
    tap({620, 540});
    EXPECT_EQ(clicks, 1);
    // At half scale the button reaches 25 px from its centre: 620 is inside, while 610 would be
    // inside only at full size.
    tap({640 - 30, 540});
    EXPECT_EQ(clicks, 1);
}

} // namespace

TEST_F(Screen, AToggleAndASliderSizedForAFingerTakePressesOverTheirWholeSize) {
    Toggle& toggle = under(*canvas, "toggle", {300, 360, 0}).addComponent<Toggle>();
    toggle.size = 88;
    Slider& slider = under(*canvas, "slider", {800, 360, 0}).addComponent<Slider>();
    slider.minValue = 1;
    slider.maxValue = 4;
    slider.trackWidth = 300; // from 650 to 950
    slider.handleSize = 88;
    tap({300 + 40, 360 - 40}); // inside the big box's corner, far outside the default one
    // At a size of 88 the box reaches 44 px each way, so a tap 40 px off is inside and one 46 px
    // off is not. A second tap taken would have switched the toggle off again.
    EXPECT_TRUE(toggle.isOn());
    tap({300 + 46, 360});
    EXPECT_TRUE(toggle.isOn()) << "just outside the box";
    // Two thirds along the track is 1 + 3 * 2 / 3 = 3. The 40 px upwards is within the 44 that the
    // handle reaches.
    press({650 + 300 * 2 / 3.0f, 360 + 40}); // near the top of the handle's height
    release();
    EXPECT_FLOAT_EQ(slider.value(), 3);
    // Had this tap been taken, the middle of the track would have set 2.5.
    tap({800, 360 + 46});
    EXPECT_FLOAT_EQ(slider.value(), 3) << "above the handle's height";
    DrawList list = buildDrawList(t.engine);
    ASSERT_EQ(list.items.size(), 4u); // box and mark, track and handle
    EXPECT_FLOAT_EQ(list.items[0].width, 88);
    // The mark grows with the box and keeps its share of it, 16 parts in 28: about 50.3 px here.
    EXPECT_FLOAT_EQ(list.items[1].width, 88 * 16 / 28.0f);
    EXPECT_FLOAT_EQ(list.items[2].width, 300);
    EXPECT_FLOAT_EQ(list.items[3].width, 88);
    EXPECT_FLOAT_EQ(list.items[3].x, 650 + 200);
}

TEST_F(Screen, APanelTakesThePressesOnItsFaceSoTheGameBelowNeverSeesThemButItsControlsGetTheirs) {
    HitCounter& part = collider(false, {0, 0, 0}); // under the screen's centre
    GameObject& panel = under(*canvas, "panel", {640, 360, 0});
    panel.addComponent<SpriteRenderer>().size = {400, 300};
    panel.addComponent<Panel>();
    int clicks = 0;
    // Placed relative to the panel, so the button's centre is at 790, 460, inside the face that
    // ends at 840 and 510.
    button(panel, "close", {150, 100, 0}, clicks);
    tap({640, 360});
    EXPECT_EQ(part.hits, 0);
    EXPECT_FALSE(part.sawHeld);
    tap({790, 460});
    EXPECT_EQ(clicks, 1) << "the button on the panel is drawn over it and takes its press";
    panel.setActive(false);
    tap({640, 360});
    EXPECT_EQ(part.hits, 1) << "a closed panel takes nothing";
}

TEST_F(Screen, ALockedControlIsDrawnFadedAndAnUnlockedOneInFull) {
    int clicks = 0;
    Button& b = button(*canvas, "button", {200, 360, 0}, clicks);
    b.gameObject().getComponent<SpriteRenderer>()->setColor("#ffffff");
    under(b.gameObject(), "word", {0, 0, 0}).addComponent<Text>().setText("<"); // what the button carries fades with it
    Toggle& toggle = under(*canvas, "toggle", {400, 360, 0}).addComponent<Toggle>();
    Slider& slider = under(*canvas, "slider", {800, 360, 0}).addComponent<Slider>();
    auto alphas = [&] {
        std::vector<unsigned> out;
        for (const DrawItem& d : buildDrawList(t.engine).items) out.push_back(d.rgba & 0xff);
        return out;
    };
    // Five items: the button's face and its word, the toggle's box without a mark as it is off,
    // and the slider's track and handle.
    EXPECT_EQ(alphas(), (std::vector<unsigned>{255, 255, 255, 255, 255}));
    b.interactable = toggle.interactable = slider.interactable = false;
    const unsigned faded = static_cast<unsigned>(std::lround(255 * kLockedAlpha));
    const std::vector<unsigned> locked = alphas();
    ASSERT_EQ(locked.size(), 5u) << "a locked control is still drawn, only faded";
    // Off by one is allowed, as the renderer's rounding of the faded alpha may differ from lround.
    for (unsigned a : locked) EXPECT_NEAR(a, faded, 1u);
}

TEST_F(Screen, AnAnchoredPartOfTheCanvasKeepsItsDistanceFromTheScreensCornerWhereTheCanvasLeavesBands) {
    t.engine.setScreenSize(960, 720); // the 1280 x 720 canvas at 0.75, with 90 px bands above and below
    int low = 0, high = 0, loose = 0;
    GameObject& corner = under(*canvas, "corner", {0, 0, 0});
    // The point is a fraction of the screen, so 1, 0 is the bottom-right corner. The object itself
    // stays at the canvas's origin, which lets its children keep plain canvas positions.
    corner.addComponent<Anchor>().point = {1, 0};
    button(corner, "fire", {1180, 100, 0}, low);
    GameObject& top = under(*canvas, "top", {0, 0, 0});
    top.addComponent<Anchor>().point = {0, 1};
    GameObject& inner = under(top, "inner", {0, 0, 0});
    button(inner, "back", {100, 620, 0}, high); // the nearest anchor above holds
    button(*canvas, "middle", {640, 100, 0}, loose);
    DrawList list = buildDrawList(t.engine);
    ASSERT_EQ(list.items.size(), 3u);
    // The button is 100 reference pixels from the canvas's right edge (1280 - 1180), which makes
    // 75 px from the screen's edge at this scale.
    EXPECT_FLOAT_EQ(list.items[0].x, 960 - 100 * 0.75f);
    EXPECT_FLOAT_EQ(list.items[0].y, 100 * 0.75f) << "at the bottom of the screen, not of the canvas";
    EXPECT_FLOAT_EQ(list.items[1].x, 100 * 0.75f);
    EXPECT_FLOAT_EQ(list.items[1].y, 720 - 100 * 0.75f);
    EXPECT_FLOAT_EQ(list.items[2].y, 90 + 100 * 0.75f) << "without an anchor it stays on the canvas";
    tap({960 - 75, 75});
    tap({75, 720 - 75});
    tap({960 - 75, 90 + 75}); // where the anchored button would be without its anchor
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 1);
    EXPECT_EQ(loose, 0);
    auto* fire = t.engine.findByPath("Canvas/corner/fire")->getComponent<Button>();
    auto place = fire->placeOn(960, 720);
    // placeOn may give no place, so this is checked before the result is read.
    ASSERT_TRUE(place);
    EXPECT_FLOAT_EQ(place->y, 75);
    t.engine.setScreenSize(1280, 720); // a screen of the canvas's shape: anchors move nothing
    // With no bands and a scale of 1, the anchored button is back at its plain canvas height.
    EXPECT_FLOAT_EQ(buildDrawList(t.engine).items[0].y, 100);
}

// A phone's safe insets (a notch on the left, a home bar along the bottom) move the anchored
// controls in from the screen's edges by as much, where presses find them too; what carries no
// anchor stays where the canvas puts it, and bad insets count as none.
TEST_F(Screen, AnchoredControlsKeepInsideTheScreensSafeInsets) {
    t.engine.setScreenSize(2400, 1080); // the canvas at 1.5, 240 px bands left and right
    // The order is left, bottom, right, top, as the expected positions below show.
    t.engine.setSafeInsets({90, 40, -5, std::nanf("")});
    int low = 0, high = 0, loose = 0;
    GameObject& corner = under(*canvas, "corner", {0, 0, 0});
    corner.addComponent<Anchor>().point = {1, 0};
    button(corner, "fire", {1180, 100, 0}, low);
    GameObject& top = under(*canvas, "top", {0, 0, 0});
    top.addComponent<Anchor>().point = {0, 1};
    button(top, "back", {100, 620, 0}, high);
    button(*canvas, "middle", {640, 100, 0}, loose);
    DrawList list = buildDrawList(t.engine);
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_FLOAT_EQ(list.items[0].x, 2400 - 100 * 1.5f) << "the right inset was negative: none";
    EXPECT_FLOAT_EQ(list.items[0].y, 40 + 100 * 1.5f);
    EXPECT_FLOAT_EQ(list.items[1].x, 90 + 100 * 1.5f);
    EXPECT_FLOAT_EQ(list.items[1].y, 1080 - 100 * 1.5f) << "the top inset was not a number: none";
    // The button without an anchor counts from the canvas's left edge, past the 240 px band: 240 +
    // 960 = 1200, with no inset added.
    EXPECT_FLOAT_EQ(list.items[2].x, 240 + 640 * 1.5f);
    EXPECT_FLOAT_EQ(list.items[2].y, 100 * 1.5f);
    tap({2400 - 150, 40 + 150});
    tap({90 + 150, 1080 - 150});
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 1);
    // A layout for another size than the screen's (an off-screen picture) has no insets.
    DrawList picture;
    buildDrawList(t.engine, picture, nullptr, 1280, 720);
    ASSERT_EQ(picture.items.size(), 3u);
    // At 1280 x 720 the scale is 1 and the bands are gone, so 100 rather than 190 shows that the
    // left inset of 90 was left out.
    EXPECT_FLOAT_EQ(picture.items[1].x, 100);
}
