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
    e.button.which = 0;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event finger(bool down, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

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
        engine::sdl::queueInputEvent(c.press, in, kWidth, kHeight);
        engine::sdl::queueInputEvent(c.release, in, kWidth, kHeight);
        in.beginFrame();
        EXPECT_EQ(c.read(in), (Seen{true, true, false}));
        in.beginFrame();
        EXPECT_EQ(c.read(in), (Seen{false, false, true}));
        in.beginFrame();
        EXPECT_EQ(c.read(in), (Seen{false, false, false}));
    }
}

TEST(SdlInputEvents, PositionsAreFlippedToABottomLeftOriginAndTouchesScaledToPixels) {
    Input in;
    engine::sdl::queueInputEvent(mouseButton(true, SDL_BUTTON_LEFT, 100, 20), in, kWidth, kHeight);
    in.beginFrame();
    EXPECT_EQ(in.mousePosition().x, 100);
    EXPECT_EQ(in.mousePosition().y, kHeight - 20);

    Input touch;
    engine::sdl::queueInputEvent(finger(true, 1, 0.5f, 0.25f), touch, kWidth, kHeight);
    touch.beginFrame();
    ASSERT_EQ(touch.touchCount(), 1);
    EXPECT_EQ(touch.touches()[0].position.x, 640);
    EXPECT_EQ(touch.touches()[0].position.y, 540);
}

} // namespace
