// Where the local ad provider's video and banner are seen and its skip button is pressed: a
// screen layer drawn over every canvas. While a video plays it fills the screen and takes every
// press; it moves the video on once a frame and hands over the results. The engine puts one in
// the scene that survives loads when its ad service is the local provider.
#pragma once
#include <string_view>

#include "engine/core/FieldVisitor.h"
#include "engine/input/PointerSurface.h"
#include "engine/render/ScreenLayer.h"
#include "engine/services/LocalAdProvider.h"

namespace engine {

// The part of the ad screen that presses reach: all of it while a video plays.
class LocalAdScreenPress : public ComponentType<LocalAdScreenPress, PointerReceiver> {
public:
    static constexpr std::string_view kTypeName = "LocalAdScreenPress";
    explicit LocalAdScreenPress(LocalAdProvider* ads = nullptr) : ads_(ads) {}
    bool takesPresses() const override;
    // A release over the skip button skips the video.
    void pointerUp(const PointerEvent& at, bool over) override;

private:
    LocalAdProvider* ads_;
};

class LocalAdScreen : public ComponentType<LocalAdScreen, ScreenLayer> {
public:
    static constexpr std::string_view kTypeName = "LocalAdScreen";
    explicit LocalAdScreen(LocalAdProvider* ads = nullptr) : ads_(ads) {}

    // Over every canvas: videos and banners cover the game's own UI.
    int screenOrder() const override { return 1000; }
    void drawScreen(int screenWidth, int screenHeight, std::vector<DrawItem>& out) const override;
    PointerReceiver* receiverAt(const PointerEvent& at) override;

    bool advancesWithTime() const override { return true; }
    void advance(float deltaTime) override;
    // For the runner's print: `playing`, the placement of the video on screen ("" for none), and
    // `banner`; what is written to them is dropped.
    void fields(FieldVisitor& v) override;

    // Where the skip button is on a screen of that size: centre and half size, in pixels.
    struct Box {
        float x, y, halfWidth, halfHeight;
        bool contains(Vector2 p) const {
            return p.x >= x - halfWidth && p.x <= x + halfWidth && p.y >= y - halfHeight && p.y <= y + halfHeight;
        }
    };
    static Box skipButton(int screenWidth, int screenHeight);
    // The banner strip along the bottom edge.
    static Box bannerStrip(int screenWidth, int screenHeight);

private:
    LocalAdProvider* ads_;
};

} // namespace engine
