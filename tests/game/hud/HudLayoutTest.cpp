// The HUD of every shipped gun scene and the main menu, on every screen shape a phone or a
// desktop has, from 4:3 to 21:9 (the table below): the backdrop, the floor and the bench reach
// every edge (no band of the clear colour, nor any flat band, along an edge) and the gun is never
// cut by one; each control is whole on screen, big enough for a finger and clear of every part
// of the gun, and shows what it does by a symbol and a word; every word is big enough to read,
// whole on screen, over no other word or control, and stands on a plate or has a rim that keeps
// it readable on any backdrop. So in each of the player's layouts: as shipped, left-handed, with
// large text, and both.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/loop/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/RecordingServices.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasLayout.h"
#include "engine/widgets/PointerTrigger.h"
#include "engine/widgets/Text.h"
#include "game/core/PlayerOptions.h"
#include "game/hud/MenuScript.h"
#include "game/weapon/Prebacaj.h"
#include "tests/support/ShippedContent.h"

namespace {

struct Box {
    float left, bottom, right, top;
    bool overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "[" << b.left << ", " << b.bottom << " .. " << b.right << ", " << b.top << "]";
}

// One screen of a shape, drawn by the game's software renderer over a key colour; kept for
// every scene of that shape, so each picture is rasterised once.
struct Picture {
    static constexpr Uint32 kKey = 0xff00ff;
    int width, height;
    SDL_Surface* surface;
    SDL_Renderer* target;
    std::unique_ptr<engine::sdl::SdlRenderer> renderer;

    Picture(int w, int h)
        : width(w),
          height(h),
          surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          target(SDL_CreateSoftwareRenderer(surface)),
          renderer(std::make_unique<engine::sdl::SdlRenderer>(target)) {}
    ~Picture() {
        renderer.reset();
        SDL_DestroyRenderer(target);
        SDL_FreeSurface(surface);
    }
    void draw(engine::DrawList list) {
        list.clearRgba = (kKey << 8) | 0xff;
        renderer->draw(list, height);
        SDL_RenderPresent(target);
    }
    Uint32 at(int x, int yFromBottom) const {
        return static_cast<const Uint32*>(surface->pixels)[(height - 1 - yFromBottom) * (surface->pitch / 4) + x] & 0xffffff;
    }
    bool notKey(int x, int y) const {
        const Uint32 p = at(x, y);
        const int dr = 0xff - static_cast<int>((p >> 16) & 0xff), dg = static_cast<int>((p >> 8) & 0xff),
                  db = 0xff - static_cast<int>(p & 0xff);
        return dr + dg + db > 60; // past the faintest edge blending
    }
    static float luminance(Uint32 p) {
        return 0.2126f * static_cast<float>((p >> 16) & 0xff) + 0.7152f * static_cast<float>((p >> 8) & 0xff) +
               0.0722f * static_cast<float>(p & 0xff);
    }
    // Pixels (not of the key) inside the box, clipped to the screen.
    int within(const Box& b) const {
        int n = 0;
        for (int y = std::max(0, static_cast<int>(b.bottom)); y < std::min(height, static_cast<int>(std::ceil(b.top))); ++y)
            for (int x = std::max(0, static_cast<int>(b.left)); x < std::min(width, static_cast<int>(std::ceil(b.right))); ++x)
                n += notKey(x, y);
        return n;
    }
    int keyPixels() const { return width * height - within({0, 0, static_cast<float>(width), static_cast<float>(height)}); }
    // How much the luminance varies over a box of pixels: about 0 for a flat band.
    float spread(const Box& b) const {
        float lo = 1e9f, hi = -1e9f;
        for (int y = static_cast<int>(b.bottom); y < static_cast<int>(b.top); ++y)
            for (int x = static_cast<int>(b.left); x < static_cast<int>(b.right); ++x) {
                const float l = luminance(at(x, y));
                lo = std::min(lo, l);
                hi = std::max(hi, l);
            }
        return hi - lo;
    }
};

struct SceneCase {
    const char* scene;
    const char* artFolder; // its gun's parts' art, content/art/FOLDER/; none for the menu
};

struct Shape {
    int width, height;
    engine::SafeInsets insets{}; // a phone's notch and home bar
};

std::string shapeName(const Shape& s) {
    std::string name = std::to_string(s.width) + "x" + std::to_string(s.height);
    if (!(s.insets == engine::SafeInsets{})) name += " inside its safe insets";
    return name;
}

// Where a text's letters lie on the screen, its rim included, as the renderer's font sets them.
class WordBoxes {
public:
    WordBoxes() {
        if (!TTF_WasInit()) TTF_Init();
    }
    ~WordBoxes() {
        for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    }
    Box of(const engine::Text& t, const engine::WidgetPlace& place) {
        std::vector<engine::DrawItem> items;
        t.draw(place, items);
        Box b{1e9f, 1e9f, -1e9f, -1e9f};
        for (const engine::DrawItem& d : items) {
            if (d.kind != engine::DrawItem::Kind::Text) continue;
            TTF_Font* f = font(d.fontSize);
            int w = 0, lines = 0;
            for (std::size_t from = 0; from <= d.text.size(); ++lines) {
                const std::size_t end = std::min(d.text.find('\n', from), d.text.size());
                int lw = 0, lh = 0;
                TTF_SizeUTF8(f, d.text.substr(from, end - from).c_str(), &lw, &lh);
                w = std::max(w, lw);
                from = end + 1;
            }
            const float h = static_cast<float>(TTF_FontLineSkip(f) * lines);
            const float left = d.align == engine::DrawItem::Align::Left ? d.x - d.width / 2 : d.x - static_cast<float>(w) / 2;
            b = {std::min(b.left, left), std::min(b.bottom, d.y - h / 2), std::max(b.right, left + static_cast<float>(w)),
                 std::max(b.top, d.y + h / 2)};
        }
        return b;
    }

private:
    TTF_Font* font(int size) {
        TTF_Font*& f = fonts_[size];
        if (!f) f = TTF_OpenFont(engine::sdl::SdlRenderer::kDefaultFont, size);
        return f;
    }
    std::map<int, TTF_Font*> fonts_;
};

// Whether `o` is `holder` or lies under it.
bool under(const engine::GameObject& o, const engine::GameObject& holder) {
    for (const engine::Transform* t = &o.transform(); t; t = t->parent())
        if (t == &holder.transform()) return true;
    return false;
}

// The player's layouts the HUD is checked in.
struct Layout {
    const char* name;
    int leftHanded, textSize; // the choices of PlayerOptions
};
const Layout kLayouts[] = {
    {"as shipped", 0, 0}, {"left-handed", 1, 0}, {"with large text", 0, 1}, {"left-handed with large text", 1, 1}};

// The visible objects of a tree, depth first.
std::vector<engine::GameObject*> shown(engine::GameObject* root) {
    std::vector<engine::GameObject*> out, stack{root};
    while (!stack.empty()) {
        engine::GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeSelf()) continue; // a closed menu or panel
        out.push_back(o);
        for (engine::Transform* c : o->transform().children()) stack.push_back(&c->gameObject());
    }
    return out;
}

// 16:9 and 4:3 of 720 px, a 20:9 and a 19.5:9 phone, 21:9, 16:10, 4:3 and a small 5:3 screen;
// the 19.5:9 phone once more with a notch on the left and right and a home bar below.
const Shape kScreenShapes[] = {{1280, 720},  {960, 720},   {2400, 1080},
                               {2532, 1170}, {2560, 1080}, {1280, 800},
                               {1024, 768},  {800, 480},   {2532, 1170, {141, 63, 141, 0}}};

// Each screen shape is its own case, so the shapes run side by side.
class HudLayoutOnEveryScreenShape : public testing::TestWithParam<Shape> {};

TEST_P(HudLayoutOnEveryScreenShape, EverySceneFillsItAndItsControlsAreWholeFingerSizedClearOfTheGunAndLabelled) {
    const SceneCase scenes[] = {
        {"Menu", nullptr},      {"AK-47", "ak47"},        {"Pistol", "pistol"},     {"AR-15", "ar15"},
        {"Shotgun", "shotgun"}, {"Pump Shotgun", "pump"}, {"Revolver", "revolver"}, {"Striker Pistol", "striker"},
        {"SMG", "smg"}};
    constexpr float kFinger = 64; // reference pixels: about 9 mm on a 6-inch phone at 720 p
    constexpr float kFingerPixels = 44; // where the screen's density is unknown
    constexpr float kSmallestWord = 15; // pixels
    constexpr float kLargeWord = 18; // pixels, with the player's large text
    constexpr float kFlat = 12; // luminance: a bar of one colour, or a gradient without texture
    WordBoxes wordBoxes;
    {
        const Shape& shape = GetParam();
        Picture picture(shape.width, shape.height);
        const int w = shape.width, h = shape.height;
        for (const SceneCase& sc : scenes) {
            SCOPED_TRACE(std::string(sc.scene) + " at " + shapeName(shape));
            engine::RecordingServices services;
            testing_support::shippedContent().registry().resetClassState();
            engine::Engine e{services.services()};
            testing_support::startShipped(e);
            e.setScreenSize(w, h);
            e.setSafeInsets(shape.insets);
            services.prefs.setInt("bullets", 100);
            e.loadSceneNow(e.buildIndexOf(sc.scene));
            e.frame(1.0f / 60);
            const engine::DrawList frame = engine::buildDrawList(e);

            // The whole frame: nothing of the clear colour shows, and no edge is one flat band.
            picture.draw(frame);
            EXPECT_EQ(picture.keyPixels(), 0) << "the scenery leaves part of the screen bare";
            // Each edge's outer strip, a fiftieth of the screen's height deep.
            const float fw = static_cast<float>(w), fh = static_cast<float>(h), depth = std::ceil(fh / 50);
            const struct {
                const char* edge;
                Box strip;
            } edges[] = {{"bottom", {0, 0, fw, depth}},
                         {"top", {0, fh - depth, fw, fh}},
                         {"left", {0, 0, depth, fh}},
                         {"right", {fw - depth, 0, fw, fh}}};
            for (const auto& edge : edges)
                EXPECT_GT(picture.spread(edge.strip), kFlat) << "a flat band along the " << edge.edge << " edge " << edge.strip;

            // The gun's parts alone.
            const bool gun = sc.artFolder != nullptr;
            if (gun) {
                engine::DrawList parts = frame;
                std::erase_if(parts.items, [&](const engine::DrawItem& d) {
                    return d.art.find("/art/" + std::string(sc.artFolder) + "/") == std::string::npos;
                });
                picture.draw(parts);
                ASSERT_GT(picture.within({0, 0, static_cast<float>(w), static_cast<float>(h)}), w * h / 20)
                    << "the gun's parts are not drawn";
                // Whole: none of its pixels on the screen's outermost rows and columns.
                EXPECT_EQ(picture.within({0, 0, 1, static_cast<float>(h)}), 0) << "the gun is cut at the left";
                EXPECT_EQ(picture.within({static_cast<float>(w - 1), 0, static_cast<float>(w), static_cast<float>(h)}), 0)
                    << "the gun is cut at the right";
                EXPECT_EQ(picture.within({0, 0, static_cast<float>(w), 1}), 0) << "the gun is cut at the bottom";
                EXPECT_EQ(picture.within({0, static_cast<float>(h - 1), static_cast<float>(w), static_cast<float>(h)}), 0)
                    << "the gun is cut at the top";
            }

            for (const Layout& layout : kLayouts) {
                SCOPED_TRACE(layout.name);
                // Applied in the frame the option changes.
                game::PlayerOptions::setChoice(e, game::PlayerOptions::kLeftHanded, layout.leftHanded);
                game::PlayerOptions::setChoice(e, game::PlayerOptions::kTextSize, layout.textSize);
                e.frame(1.0f / 60);
                // The gun scenes' words grow with the text size; the menu's own stay as they are.
                const float smallest = gun && layout.textSize == 1 ? kLargeWord : kSmallestWord;
                int controls = 0;
                std::vector<Box> boxes;
                std::vector<engine::GameObject*> controlObjects;
                struct Word {
                    engine::GameObject* object;
                    Box box;
                };
                std::vector<Word> words;
                for (engine::GameObject* o : shown(e.findByPath("Canvas"))) {
                    SCOPED_TRACE(o->path());
                    if (auto* t = o->getComponent<engine::Text>(); t && t->enabled() && !t->text().empty()) {
                        auto place = t->placeOn(w, h);
                        ASSERT_TRUE(place);
                        EXPECT_GE(static_cast<float>(t->fontSize) * place->scale, smallest) << "too small to read";
                        const Box word = wordBoxes.of(*t, *place);
                        EXPECT_TRUE(word.left >= 0 && word.bottom >= 0 && word.right <= fw && word.top <= fh)
                            << "the word " << word << " is cut by the screen's edge";
                        for (const Word& other : words)
                            EXPECT_FALSE(word.overlaps(other.box))
                                << word << " lies over " << other.object->path() << " " << other.box;
                        words.push_back({o, word});
                        // On a plate: the face of the object it is written on holds its place.
                        bool onPlate = false;
                        if (engine::Transform* up = o->transform().parent()) {
                            auto* face = up->gameObject().getComponent<engine::Renderer>();
                            const engine::Vector3 at = o->transform().localPosition();
                            onPlate = face && face->enabled() && std::fabs(at.x) < face->size.x / 2 &&
                                      std::fabs(at.y) < face->size.y / 2;
                        }
                        if (!onPlate) {
                            const std::uint32_t rim = t->outlineRgba();
                            EXPECT_GE(rim & 0xff, 0xa0u) << "a word on the backdrop without a rim";
                            EXPECT_GT(std::fabs(Picture::luminance(t->rgba() >> 8) - Picture::luminance(rim >> 8)), 150)
                                << "its rim does not stand out from its letters";
                        }
                    }
                    engine::Widget* control = o->getComponent<engine::Button>();
                    if (!control) control = o->getComponent<engine::PointerTrigger>();
                    if (!control) continue;
                    ++controls;
                    auto place = control->placeOn(w, h);
                    ASSERT_TRUE(place);
                    engine::Vector2 half;
                    ASSERT_TRUE(control->pressArea(*place, half));
                    const Box box{place->x - half.x, place->y - half.y, place->x + half.x, place->y + half.y};
                    EXPECT_GE(2 * half.x, std::max(kFinger * place->scale, kFingerPixels)) << box;
                    EXPECT_GE(2 * half.y, std::max(kFinger * place->scale, kFingerPixels)) << box;
                    const engine::SafeInsets& safe = shape.insets;
                    EXPECT_GE(box.left, safe.left) << box;
                    EXPECT_GE(box.bottom, safe.bottom) << box;
                    EXPECT_LE(box.right, static_cast<float>(w) - safe.right) << box;
                    EXPECT_LE(box.top, static_cast<float>(h) - safe.top) << box;
                    for (const Box& other : boxes)
                        EXPECT_FALSE(box.overlaps(other)) << box << " lies over another control " << other;
                    boxes.push_back(box);
                    controlObjects.push_back(o);
                    if (!gun) continue;
                    EXPECT_EQ(picture.within(box), 0) << "the control " << box << " lies over the gun";
                    EXPECT_EQ(o->getComponent<engine::Renderer>()->art.rfind("hud/", 0), 0u) << "no symbol";
                    engine::GameObject* label = o->findChild("label");
                    ASSERT_NE(label, nullptr) << "no word";
                    EXPECT_FALSE(label->getComponent<engine::Text>()->text().empty());
                }
                // A word written on a control stands on it; any other word keeps off it.
                for (const Word& word : words)
                    for (std::size_t i = 0; i < boxes.size(); ++i) {
                        if (under(*word.object, *controlObjects[i])) continue;
                        EXPECT_FALSE(boxes[i].overlaps(word.box))
                            << "the control " << controlObjects[i]->path() << " " << boxes[i] << " lies over the word of "
                            << word.object->path() << " " << word.box;
                    }
                // Fire, reload, back and options everywhere; rate of fire, zoom or rack where the gun
                // has them. The menu: its gun, the arrows, play, quit, the side buttons.
                EXPECT_GE(controls, gun ? 4 : 9);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(HudLayout, HudLayoutOnEveryScreenShape, testing::ValuesIn(kScreenShapes),
                         [](const testing::TestParamInfo<Shape>& shape) {
                             std::string name = std::to_string(shape.param.width) + "x" + std::to_string(shape.param.height);
                             if (!(shape.param.insets == engine::SafeInsets{})) name += "InsideItsSafeInsets";
                             return name;
                         });

// With the first-time hints on, each gun's first step over its part: SKIP is whole inside the
// safe insets, finger-sized, clear of the gun's pixels and of every other control, and the
// hint's word is large enough to read, at a 16:9, a 4:3, a notched phone's and the smallest screen.
TEST(HudLayout, WithHintsOnSkipIsWholeFingerSizedAndClearOfTheGunAndTheOtherControls) {
    const SceneCase guns[] = {{"AK-47", "ak47"},
                              {"Pistol", "pistol"},
                              {"AR-15", "ar15"},
                              {"Shotgun", "shotgun"},
                              {"Pump Shotgun", "pump"},
                              {"Revolver", "revolver"},
                              {"Striker Pistol", "striker"},
                              {"SMG", "smg"}};
    const Shape shapes[] = {{1280, 720}, {960, 720}, {2532, 1170, {141, 63, 141, 0}}, {800, 480}};
    for (const Shape& shape : shapes) {
        Picture picture(shape.width, shape.height);
        const int w = shape.width, h = shape.height;
        for (const SceneCase& sc : guns) {
            SCOPED_TRACE(std::string(sc.scene) + " at " + shapeName(shape));
            engine::RecordingServices services;
            testing_support::shippedContent().registry().resetClassState();
            engine::Engine e{services.services()};
            testing_support::startShipped(e);
            e.setScreenSize(w, h);
            e.setSafeInsets(shape.insets);
            services.prefs.setInt("bullets", 100);
            services.prefs.setInt("hints", 1);
            e.loadSceneNow(e.buildIndexOf(sc.scene));
            e.frame(1.0f / 60);
            engine::DrawList parts = engine::buildDrawList(e);
            std::erase_if(parts.items, [&](const engine::DrawItem& d) {
                return d.art.find("/art/" + std::string(sc.artFolder) + "/") == std::string::npos;
            });
            picture.draw(parts);

            auto boxOf = [&](const engine::Widget& c) {
                auto place = c.placeOn(w, h);
                engine::Vector2 half;
                EXPECT_TRUE(place && c.pressArea(*place, half));
                return Box{place->x - half.x, place->y - half.y, place->x + half.x, place->y + half.y};
            };
            engine::GameObject* skipObject = e.findByPath("Canvas/hints/SKIP");
            ASSERT_TRUE(skipObject && skipObject->activeInHierarchy());
            const Box skip = boxOf(*skipObject->getComponent<engine::Button>());
            const float scale = skipObject->getComponent<engine::Button>()->placeOn(w, h)->scale;
            EXPECT_GE(skip.right - skip.left, std::max(64 * scale, 44.0f)) << skip;
            EXPECT_GE(skip.top - skip.bottom, std::max(64 * scale, 44.0f)) << skip;
            EXPECT_GE(skip.left, shape.insets.left) << skip;
            EXPECT_GE(skip.bottom, shape.insets.bottom) << skip;
            EXPECT_LE(skip.right, static_cast<float>(w) - shape.insets.right) << skip;
            EXPECT_EQ(picture.within(skip), 0) << "SKIP " << skip << " lies over the gun";
            for (engine::GameObject* o : shown(e.findByPath("Canvas"))) {
                if (o == skipObject) continue;
                engine::Widget* control = o->getComponent<engine::Button>();
                if (!control) control = o->getComponent<engine::PointerTrigger>();
                if (!control) continue;
                EXPECT_FALSE(skip.overlaps(boxOf(*control))) << "SKIP lies over " << o->path();
            }
            auto* word = e.findByPath("Canvas/hints/pointer/word")->getComponent<engine::Text>();
            EXPECT_FALSE(word->text().empty());
            EXPECT_GE(static_cast<float>(word->fontSize) * word->placeOn(w, h)->scale, 15.0f) << "too small to read";
        }
    }
}

// Where an object's renderer lies on the screen, under its canvas (no anchor on the way).
Box rendererBox(const engine::GameObject& o, int w, int h) {
    const engine::Transform* root = &o.transform();
    while (root->parent()) root = root->parent();
    const auto* canvas = root->gameObject().getComponent<engine::Canvas>();
    const auto* r = o.getComponent<engine::Renderer>();
    if (!canvas || !r) return {};
    const engine::CanvasLayout l = engine::CanvasLayout::fit(*canvas, w, h);
    const engine::Vector2 c = l.toScreen(o.transform().position() - root->position());
    const engine::Vector3 s = o.transform().lossyScale();
    const float hw = r->size.x * s.x * l.scale / 2, hh = r->size.y * s.y * l.scale / 2;
    return {c.x - hw, c.y - hh, c.x + hw, c.y + hh};
}

bool inside(const Box& in, const Box& out) {
    return in.left >= out.left && in.right <= out.right && in.bottom >= out.bottom && in.top <= out.top;
}

// Each dialog of the shared canvas and each panel of its scene (each page of the options menu),
// open over the menu and over a gun's HUD on a 16:9, a 4:3, a 20:9 and the smallest screen, as
// shipped and left-handed with large text: its shade covers the whole screen, its buttons are
// whole on its panel and finger-sized, its words whole on it and apart, and each part of the HUD still shown under
// it is either wholly under its panel or wholly beside it (no word cut by the panel's edge), or
// hidden. The parts' places are found by drawing the HUD with and without each of them.
TEST(HudLayout, ADialogOrPanelCoversEachPartOfTheHudUnderItWholeOrLeavesItWhole) {
    struct Dialog {
        const char* path; // its object, opened by activating it
        const char* panel; // the child whose face is the panel
        const char* shade; // the child dimming the rest, or none
    };
    const Dialog shared[] = {{"SharedUI/AddMoreBullets", "Panel", "shade"},
                             {"SharedUI/BulletAlert", "Panel", "shade"},
                             {"SharedUI/PopUp", "Panel", "shade"},
                             {"SharedUI/Reward", "Panel", "shade"},
                             {"SharedUI/LoadingPanel", "Backdrop", "Backdrop"}};
    struct SceneCase {
        const char* scene;
        std::vector<const char*> hud; // the objects whose children are the HUD's parts
        std::vector<const char*> skipped; // the scene's own subject (the carousel) and panels
    };
    const SceneCase scenes[] = {{"Menu", {"Canvas"}, {"Canvas/Guns", "Canvas/Info Panel"}},
                                {"AK-47", {"Canvas/status", "Canvas"}, {"Canvas/status", "Canvas/menu"}},
                                {"Shotgun", {"Canvas/status", "Canvas"}, {"Canvas/status", "Canvas/menu"}}};
    const Shape shapes[] = {{1280, 720}, {960, 720}, {2400, 1080}, {800, 480}};
    constexpr float kFinger = 64;
    WordBoxes wordBoxes;
    for (const Shape& shape : shapes) {
        Picture picture(shape.width, shape.height);
        const int w = shape.width, h = shape.height;
        for (const SceneCase& sc : scenes) {
            SCOPED_TRACE(std::string(sc.scene) + " at " + shapeName(shape));
            engine::RecordingServices services;
            testing_support::shippedContent().registry().resetClassState();
            engine::Engine e{services.services()};
            testing_support::startShipped(e);
            e.setScreenSize(w, h);
            services.prefs.setInt("bullets", 100);
            e.loadSceneNow(0); // the managers and the shared dialogs
            e.frame(1.0f / 60);
            if (std::string(sc.scene) != "Menu") {
                e.loadSceneNow(e.buildIndexOf(sc.scene));
                e.frame(1.0f / 60);
            }
            for (const Layout& layout : {kLayouts[0], kLayouts[3]}) {
                SCOPED_TRACE(layout.name);
                game::PlayerOptions::setChoice(e, game::PlayerOptions::kLeftHanded, layout.leftHanded);
                game::PlayerOptions::setChoice(e, game::PlayerOptions::kTextSize, layout.textSize);
                e.frame(1.0f / 60);
                auto drawHud = [&] {
                    engine::DrawList list;
                    engine::buildDrawList(e, list, nullptr, w, h); // the canvases only
                    picture.draw(list);
                };
                // Each part's drawn pixels: the HUD drawn with and without it.
                struct Part {
                    engine::GameObject* object;
                    Box box;
                };
                std::vector<Part> parts;
                std::vector<Uint32> whole(static_cast<std::size_t>(w * h));
                drawHud();
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) whole[static_cast<std::size_t>(y * w + x)] = picture.at(x, y);
                for (const char* holder : sc.hud) {
                    for (engine::Transform* c : e.findByPath(holder)->transform().children()) {
                        engine::GameObject& o = c->gameObject();
                        if (!o.activeSelf() || std::find_if(sc.skipped.begin(), sc.skipped.end(),
                                                            [&](const char* p) { return o.path() == p; }) != sc.skipped.end())
                            continue;
                        o.setActive(false);
                        drawHud();
                        o.setActive(true);
                        Box b{1e9f, 1e9f, -1e9f, -1e9f};
                        for (int y = 0; y < h; ++y)
                            for (int x = 0; x < w; ++x)
                                if (picture.at(x, y) != whole[static_cast<std::size_t>(y * w + x)]) {
                                    b.left = std::min(b.left, static_cast<float>(x));
                                    b.right = std::max(b.right, static_cast<float>(x + 1));
                                    b.bottom = std::min(b.bottom, static_cast<float>(y));
                                    b.top = std::max(b.top, static_cast<float>(y + 1));
                                }
                        if (b.left < b.right) parts.push_back({&o, b});
                    }
                }
                ASSERT_GE(parts.size(), 4u) << "the HUD's parts are not drawn";

                std::vector<Dialog> dialogs(std::begin(shared), std::end(shared));
                if (std::string(sc.scene) == "Menu") dialogs.push_back({"Canvas/Info Panel/Content", "Panel", "shade"});
                else dialogs.push_back({"Canvas/menu", "back", nullptr});
                for (const Dialog& d : dialogs) {
                    SCOPED_TRACE(d.path);
                    engine::GameObject* dialog = e.findByPath(d.path);
                    ASSERT_NE(dialog, nullptr);
                    auto* options = dialog->getComponent<game::MenuScript>();
                    if (options) options->ShowHideMenu();
                    else dialog->setActive(true);
                    for (int i = 0; i < 20; ++i) e.frame(1.0f / 60);
                    // The options menu, page by page.
                    for (int tab = 1; tab <= (options ? 3 : 1); ++tab) {
                        SCOPED_TRACE(tab);
                        if (options) {
                            e.findByPath(std::string(d.path) + "/back/tab " + std::to_string(tab))
                                ->getComponent<engine::Button>()
                                ->click();
                            for (int i = 0; i < 2; ++i) e.frame(1.0f / 60);
                        }
                        engine::GameObject* panelObject = dialog->findChild(d.panel);
                        ASSERT_NE(panelObject, nullptr);
                        const Box panel = rendererBox(*panelObject, w, h);
                        if (d.shade) {
                            const Box shade = rendererBox(*dialog->findChild(d.shade), w, h);
                            EXPECT_TRUE(inside({0, 0, static_cast<float>(w), static_cast<float>(h)}, shade))
                                << "the shade " << shade << " leaves part of the screen undimmed";
                        }
                        if (std::string(d.panel) != (d.shade ? d.shade : "")) {
                            EXPECT_TRUE(inside(panel, {0, 0, static_cast<float>(w), static_cast<float>(h)})) << panel;
                        }
                        for (engine::GameObject* o : shown(dialog)) {
                            auto* b = o->getComponent<engine::Button>();
                            if (!b || o == dialog->findChild(d.shade ? d.shade : "")) continue;
                            auto place = b->placeOn(w, h);
                            engine::Vector2 half;
                            if (!place || !b->pressArea(*place, half)) continue;
                            const Box box{place->x - half.x, place->y - half.y, place->x + half.x, place->y + half.y};
                            EXPECT_TRUE(inside(box, panel)) << o->path() << " " << box << " off its panel " << panel;
                            EXPECT_GE(2 * half.y, std::max(kFinger * place->scale, 44.0f)) << o->path();
                        }
                        for (const Part& part : parts) {
                            if (!part.object->activeInHierarchy()) continue; // hidden whole
                            EXPECT_TRUE(inside(part.box, panel) || !part.box.overlaps(panel))
                                << part.object->path() << " " << part.box << " is cut by the edge of " << panel;
                        }
                        // Its words, as large as the player's text size has them, whole on the panel and
                        // clear of one another.
                        std::vector<Box> words;
                        for (engine::GameObject* o : shown(dialog)) {
                            auto* t = o->getComponent<engine::Text>();
                            if (!t || !t->enabled() || t->text().empty()) continue;
                            auto place = t->placeOn(w, h);
                            ASSERT_TRUE(place);
                            const Box word = wordBoxes.of(*t, *place);
                            EXPECT_TRUE(inside(word, panel)) << o->path() << " " << word << " off its panel " << panel;
                            for (const Box& other : words)
                                EXPECT_FALSE(word.overlaps(other)) << o->path() << " " << word << " over " << other;
                            words.push_back(word);
                        }
                    }
                    if (options) options->ShowHideMenu();
                    else dialog->setActive(false);
                    for (int i = 0; i < 20; ++i) e.frame(1.0f / 60);
                }
            }
        }
    }
}

// The menu's gun name stands at one height for every gun of the carousel, on every screen
// shape: on the bench, below the foot of the wall, and above the row of buttons.
TEST(HudLayout, TheMenusGunNameStandsAtOneHeightForEveryGunBetweenTheWallsFootAndTheButtons) {
    const Shape shapes[] = {{1280, 720}, {1024, 768}, {2400, 1080}, {800, 480}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shapeName(shape));
        const int w = shape.width, h = shape.height;
        engine::RecordingServices services;
        engine::Engine e{services.services()};
        testing_support::startShipped(e);
        e.setScreenSize(w, h);
        e.loadSceneNow(0);
        e.frame(1.0f / 60);
        // The foot of the wall: the backdrop's dark course, a unit below its middle.
        engine::GameObject* backdrop = e.activeScene().findByName("backdrop");
        ASSERT_NE(backdrop, nullptr);
        const float wallFoot =
            e.mainCamera()->worldToScreenPoint(backdrop->transform().position() - engine::Vector3{0, 1.14f, 0}).y;
        auto* play = e.findByPath("Canvas/Play")->getComponent<engine::Button>();
        auto playPlace = play->placeOn(w, h);
        engine::Vector2 playHalf;
        ASSERT_TRUE(playPlace && play->pressArea(*playPlace, playHalf));
        const float rowTop = playPlace->y + playHalf.y;
        std::vector<float> heights;
        for (engine::Transform* g : e.findByPath("Canvas/Guns")->transform().children()) {
            engine::GameObject* name = g->gameObject().findChild("Name");
            ASSERT_NE(name, nullptr) << g->gameObject().path();
            auto* t = name->getComponent<engine::Text>();
            auto place = t->placeOn(w, h);
            ASSERT_TRUE(place);
            const float half = static_cast<float>(t->fontSize) * place->scale * 0.7f; // the line's half height
            EXPECT_LT(place->y + half, wallFoot) << g->gameObject().path() << " reaches the wall";
            EXPECT_GT(place->y - half, rowTop) << g->gameObject().path() << " reaches the buttons";
            heights.push_back(place->y);
        }
        ASSERT_GE(heights.size(), 8u);
        for (float y : heights) EXPECT_FLOAT_EQ(y, heights.front());
    }
}

} // namespace
