/*
 * Turns the ad provider's current state into draw items, and a release on the skip button into a
 * skip. Once per step, advance moves the provider on and delivers its results; drawScreen then
 * only reads that state, showing either the video screen or the banner. While a video plays,
 * receiverAt sends presses to the LocalAdScreenPress on the same object. Both classes hold their
 * own provider pointer, which may be null, so each use tests it first. Coordinates are in pixels
 * with y growing upwards from the bottom edge.
 */
#include "engine/loop/LocalAdScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// x and y are the centre of the item, not a corner; the colour has red in the highest byte and
// alpha in the lowest.
DrawItem box(DrawItem::Kind kind, float x, float y, float w, float h, std::uint32_t rgba) {
    DrawItem d;
    d.kind = kind;
    d.x = x;
    d.y = y;
    d.width = w;
    d.height = h;
    d.rgba = rgba;
    return d;
}

DrawItem text(std::string s, float x, float y, float w, int fontSize, std::uint32_t rgba) {
    DrawItem d = box(DrawItem::Kind::Text, x, y, w, static_cast<float>(fontSize) * 1.4f, rgba);
    d.text = std::move(s);
    // On a very small screen the scaled size rounds to 0, so it is raised to 1.
    d.fontSize = std::max(1, fontSize);
    return d;
}

} // namespace

LocalAdScreen::Box LocalAdScreen::skipButton(int w, int h) {
    // Sizes are laid out for a shorter side of 720 pixels and scale with it. At 1280x720 the unit
    // is 1, and the button spans x 1055 to 1245 and y 38 to 102.
    float unit = static_cast<float>(std::min(w, h)) / 720.0f;
    return {static_cast<float>(w) - 130 * unit, 70 * unit, 95 * unit, 32 * unit};
}

LocalAdScreen::Box LocalAdScreen::bannerStrip(int w, int h) {
    // 8% of the height, but at least 50 pixels: 57.6 at a height of 720, and 50 rather than 48 at
    // 600.
    float height = std::max(50.0f, static_cast<float>(h) * 0.08f);
    return {static_cast<float>(w) / 2, height / 2, static_cast<float>(w) / 2, height / 2};
}

void LocalAdScreen::drawScreen(int w, int h, std::vector<DrawItem>& out) const {
    if (!ads_) return;
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    const float unit = std::min(W, H) / 720.0f;
    const int big = static_cast<int>(std::lround(44 * unit)), small = static_cast<int>(std::lround(24 * unit));
    if (const LocalAdProvider::Video* v = ads_->playing()) {
        out.push_back(box(DrawItem::Kind::Box, W / 2, H / 2, W, H, 0x0e1116ff));
        // The "picture": a panel that brightens as the video plays.
        const float played = v->seconds > 0 ? static_cast<float>(std::min(1.0, v->elapsed / v->seconds)) : 1.0f;
        // Runs from 0x40 to 0x90 as the video plays, 0x68 at half way. Because played is capped at
        // 1, the value stays within one byte and cannot spill into red when shifted.
        const auto shade = static_cast<std::uint32_t>(0x40 + std::lround(0x50 * played));
        out.push_back(box(DrawItem::Kind::RoundedBox, W / 2, H * 0.56f, W * 0.6f, H * 0.5f,
                          (0x20u << 24) | (shade << 16) | (0x90u << 8) | 0xffu));
        out.push_back(text("Slidelock test video", W / 2, H * 0.62f, W * 0.6f, big, 0xffffffff));
        out.push_back(text(
            v->skippable ? "An interstitial, shown by the local ad provider" : "A rewarded video, shown by the local ad provider",
            W / 2, H * 0.50f, W * 0.6f, small, 0xc8d2dcff));
        // Progress along the bottom of the picture.
        const float track = W * 0.6f, barY = H * 0.26f;
        out.push_back(box(DrawItem::Kind::Box, W / 2, barY, track, 8 * unit, 0x3a424cff));
        // The centre moves with the width so that the left end stays put. On a 1280 wide screen
        // the track starts at 256; at half way the bar is 384 wide around 448.
        out.push_back(
            box(DrawItem::Kind::Box, W / 2 - track / 2 + track * played / 2, barY, track * played, 8 * unit, 0xf2b33dff));
        // The countdown, top right.
        const int left = static_cast<int>(std::ceil(std::max(0.0, static_cast<double>(v->seconds) - v->elapsed) - 1e-6));
        out.push_back(box(DrawItem::Kind::Circle, W - 70 * unit, H - 70 * unit, 84 * unit, 84 * unit, 0x000000b0));
        // Seconds are rounded up, so 4.2 shows as 5; the tiny subtraction keeps floating-point
        // noise just above a whole second from showing one too many.
        out.push_back(text(std::to_string(std::max(0, left)), W - 70 * unit, H - 70 * unit, 84 * unit, big, 0xffffffff));
        if (v->skippable) {
            // The same box that pointerUp tests, so the drawn button and its press area stay
            // together.
            Box b = skipButton(w, h);
            out.push_back(box(DrawItem::Kind::RoundedBox, b.x, b.y, 2 * b.halfWidth, 2 * b.halfHeight, 0xf2f2f2ff));
            out.push_back(text("Skip ad", b.x, b.y, 2 * b.halfWidth, small, 0x14181cff));
        } else {
            out.push_back(
                text("Reward in " + std::to_string(std::max(0, left)) + " s", W / 2, H * 0.16f, W * 0.6f, small, 0xc8d2dcff));
        }
        // A banner is not drawn while a video plays.
        return;
    }
    if (ads_->bannerShown()) {
        Box b = bannerStrip(w, h);
        out.push_back(box(DrawItem::Kind::Box, b.x, b.y, 2 * b.halfWidth, 2 * b.halfHeight, 0xe9edf1ff));
        out.push_back(box(DrawItem::Kind::Box, b.x, 2 * b.halfHeight, 2 * b.halfWidth, std::max(1.0f, unit), 0x9aa4aeff));
        out.push_back(text("Test banner - local ad provider", b.x, b.y, W, small, 0x2a3038ff));
    }
}

PointerReceiver* LocalAdScreen::receiverAt(const PointerEvent&) {
    // With no video, null lets the search for a control go on to other surfaces, even when a
    // banner is shown.
    if (!ads_ || !ads_->playing()) return nullptr;
    return gameObject().getComponent<LocalAdScreenPress>();
}

void LocalAdScreen::advance(float deltaTime) {
    if (!ads_) return;
    // Moving on before delivering lets results produced by this step go out in the same call.
    ads_->advance(deltaTime);
    ads_->deliverResults();
}

void LocalAdScreen::fields(FieldVisitor& v) {
    std::string playing = ads_ && ads_->playing() ? ads_->playing()->placement : std::string();
    bool banner = ads_ && ads_->bannerShown();
    v.field("playing", playing);
    v.field("banner", banner);
}

bool LocalAdScreenPress::takesPresses() const { return ads_ && ads_->playing() && isActiveAndEnabled(); }

void LocalAdScreenPress::pointerUp(const PointerEvent& at, bool over) {
    if (!over || !ads_) return;
    if (LocalAdScreen::skipButton(at.screenWidth, at.screenHeight).contains(at.position)) ads_->skip();
}

} // namespace engine
