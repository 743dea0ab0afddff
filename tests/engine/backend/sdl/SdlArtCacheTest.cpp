#include <gtest/gtest.h>

#include <string>

#include "engine/backend/sdl/SdlArtCache.h"

using namespace engine;

namespace {

// The rewrite is what makes SDL_image's loader (which keeps a picture's aspect ratio and knows
// only the root's size) draw a part stretched to its renderer's size, and turned once where a
// large part rests at an angle: each case is a small document in and the exact text out.
TEST(SvgRewrite, TheRootIsSizedToTheDrawnPictureAndToldToStretch) {
    struct Case {
        const char* what;
        const char* in;
        int w, h;
        const char* out;
    } cases[] = {
        {"a viewBox made from the width and height",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><rect/></svg>)", 80, 30,
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="30" viewBox="0 0 40.000000 20.000000" preserveAspectRatio="none"><rect/></svg>)"},
        {"a viewBox kept, the aspect ratio's own setting replaced, other attributes kept as quoted",
         R"(<svg viewBox="0 0 10 5" preserveAspectRatio="xMidYMid meet" fill='red'><path d="M0 0h10"/></svg>)", 7, 9,
         R"(<svg fill='red' width="7" height="9" viewBox="0 0 10 5" preserveAspectRatio="none"><path d="M0 0h10"/></svg>)"},
        {"the prolog and comments before the root kept",
         "<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\"> -->\n<svg\n  width=\"4\" height=\"2\"><g/></svg>\n", 8, 4,
         "<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\"> -->\n<svg width=\"8\" height=\"4\" viewBox=\"0 0 4.000000 2.000000\" "
         "preserveAspectRatio=\"none\"><g/></svg>\n"},
        {"spaces around the equals sign, a word without a value and a quote left open skipped",
         R"(<svg width = "4" lone y='1' height="2" bad="open><g/></svg>)", 8, 4,
         R"(<svg y='1' width="8" height="4" viewBox="0 0 4.000000 2.000000" preserveAspectRatio="none"><g/></svg>)"},
        {"an empty picture closed on itself", R"(<svg width="4" height="2"/>)", 8, 4,
         R"(<svg width="8" height="4" viewBox="0 0 4.000000 2.000000" preserveAspectRatio="none"/>)"},
        {"no size of its own: only the drawn size", R"(<svg><rect/></svg>)", 5, 6, R"(<svg width="5" height="6"><rect/></svg>)"},
        {"another root left as it is", R"(<html><svg width="4" height="2"/></html>)", 8, 4,
         R"(<html><svg width="4" height="2"/></html>)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sdl::stretchedSvgDocument(c.in, c.w, c.h), c.out);
    }
}

TEST(SvgRewrite, ATurnedPictureIsDrawnIntoItsBoxThroughOneGroup) {
    struct Case {
        const char* what;
        sdl::SvgTurn turn;
        const char* group;
    } cases[] = {
        // Counter-clockwise in the game is clockwise in SVG's y-down frame.
        {"a quarter turn",
         {90, false, false, 40, 20},
         R"x(<g transform="translate(20 10) rotate(-90) scale(2 1) translate(-5 -10)">)x"},
        {"mirrored across",
         {0, true, false, 20, 40},
         R"x(<g transform="translate(10 20) rotate(-0) scale(-2 1) translate(-5 -10)">)x"},
        {"upside down and turned back a little",
         {-30, false, true, 38, 45},
         R"x(<g transform="translate(19 22.5) rotate(30) scale(2 -1) translate(-5 -10)">)x"},
    };
    const std::string in = R"(<svg viewBox="0 0 10 20"><rect width="10" height="20"/></svg>)";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string box = std::to_string(c.turn.boxW) + "\" height=\"" + std::to_string(c.turn.boxH);
        const std::string viewBox = std::to_string(c.turn.boxW) + " " + std::to_string(c.turn.boxH);
        EXPECT_EQ(sdl::stretchedSvgDocument(in, 20, 20, &c.turn), "<svg width=\"" + box + "\" viewBox=\"0 0 " + viewBox +
                                                                      "\" preserveAspectRatio=\"none\">" + c.group +
                                                                      R"(<rect width="10" height="20"/></g></svg>)");
    }
}

// A crop keeps the picture's scale: its viewBox is the part's own stretch of the picture's units.
TEST(SvgRewrite, ACropIsThePartOfThePictureAtItsPlace) {
    const std::string in = R"(<svg width="20" height="10" viewBox="-10 0 20 10"><g/></svg>)";
    const SDL_Rect crop{100, 25, 50, 40}; // of the picture drawn at 200 x 100: 10 px a unit
    EXPECT_EQ(sdl::stretchedSvgDocument(in, 200, 100, nullptr, &crop),
              R"(<svg width="50" height="40" viewBox="0 2.5 5 4" preserveAspectRatio="none"><g/></svg>)");
}

} // namespace
