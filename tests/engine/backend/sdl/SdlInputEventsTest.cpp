/*
 * Feeds hand-made SDL events to queueInputEvent and checks what the game then reads from Input.
 * Events go into a queue and take effect at beginFrame, so a test queues first, calls beginFrame,
 * and only then asks about buttons, keys, touches or the pointer. Mouse and touch overlap on
 * purpose: the left button also appears as a touch, and the first finger also acts as mouse button
 * 0. Positions go in with SDL's origin at the top left and come out in drawable pixels from the
 * bottom left.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>

#include "engine/backend/sdl/SdlInputEvents.h"
#include "engine/input/Input.h"

using engine::Input;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

SDL_Event mouseButton(bool down, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    // An id other than SDL_TOUCH_MOUSEID, which SDL puts on mouse events it derives from touches.
    e.button.which = 0;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Coordinates are fractions of the window from 0 to 1, as SDL reports fingers. The touch device id
// stays 0, so the event counts as coming from a real touch screen.
SDL_Event finger(bool down, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Fills in only the key symbol. The zeroed rest leaves repeat at 0, so this is a first press and
// not an auto-repeat.
SDL_Event key(bool down, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    return e;
}

// What a press is, as the game reads it: went down, is held, went up.
struct Seen {
    bool down, held, up;
    bool operator==(const Seen&) const = default;
};

// One way of pressing something, with its own reader, so that mouse, touch and key can run through
// the same three frames.
struct QuickPress {
    const char* what;
    SDL_Event press, release;
    std::function<Seen(const Input&)> read;
};

TEST(SdlInputEvents, APressAndReleaseWithinOneFrameAreSeenDownInThatFrameAndUpInTheNext) {
    const QuickPress cases[] = {
        {"left button", mouseButton(true, SDL_BUTTON_LEFT, 100, 20), mouseButton(false, SDL_BUTTON_LEFT, 100, 20),
         [](const Input& in) {
             return Seen{in.getMouseButtonDown(0), in.getMouseButton(0), in.getMouseButtonUp(0)};
         }},
        {"right button", mouseButton(true, SDL_BUTTON_RIGHT, 5, 5), mouseButton(false, SDL_BUTTON_RIGHT, 5, 5),
         [](const Input& in) {
             return Seen{in.getMouseButtonDown(1), in.getMouseButton(1), in.getMouseButtonUp(1)};
         }},
        {"touch", finger(true, 3, 0.5f, 0.25f), finger(false, 3, 0.5f, 0.25f),
         [](const Input& in) {
             // A finger is read through mouse button 0, since it drives the primary pointer.
             return Seen{in.getMouseButtonDown(0), in.getMouseButton(0), in.getMouseButtonUp(0)};
         }},
        {"key", key(true, SDLK_a), key(false, SDLK_a),
         [](const Input& in) {
             return Seen{in.getKeyDown("a"), in.getKey("a"), in.getKeyUp("a")};
         }},
    };
    for (const QuickPress& c : cases) {
        SCOPED_TRACE(c.what);
        Input in;
        // Both events are queued before any frame begins. Applying them together would lose the
        // press, so the release has to wait for the second beginFrame.
        engine::sdl::queueInputEvent(c.press, in, kWidth, kHeight);
        engine::sdl::queueInputEvent(c.release, in, kWidth, kHeight);
        in.beginFrame();
        EXPECT_EQ(c.read(in), (Seen{true, true, false}));
        in.beginFrame();
        EXPECT_EQ(c.read(in), (Seen{false, false, true}));
        // The third frame shows that the release is reported once and does not linger.
        in.beginFrame();
        EXPECT_EQ(c.read(in), (Seen{false, false, false}));
    }
}

TEST(SdlInputEvents, PositionsAreFlippedToABottomLeftOriginAndTouchesScaledToPixels) {
    Input in;
    engine::sdl::queueInputEvent(mouseButton(true, SDL_BUTTON_LEFT, 100, 20), in, kWidth, kHeight);
    in.beginFrame();
    EXPECT_EQ(in.mousePosition().x, 100);
    // 720 - 20 = 700, measured from the bottom.
    EXPECT_EQ(in.mousePosition().y, kHeight - 20);

    // A separate Input, because the left button is still held in the first one and would count as
    // a touch too.
    Input touch;
    engine::sdl::queueInputEvent(finger(true, 1, 0.5f, 0.25f), touch, kWidth, kHeight);
    touch.beginFrame();
    ASSERT_EQ(touch.touchCount(), 1);
    // 0.5 * 1280 = 640 across; 0.25 * 720 = 180 from the top, which is 540 from the bottom.
    EXPECT_EQ(touch.touches()[0].position.x, 640);
    EXPECT_EQ(touch.touches()[0].position.y, 540);
}

// The relative motion uses SDL's direction, with y growing downwards, and the last argument is the
// mask of the buttons held during the move.
SDL_Event mouseMotion(int x, int y, int dx, int dy, Uint32 buttons) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    e.motion.state = buttons;
    return e;
}

TEST(SdlInputEvents, AMousePressIsThePrimaryPointerDownAndTouchZeroBeganInTheSameFrame) {
    Input in;
    engine::sdl::queueInputEvent(mouseButton(true, SDL_BUTTON_LEFT, 100, 20), in, kWidth, kHeight);
    in.beginFrame();
    EXPECT_TRUE(in.getMouseButtonDown(0));
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].fingerId, engine::sdl::kMouseFinger);
    EXPECT_EQ(in.touches()[0].phase, engine::TouchPhase::Began);
    EXPECT_EQ(in.touches()[0].position, (engine::Vector2{100, kHeight - 20}));

    // Dragged with the button down, the touch moves with the pointer; released, it ends.
    engine::sdl::queueInputEvent(mouseMotion(130, 10, 30, -10, SDL_BUTTON_LMASK), in, kWidth, kHeight);
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].phase, engine::TouchPhase::Moved);
    // SDL's dy of -10 is a move up the screen, so it comes out as +10: the touch goes from y 700
    // to 710.
    EXPECT_EQ(in.touches()[0].deltaPosition, (engine::Vector2{30, 10}));
    EXPECT_EQ(in.touches()[0].position, (engine::Vector2{130, kHeight - 10}));
    EXPECT_EQ(in.mousePosition().x, 130);
    EXPECT_EQ(in.mousePosition().y, kHeight - 10);
    engine::sdl::queueInputEvent(mouseButton(false, SDL_BUTTON_LEFT, 130, 10), in, kWidth, kHeight);
    in.beginFrame();
    EXPECT_TRUE(in.getMouseButtonUp(0));
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].phase, engine::TouchPhase::Ended);
    // An ended touch is listed for one frame, then dropped.
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);

    // The mouse moved with no button down, or its right button, is no touch.
    engine::sdl::queueInputEvent(mouseMotion(50, 50, 5, 5, 0), in, kWidth, kHeight);
    engine::sdl::queueInputEvent(mouseButton(true, SDL_BUTTON_RIGHT, 50, 50), in, kWidth, kHeight);
    in.beginFrame();
    EXPECT_TRUE(in.getMouseButtonDown(1));
    // The left button was released above, so a true here would mean the right button had leaked
    // into the primary one.
    EXPECT_FALSE(in.getMouseButton(0));
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(SdlInputEvents, TwoFingersOfATouchScreenAreTwoTouchesAndNeverTheMouses) {
    Input in;
    // SDL's finger ids may start at 0, the mouse's.
    engine::sdl::queueInputEvent(finger(true, 0, 0.25f, 0.5f), in, kWidth, kHeight);
    engine::sdl::queueInputEvent(finger(true, 1, 0.75f, 0.5f), in, kWidth, kHeight);
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 2);
    // The screen's finger 0 must come out under another id, or it could not be told from the touch
    // the mouse makes.
    EXPECT_NE(in.touches()[0].fingerId, engine::sdl::kMouseFinger);
    EXPECT_NE(in.touches()[1].fingerId, engine::sdl::kMouseFinger);
    EXPECT_NE(in.touches()[0].fingerId, in.touches()[1].fingerId);
    // 0.75 * 1280 = 960, and half of 720 is 360 from either edge.
    EXPECT_EQ(in.touches()[1].position, (engine::Vector2{960, 360}));
    // The first finger drives the primary pointer.
    EXPECT_TRUE(in.getMouseButtonDown(0));
    // 0.25 * 1280 = 320 is the first finger's place; 960 would mean the second had taken over the
    // pointer.
    EXPECT_EQ(in.mousePosition().x, 320);

    // A finger SDL makes up from the mouse is not a second touch of the mouse's.
    Input mouse;
    SDL_Event madeUp = finger(true, 0, 0.5f, 0.5f);
    // SDL marks touches it derives from the mouse with this device id. The finger sits where the
    // button went down, 0.5 of each side being 640 and 360, so counting it would double a single
    // press.
    madeUp.tfinger.touchId = SDL_MOUSE_TOUCHID;
    engine::sdl::queueInputEvent(mouseButton(true, SDL_BUTTON_LEFT, 640, 360), mouse, kWidth, kHeight);
    engine::sdl::queueInputEvent(madeUp, mouse, kWidth, kHeight);
    mouse.beginFrame();
    EXPECT_EQ(mouse.touchCount(), 1);
}

TEST(SdlInputEvents, OnAHighDpiScreenMousePointsAreScaledToDrawablePixels) {
    Input in;
    // A 640 x 360 point window drawn at 1280 x 720 pixels.
    engine::sdl::queueInputEvent(mouseButton(true, SDL_BUTTON_LEFT, 100, 20), in, kWidth, kHeight, 2);
    in.beginFrame();
    EXPECT_EQ(in.mousePosition().x, 200);
    // The scale applies before the flip: 20 points are 40 pixels from the top, so y is 720 - 40 =
    // 680.
    EXPECT_EQ(in.mousePosition().y, kHeight - 40);
    engine::sdl::queueInputEvent(mouseMotion(110, 20, 10, 0, SDL_BUTTON_LMASK), in, kWidth, kHeight, 2);
    in.beginFrame();
    // The touch made by the mouse is scaled as well: 110 * 2 = 220.
    EXPECT_EQ(in.touches()[0].position, (engine::Vector2{220, kHeight - 40}));
}

TEST(SdlInputEvents, KeysAreNamedAsTheGameAsksForThem) {
    const std::pair<SDL_Keycode, const char*> cases[] = {
        {SDLK_ESCAPE, "escape"}, {SDLK_SPACE, "space"}, {SDLK_BACKSPACE, "backspace"},
        {SDLK_k, "k"},           {SDLK_v, "v"},         {SDLK_j, "j"}};
    for (auto [sym, name] : cases) {
        // A new Input for each key, so a key held from the case before cannot answer for this one.
        Input in;
        engine::sdl::queueInputEvent(key(true, sym), in, kWidth, kHeight);
        in.beginFrame();
        EXPECT_TRUE(in.getKeyDown(name)) << name;
    }
}

} // namespace
