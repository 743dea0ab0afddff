/*
 * Checks how art files are judged before rasterising, first as text in memory and then as files on
 * disk. xmlProblem takes a document and returns an empty string when it is well-formed, or a
 * message that may carry a line:column position. artFileProblem does the same for a path and puts
 * the file's name in front of the fault. The first test feeds hand-written snippets to the former;
 * the second damages a real picture, writes each version to a temporary folder and gives it to the
 * latter. Faults are matched as substrings, so the quoted wording and positions must stay stable
 * while the rest of a message may change.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/render/ArtFile.h"
#include "tests/engine/prefs/TempFolder.h"

using namespace engine;

namespace {

using namespace std::string_literals;

// Positions count lines and columns from 1. In the first cut document the text ends after its
// third newline, so the fault is at 4:1, while <g> stands after two blanks on the second line,
// hence 2:3. A torn tag is reported where it starts: in <svg><g><rect the last tag begins at
// column 9.
TEST(ArtFile, OnlyAWholeWellFormedXmlDocumentPasses) {
    struct Case {
        // A std::string rather than a C string, so the case with a NUL inside keeps its full
        // length. Read as a C string it would end at <svg> and test an unclosed element instead.
        std::string text;
        std::string fault; // empty: well-formed; otherwise a part of the message
    } cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width='2' height="1"/></svg>)", ""},
        {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- made by hand -->\n"
         "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n"
         "<svg><title>A &amp; B &#x2014; &#38; \xC3\xA9</title><![CDATA[ <not a tag> ]]><?note x?></svg>\n<!-- end -->\n",
         ""},
        // Cut short: in an element, in a tag, in a value, in a comment.
        {"<svg>\n  <g>\n    <rect/>\n", "at 4:1: the element <g> opened at 2:3 is not closed"},
        {"<svg><g><rect width=\"2\"", "at 1:9: the tag <rect is cut short"},
        {"<svg><g>", "at 1:9: the element <g> opened at 1:6 is not closed"},
        {"<svg><rect width=\"2", "the value of width is never closed"},
        {"<svg><!-- half", "at 1:6: a comment that is never closed"},
        {"", "the document has no root element"},
        {"<svg><g></svg>", "at 1:9: </svg> closes <g> opened at 1:6"},
        {"<svg></svg><svg></svg>", "at 1:12: more after the root element has ended"},
        {"<svg/>trailing", "more after the root element has ended"},
        {"text<svg/>", "at 1:1: text before the root element"},
        {"<svg>\0</svg>"s, "at 1:6: the character U+0000, which XML does not allow"},
        {"<svg>\x01</svg>", "U+0001"},
        {"<svg>\xC3</svg>", "at 1:6: a byte that is not UTF-8"},
        {"<svg>\xC0\xAF</svg>", "a byte that is not UTF-8"}, // an overlong '/'
        {"<svg>\xED\xA0\x80</svg>", "a byte that is not UTF-8"}, // a surrogate
        {"<svg>\xEF\xBF\xBE</svg>", "U+FFFE"},
        {"<svg width=\"1\" width=\"2\"/>", "at 1:16: the attribute width given twice"},
        {"<svg width=1/>", "expected a quoted value for width"},
        {"<svg width/>", "expected '=' after the attribute width"},
        {"<svg width=\"1\"height=\"2\"/>", "expected a blank, \">\" or \"/>\" in the tag <svg>"},
        {"<svg a=\"<\"/>", "a '<' in the value of a"},
        {"<svg>&nbsp;</svg>", "the entity &nbsp; (only"},
        {"<svg>a & b</svg>", "a '&' that starts no entity or character reference"},
        {"<svg>&#0;</svg>", "a character reference to a character XML does not allow"},
        {"<svg>&#x110000;</svg>", "beyond U+10FFFF"},
        {"<svg>&#xZ;</svg>", "a character reference with a stray 'Z'"},
        {"<svg>]]></svg>", "\"]]>\" in text"},
        {"<svg><!-- a -- b --></svg>", "\"--\" inside a comment"},
        {"<svg><?xml version=\"1.0\"?></svg>", "an XML declaration that is not at the very start"},
        {"<!DOCTYPE svg [ <!ENTITY x \"y\"> ]><svg/>", "an internal subset"},
        {"<svg><!ELEMENT g ANY></svg>", "a declaration inside an element"},
        {"<svg><1/></svg>", "expected an element name after '<'"},
        {"</svg>", "expected the root element"},
        {"<?xml version='1.1' standalone=\"yes\"?><svg/>", ""},
        {"<?xml encoding=\"UTF-8\"?><svg/>", "at 1:7: expected version in the XML declaration"},
        {"<?xml version=\"1=.0\"?><svg/>", "an XML declaration with the version \"1=.0\""},
        {"<?xml version=\"1.0\" encod ng=\"UTF-8\"?><svg/>", "expected \"?>\" to end the XML declaration"},
        {"<?xml version=\"1.0\" standalone=\"no\" encoding=\"UTF-8\"?><svg/>", "expected \"?>\""},
        {"<?xml version=\"1.0\"", "at 1:1: expected \"?>\" to end the XML declaration"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string fault = xmlProblem(c.text);
        // The empty case needs its own comparison: find("") matches at 0 in any string, so a
        // well-formed document wrongly reported as faulty would still pass.
        if (c.fault.empty()) EXPECT_EQ(fault, "");
        else EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    }
}

TEST(ArtFile, AnSvgCutInHalfOrHoldingANulByteIsNotHandedToTheRasteriser) {
    std::ifstream in(std::filesystem::path(SLIDELOCK_CONTENT_DIR) / "art" / "menu" / "ak47.svg", std::ios::binary);
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string svg = whole.str();
    // A file that failed to open leaves an empty string, so this stops the test before the cuts
    // below, which need at least 200 bytes and a closing tag to work on.
    ASSERT_GT(svg.size(), 1000u);
    engine::testing::TempFolder dir;
    // half.svg may be cut anywhere, even inside a tag. half-at-a-tag.svg ends just before the
    // first '<' at or after the middle, so only open elements can be at fault. unclosed.svg loses
    // the last </svg> and what follows it, and nul.svg gains 64 zero bytes after byte 200 but
    // loses nothing.
    const struct {
        const char* name;
        std::string text;
        // Null marks the one file that must be accepted.
        const char* fault;
    } cases[] = {
        {"whole.svg", svg, nullptr},
        {"half.svg", svg.substr(0, svg.size() / 2), "is not a whole XML document"},
        {"half-at-a-tag.svg", svg.substr(0, svg.find('<', svg.size() / 2)), "is not closed"},
        {"unclosed.svg", svg.substr(0, svg.rfind("</svg>")), "the element <svg> opened at 1:1 is not closed"},
        {"nul.svg", svg.substr(0, 200) + std::string(64, '\0') + svg.substr(200), "U+0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the file is read back on the next line.
        std::ofstream(dir / c.name, std::ios::binary) << c.text;
        std::string problem = artFileProblem(dir / c.name);
        if (!c.fault) {
            EXPECT_EQ(problem, "");
            continue;
        }
        // Each damaged file gets the same opening with its full path; the check after it looks for
        // the particular fault.
        EXPECT_NE(problem.find("the art file " + (dir / c.name).string() + " is not a whole XML document"), std::string::npos)
            << problem;
        EXPECT_NE(problem.find(c.fault), std::string::npos) << problem;
    }
}

} // namespace
