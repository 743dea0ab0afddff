// Guards the artwork that ships: every part the gun scenes can name exists, is an SVG document
// with a view box the size of its part, keeps to the SVG that SDL_image draws (no filters, no
// text), and rasterises to a picture that shows something.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/loop/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
const fs::path kArt = fs::path(SLIDELOCK_CONTENT_DIR) / "art";

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

nlohmann::json pieces() { return nlohmann::json::parse(readText(kArt / "pieces.json")); }

std::vector<fs::path> allSvgFiles() {
    std::vector<fs::path> out;
    for (auto& e : fs::recursive_directory_iterator(kArt))
        if (e.is_regular_file() && e.path().extension() == ".svg") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

struct ViewBox {
    bool found = false;
    double x = 0, y = 0, w = 0, h = 0;
};

ViewBox viewBoxOf(const std::string& svg) {
    static const std::regex root(
        R"(^\s*(<\?xml[^>]*>\s*)?<svg\b[^>]*\bviewBox="\s*([-0-9.e]+)[ ,]+([-0-9.e]+)[ ,]+([-0-9.e]+)[ ,]+([-0-9.e]+)\s*")");
    std::smatch m;
    ViewBox v;
    if (!std::regex_search(svg, m, root)) return v;
    v.found = true;
    v.x = std::stod(m[2]), v.y = std::stod(m[3]), v.w = std::stod(m[4]), v.h = std::stod(m[5]);
    return v;
}

// The elements content/art/README.md allows.
const std::set<std::string> kAllowed = {"svg",  "defs",     "g",       "path",           "rect",           "circle", "ellipse",
                                        "line", "polyline", "polygon", "linearGradient", "radialGradient", "stop"};

TEST(ShippedArt, EveryGunSceneHasItsArtAndEveryNamedFileExistsWithAViewBoxOfItsPartsSize) {
    nlohmann::json table = pieces();
    for (const char* gun : {"ak47", "pistol", "ar15", "shotgun", "pump", "revolver", "striker", "smg"}) {
        SCOPED_TRACE(gun);
        ASSERT_TRUE(table.contains(gun));
        for (const char* part : {"trigger", "slide", "grip"}) EXPECT_TRUE(table[gun].contains(part)) << part;
    }
    for (auto& [gun, parts] : table.items()) {
        for (auto& [part, info] : parts.items()) {
            SCOPED_TRACE(gun + "/" + part);
            fs::path file = kArt / info.at("art").get<std::string>();
            ASSERT_TRUE(fs::exists(file)) << file;
            ViewBox v = viewBoxOf(readText(file));
            ASSERT_TRUE(v.found) << file << " has no root svg element with a viewBox";
            ASSERT_GT(v.w, 0);
            ASSERT_GT(v.h, 0);
            // The engine stretches the art over the renderer's size: any other shape distorts it.
            double w = info.at("size")[0].get<double>(), h = info.at("size")[1].get<double>();
            EXPECT_NEAR(v.w / v.h, w / h, 0.01 * w / h) << file;
        }
    }
}

TEST(ShippedArt, EveryFileKeepsToTheElementsTheRasteriserDraws) {
    static const std::regex tag(R"(<\s*([A-Za-z][A-Za-z0-9:_-]*))");
    auto files = allSvgFiles();
    ASSERT_GT(files.size(), 40u);
    for (const fs::path& f : files) {
        std::string svg = readText(f);
        EXPECT_TRUE(viewBoxOf(svg).found) << f << " has no root svg element with a viewBox";
        for (auto it = std::sregex_iterator(svg.begin(), svg.end(), tag); it != std::sregex_iterator(); ++it)
            EXPECT_TRUE(kAllowed.count((*it)[1].str())) << f << " uses <" << (*it)[1] << ">";
        // Every paint server a file refers to is defined in it.
        static const std::regex ref(R"(url\(#([^)]+)\))");
        for (auto it = std::sregex_iterator(svg.begin(), svg.end(), ref); it != std::sregex_iterator(); ++it)
            EXPECT_NE(svg.find("id=\"" + (*it)[1].str() + "\""), std::string::npos) << f << " refers to #" << (*it)[1];
    }
}

TEST(ShippedArt, EveryFileRasterisesToAPictureThatShowsSomething) {
    for (const fs::path& f : allSvgFiles()) {
        SDL_RWops* rw = SDL_RWFromFile(f.string().c_str(), "rb");
        ASSERT_NE(rw, nullptr) << f;
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 96, 0);
        SDL_RWclose(rw);
        ASSERT_NE(s, nullptr) << f << ": " << IMG_GetError();
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        ASSERT_NE(rgba, nullptr);
        int opaque = 0;
        for (int y = 0; y < rgba->h; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x)
                if (row[x * 4 + 3] > 128) ++opaque;
        }
        EXPECT_GT(opaque, rgba->w * rgba->h / 50) << f << " draws (almost) nothing";
        SDL_FreeSurface(rgba);
    }
}

// Each scene of the build list, loaded as the game loads it: every file its renderers name
// (parts, scenery, the looks of its particles) goes through the backend's rasteriser at the size
// the scene draws it at 720p, so a file the game would fail on fails here.
TEST(ShippedArt, EveryArtFileOfEveryShippedSceneLoadsAndRasterises) {
    testing_support::TestEngine t;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
    int scenesWithArt = 0;
    for (const engine::SceneEntry& entry : testing_support::shippedContent().buildList()) {
        SCOPED_TRACE(entry.name);
        engine::Scene scene(entry.name, -1);
        entry.build(scene);
        engine::DrawList list;
        std::set<std::string> files;
        for (const auto& o : scene.objects())
            if (auto* r = o->getComponent<engine::Renderer>(); r && !r->art.empty() && files.insert(r->artFile()).second) {
                engine::DrawItem& d = list.items.emplace_back();
                d.kind = engine::DrawItem::Kind::Art;
                d.x = d.y = 360;
                // 72 px a world unit, as the gun scenes' camera shows them at 720p; widgets in pixels.
                float k = r->size.x > 50 ? 1.0f : 72.0f;
                d.width = std::max(2.0f, r->size.x * k), d.height = std::max(2.0f, r->size.y * k);
                d.art = r->artFile();
            }
        if (files.empty()) continue;
        ++scenesWithArt;
        engine::sdl::SdlRenderer renderer(target);
        EXPECT_NO_THROW(renderer.draw(list, 720));
        EXPECT_EQ(renderer.artRasterisations(), static_cast<int>(files.size()));
    }
    EXPECT_GE(scenesWithArt, 9) << "the eight guns and the menu draw art";
    SDL_DestroyRenderer(target);
    SDL_FreeSurface(surface);
}

} // namespace
