/*
 * Runs browserUrl over a table of links and compares the whole result, where an empty string
 * stands for a link with no page to open.
 */
#include "app/web/BrowserLinks.h"

#include <gtest/gtest.h>

namespace {

TEST(BrowserLinks, MarketLinksBecomeTheStoresWebPagesAndOthersPassAsTheyAre) {
    struct Case {
        const char* url;
        const char* opened;
    };
    // The market scheme matches in either letter case but only at the start of the link, so one
    // embedded in an http address is left alone. The query is carried over unchanged.
    const Case cases[] = {
        {"market://details?id=com.quillmoor.slidelock", "https://play.google.com/store/apps/details?id=com.quillmoor.slidelock"},
        {"MARKET://details?id=a.b", "https://play.google.com/store/apps/details?id=a.b"},
        {"market://search?q=pub:Quillmoor", "https://play.google.com/store/search?q=pub:Quillmoor"},
        {"https://example.org/privacy", "https://example.org/privacy"},
        {"http://example.org/market://details?id=x", "http://example.org/market://details?id=x"},
        // Nothing a browser can show: no page, or a query with nothing in it.
        {"market://details?", ""},
        {"market://details", ""},
        {"market://dev?id=1", ""},
        {"market://", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(app::web::browserUrl(c.url), c.opened) << c.url;
}

} // namespace
