// The game's store links as pages a browser can show: a market link names the Play Store's own
// web page for the same app or search, since off Android a market link opens a blank tab.
#pragma once
#include <string>
#include <string_view>

namespace app::web {

// The link to open in a browser tab for `url`: an http or https link as it is, a market
// details or search link as the Play Store's page of the same query; empty for any other
// market link (nothing a browser could show).
inline std::string browserUrl(std::string_view url) {
    auto startsWithNoCase = [](std::string_view s, std::string_view prefix) {
        if (s.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            char c = s[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != prefix[i]) return false;
        }
        return true;
    };
    constexpr std::string_view market = "market://";
    if (!startsWithNoCase(url, market)) return std::string(url);
    const std::string_view rest = url.substr(market.size());
    struct Page {
        std::string_view market, web;
    };
    constexpr Page pages[] = {{"details?", "https://play.google.com/store/apps/details?"},
                              {"search?", "https://play.google.com/store/search?"}};
    for (const Page& p : pages)
        if (rest.size() > p.market.size() && rest.substr(0, p.market.size()) == p.market)
            return std::string(p.web).append(rest.substr(p.market.size()));
    return {};
}

} // namespace app::web
