// Which links may be handed to the desktop, and the recording opener that follows the same rule.
#include "engine/services/RecordingLog.h"
#include "engine/services/RecordingUrlOpener.h"
#include "engine/services/UrlPolicy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

// One table serves both tests below, so the policy and the recording opener are held to the same
// answers.
struct UrlCase {
    std::string url;
    bool openable;
};

// The scheme counts in either case but must stand at the very start, so a leading space or dash
// refuses the link, and a bare "http:" is not enough. A space further in is fine, while control
// characters, DEL included, are not. The entry with a NUL gives its length, 20 characters plus the
// NUL; built without it, the string would stop early and be an ordinary link.
const UrlCase urlCases[] = {
    {"http://example.com/privacy", true},
    {"https://example.com/privacy?x=1&y=2", true},
    {"HTTPS://EXAMPLE.COM", true},
    {"market://details?id=com.quillmoor.slidelock", true},
    {"market://search?q=pub:Quillmoor", true},
    {"MaRkEt://details?id=x", true},
    {"https://example.com/a b", true},
    {"file:///etc/passwd", false},
    {"javascript:alert(1)", false},
    {"ftp://example.com/file", false},
    {"", false},
    {"http", false},
    {"http:", false},
    {"example.com/privacy", false},
    {"-https://example.com", false},
    {" https://example.com", false},
    {"httpx://example.com", false},
    {"https://example.com/\nrm -rf /", false},
    {"https://example.com/\r", false},
    {"https://example.com/\t", false},
    {std::string("https://example.com/\0x", 21), false},
    {"https://example.com/\x7f", false},
};

TEST(UrlPolicy, OnlyWebAndStoreLinksWithoutControlCharactersAreOpenable) {
    for (const UrlCase& c : urlCases) EXPECT_EQ(isOpenableUrl(c.url), c.openable) << printableUrl(c.url);
}

TEST(UrlPolicy, TheRecordingOpenerAcceptsAndRefusesTheSameAndLogsEachRefusal) {
    RecordingLog log;
    RecordingUrlOpener opener(&log);
    std::vector<std::string> accepted;
    std::size_t refused = 0;
    for (const UrlCase& c : urlCases) {
        EXPECT_EQ(opener.open(c.url), c.openable) << printableUrl(c.url);
        if (c.openable) {
            accepted.push_back(c.url);
        } else {
            ++refused;
            // The log must grow by one line per refusal. A line logged for an accepted link would
            // upset the count at the next refusal.
            ASSERT_EQ(log.lines().size(), refused);
            std::string quoted(1, '"');
            quoted += printableUrl(c.url);
            quoted += '"';
            EXPECT_THAT(log.lines().back(), ::testing::HasSubstr(quoted));
        }
    }
    // Accepted links are kept in order and exactly as given, without the escaping used for the
    // log.
    EXPECT_EQ(opener.opened(), accepted);
}

TEST(UrlPolicy, ARefusedUrlIsLoggedOnOneLine) {
    // The newline and the escape character must come out as the visible text \x0a and \x1b.
    // Otherwise a link could start a log line of its own or send commands to a terminal.
    const std::string line = refusedUrlLine("https://x/\nfake line\x1b[2J");
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(line.find('\x1b'), std::string::npos);
    EXPECT_THAT(line, ::testing::HasSubstr("https://x/\\x0afake line\\x1b[2J"));
}

} // namespace
} // namespace engine
