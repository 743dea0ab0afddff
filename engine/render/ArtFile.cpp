/*
 * Tells whether an art file is a complete SVG document, answering with a sentence about the first
 * problem or an empty string. artFileProblem loads the whole file, looks for the root's name with
 * the quick scan of rootElement, and only then has XmlChecker go through every byte. XmlChecker
 * first validates the encoding, then walks the grammar with one shared cursor, i_. Its methods
 * report trouble by throwing a Fault with a byte offset, which problem() turns into line and
 * column. svgRootOffset uses the quick scan alone, so an answer from it does not mean that the
 * document is well formed.
 */
#include "engine/render/ArtFile.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <unordered_set>
#include <vector>

#include "engine/core/ContentPath.h"

namespace engine {

namespace {

// A strict reader of XML 1.0's well-formedness rules over a UTF-8 text, built to say where a
// document is cut short, unclosed or holds bytes XML does not allow. It builds nothing: names
// are checked for their ASCII characters, and any non-ASCII character counts as a name
// character.
class XmlChecker {
public:
    // Only a view is kept, so the text must outlive the checker.
    explicit XmlChecker(std::string_view text) : t_(text) {}

    // characters() runs first so that the grammar pass can take any byte from 0x80 up as part of a
    // valid character without decoding it. A bad byte near the end is therefore reported ahead of
    // an unclosed tag before it.
    std::string problem() {
        try {
            characters();
            document();
        } catch (const Fault& f) {
            return "at " + position(f.at) + ": " + f.what;
        }
        return {};
    }

private:
    // Carries a failure out of any depth of the grammar methods; problem() catches it, so it does
    // not reach callers.
    struct Fault {
        std::size_t at;
        std::string what;
    };
    // A start tag still waiting for its end tag; `at` is the offset of its '<', kept for the error
    // message.
    struct Open {
        std::string_view name;
        std::size_t at;
    };

    [[noreturn]] void fail(std::size_t at, std::string what) const { throw Fault{at, std::move(what)}; }

    std::string position(std::size_t at) const {
        std::size_t line = 1, lineStart = 0;
        for (std::size_t k = 0; k < at && k < t_.size(); ++k)
            if (t_[k] == '\n') {
                ++line;
                lineStart = k + 1;
            }
        return std::to_string(line) + ":" + std::to_string(at - lineStart + 1);
    }

    static bool isCharacter(std::uint32_t c) {
        return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
               (c >= 0x10000 && c <= 0x10FFFF);
    }

    // The whole text is UTF-8 of characters XML allows: no NUL or other control byte, no
    // overlong or surrogate sequence.
    void characters() const {
        const auto* b = reinterpret_cast<const unsigned char*>(t_.data());
        for (std::size_t k = 0; k < t_.size();) {
            std::uint32_t c = b[k];
            std::size_t n = 1;
            if (c >= 0x80) {
                // The sequence's length, its lead byte's bits, and the least character it may carry.
                static constexpr struct {
                    std::uint32_t mask, lead, bits, least;
                    std::size_t length;
                } kForms[] = {{0xE0, 0xC0, 0x1F, 0x80, 2}, {0xF0, 0xE0, 0x0F, 0x800, 3}, {0xF8, 0xF0, 0x07, 0x10000, 4}};
                std::uint32_t least = 0;
                n = 0;
                // The bytes C3 A9 match the first form: n is 2 and C3 keeps the bits 3; the loop
                // below then makes (3 << 6) | 0x29 = 0xE9. A stray continuation byte such as 0x80
                // matches no form and leaves n at 0.
                for (const auto& f : kForms)
                    if ((c & f.mask) == f.lead) {
                        n = f.length;
                        c &= f.bits;
                        least = f.least;
                    }
                if (n == 0) fail(k, "a byte that is not UTF-8");
                // Must come before the loop, which reads up to b[k + n - 1].
                if (k + n > t_.size()) fail(k, "a UTF-8 sequence cut short");
                for (std::size_t m = 1; m < n; ++m) {
                    if ((b[k + m] & 0xC0) != 0x80) fail(k, "a byte that is not UTF-8");
                    c = (c << 6) | (b[k + m] & 0x3F);
                }
                // C0 80 decodes to 0, below the least of 0x80 for two bytes, so this overlong form
                // is refused. A value above 0x10FFFF gets past here and is refused by isCharacter.
                if (c < least || (c >= 0xD800 && c <= 0xDFFF)) fail(k, "a byte that is not UTF-8");
            }
            if (!isCharacter(c)) {
                char code[16];
                std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
                fail(k, std::string("the character ") + code + ", which XML does not allow");
            }
            k += n;
        }
    }

    // Close to the end the comparison just fails, but compare throws std::out_of_range if i_ is
    // past the size, so every step must keep i_ at or below it.
    bool at(std::string_view s) const { return t_.compare(i_, s.size(), s) == 0; }
    bool atEnd() const { return i_ >= t_.size(); }
    static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    static bool isNameStart(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || static_cast<unsigned char>(c) >= 0x80;
    }
    static bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

    // Tells whether it skipped anything, for the places where XML demands a blank and not merely
    // allows one.
    bool blanks() {
        std::size_t from = i_;
        while (!atEnd() && isBlank(t_[i_])) ++i_;
        return i_ > from;
    }

    // Returns a view into the text and leaves i_ on the first character after the name; `what`
    // serves the message only.
    std::string_view name(const char* what) {
        std::size_t from = i_;
        if (atEnd() || !isNameStart(t_[i_])) fail(i_, std::string("expected ") + what);
        while (!atEnd() && isNameChar(t_[i_])) ++i_;
        return t_.substr(from, i_ - from);
    }

    // Moves past `end`, which must come before the text does.
    void skipPast(std::string_view end, std::size_t from, const char* what) {
        // The search starts at i_; `from` is where the construct began and is used only to place
        // the error.
        std::size_t k = t_.find(end, i_);
        if (k == std::string_view::npos) fail(from, std::string(what) + " that is never closed");
        i_ = k + end.size();
    }

    void document() {
        if (at("\xEF\xBB\xBF")) i_ = 3;
        // The character after "<?xml" is tested so that a target such as "xml-stylesheet" is left
        // to instruction().
        if (at("<?xml") && i_ + 5 < t_.size() && (isBlank(t_[i_ + 5]) || t_[i_ + 5] == '?')) declaration();
        bool doctype = false;
        while (true) {
            blanks();
            if (atEnd()) fail(i_, "the document has no root element");
            // Has to come before the "<!" test below, which would otherwise refuse a comment in
            // front of the root.
            if (misc()) continue;
            if (at("<!DOCTYPE")) {
                if (doctype) fail(i_, "a second document type declaration");
                doctype = true;
                documentType();
                continue;
            }
            if (t_[i_] != '<') fail(i_, "text before the root element");
            if (at("</") || at("<!")) fail(i_, "expected the root element");
            break;
        }
        // i_ is on the root's '<' here, which elements() relies on.
        elements();
        while (true) {
            blanks();
            if (atEnd()) return;
            if (!misc()) fail(i_, "more after the root element has ended");
        }
    }

    // <?xml version="1.0" encoding="UTF-8" standalone="no"?>: the version, then optionally the
    // encoding and the standalone flag, in that order.
    void declaration() {
        std::size_t from = i_;
        i_ += 5;
        const struct {
            std::string_view name;
            bool required;
            bool (*valid)(std::string_view);
        } kParts[] = {
            {"version", true,
             [](std::string_view v) {
                 return v.size() > 2 && v.substr(0, 2) == "1." &&
                        v.substr(2).find_first_not_of("0123456789") == std::string_view::npos;
             }},
            {"encoding", false,
             [](std::string_view v) {
                 return !v.empty() && std::isalpha(static_cast<unsigned char>(v[0])) &&
                        v.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._-") ==
                            std::string_view::npos;
             }},
            {"standalone", false, [](std::string_view v) { return v == "yes" || v == "no"; }},
        };
        // Each part is tried once in table order, so a part given twice or out of order is left
        // unread and fails at the "?>" test.
        for (const auto& part : kParts) {
            std::size_t before = i_;
            bool blank = blanks();
            if (!blank || !at(part.name)) {
                if (part.required) fail(i_, "expected " + std::string(part.name) + " in the XML declaration");
                // Gives back the blank too, as the next part needs it: with version="1.0"
                // standalone="yes", the try for encoding skips the blank, finds no match and
                // returns to it.
                i_ = before;
                continue;
            }
            i_ += part.name.size();
            blanks();
            if (atEnd() || t_[i_] != '=') fail(i_, "expected '=' after " + std::string(part.name) + " in the XML declaration");
            ++i_;
            blanks();
            if (atEnd() || (t_[i_] != '"' && t_[i_] != '\'')) fail(i_, "expected a quoted " + std::string(part.name));
            // The value ends at the same kind of quote that opened it, so the other kind may stand
            // inside as far as this search goes.
            std::size_t close = t_.find(t_[i_], i_ + 1);
            if (close == std::string_view::npos) fail(i_, "the " + std::string(part.name) + " is never closed");
            if (!part.valid(t_.substr(i_ + 1, close - i_ - 1)))
                fail(i_,
                     "an XML declaration with the " + std::string(part.name) + " " + std::string(t_.substr(i_, close - i_ + 1)));
            i_ = close + 1;
        }
        blanks();
        // At the end of the text the error points to the start of the declaration, otherwise to
        // the unexpected character.
        if (!at("?>")) fail(atEnd() ? from : i_, "expected \"?>\" to end the XML declaration");
        i_ += 2;
    }

    // A comment or a processing instruction, if one starts here.
    bool misc() {
        if (at("<!--")) {
            comment();
            return true;
        }
        if (at("<?")) {
            instruction();
            return true;
        }
        return false;
    }

    void comment() {
        std::size_t from = i_;
        i_ += 4;
        // XML forbids "--" inside a comment, so the first one found has to be the start of "-->".
        // Searching after the opening four characters keeps "<!-->" from passing as a whole
        // comment.
        std::size_t dashes = t_.find("--", i_);
        if (dashes == std::string_view::npos) fail(from, "a comment that is never closed");
        if (dashes + 2 >= t_.size() || t_[dashes + 2] != '>') fail(dashes, "\"--\" inside a comment");
        i_ = dashes + 3;
    }

    void instruction() {
        std::size_t from = i_;
        i_ += 2;
        std::string_view target = name("the target of a processing instruction");
        // Setting bit 0x20 folds ASCII capitals to small letters, so "XML" and "Xml" are refused
        // as well. A proper declaration at the start was already taken by document().
        if (target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' && (target[2] | 0x20) == 'l')
            fail(from, "an XML declaration that is not at the very start");
        if (!at("?>") && !blanks()) fail(i_, "expected a blank or \"?>\" after the target of a processing instruction");
        skipPast("?>", from, "a processing instruction");
    }

    void documentType() {
        std::size_t from = i_;
        i_ += 9;
        char quote = 0;
        for (; !atEnd(); ++i_) {
            char c = t_[i_];
            // Inside quotes a '>' or '[' belongs to an identifier and must not end the declaration
            // or count as a subset.
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '[') {
                fail(i_, "a document type declaration with an internal subset (not read here)");
            } else if (c == '>') {
                ++i_;
                return;
            }
        }
        fail(from, "a document type declaration that is never closed");
    }

    // "&amp;", "&#38;", "&#x26;": one of the five entities XML predefines, or a character.
    void reference() {
        std::size_t from = i_++;
        std::size_t semi = t_.find(';', i_);
        // The limit of 12 characters keeps a bare '&' from pairing with a ';' far away;
        // "#x10FFFF", the highest character in hex, needs 8.
        if (semi == std::string_view::npos || semi - i_ > 12) fail(from, "a '&' that starts no entity or character reference");
        std::string_view body = t_.substr(i_, semi - i_);
        i_ = semi + 1;
        if (!body.empty() && body[0] == '#') {
            bool hex = body.size() > 1 && body[1] == 'x';
            std::string_view digits = body.substr(hex ? 2 : 1);
            std::uint32_t c = 0;
            if (digits.empty()) fail(from, "a character reference without digits");
            for (char d : digits) {
                int v = d >= '0' && d <= '9'          ? d - '0'
                        : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10
                        : hex && d >= 'A' && d <= 'F' ? d - 'A' + 10
                                                      : -1;
                if (v < 0) fail(from, "a character reference with a stray '" + std::string(1, d) + "'");
                // "#x26" gives 2, then 2 * 16 + 6 = 38, which is '&'. Checking the limit after
                // each digit keeps c small enough that the next multiplication cannot overflow 32
                // bits.
                c = c * (hex ? 16 : 10) + static_cast<std::uint32_t>(v);
                if (c > 0x10FFFF) fail(from, "a character reference beyond U+10FFFF");
            }
            if (!isCharacter(c)) fail(from, "a character reference to a character XML does not allow");
            return;
        }
        if (body != "amp" && body != "lt" && body != "gt" && body != "quot" && body != "apos")
            fail(from, "the entity &" + std::string(body) + "; (only &amp; &lt; &gt; &quot; &apos; are known)");
    }

    // Attributes and the end of a start tag; true for an empty element ("/>").
    bool attributes(std::string_view element, std::size_t from) {
        // Holds views into the text. Names are compared as written, without resolving namespace
        // prefixes.
        std::unordered_set<std::string_view> seen;
        while (true) {
            bool blank = blanks();
            if (atEnd()) fail(from, "the tag <" + std::string(element) + " is cut short");
            if (at("/>")) {
                i_ += 2;
                return true;
            }
            if (t_[i_] == '>') {
                ++i_;
                return false;
            }
            // Tested only after both tag ends, which need no blank before them; a="1"b="2" is
            // refused here.
            if (!blank) fail(i_, "expected a blank, \">\" or \"/>\" in the tag <" + std::string(element) + ">");
            std::size_t attributeAt = i_;
            std::string_view attribute = name("an attribute name");
            if (!seen.insert(attribute).second) fail(attributeAt, "the attribute " + std::string(attribute) + " given twice");
            blanks();
            if (atEnd() || t_[i_] != '=') fail(i_, "expected '=' after the attribute " + std::string(attribute));
            ++i_;
            blanks();
            if (atEnd() || (t_[i_] != '"' && t_[i_] != '\'')) fail(i_, "expected a quoted value for " + std::string(attribute));
            char quote = t_[i_++];
            std::size_t valueAt = i_;
            // A '>' or the other kind of quote may stand in a value. reference() moves i_ past its
            // ';' itself, so only the plain branch steps forward.
            while (true) {
                if (atEnd()) fail(valueAt - 1, "the value of " + std::string(attribute) + " is never closed");
                char c = t_[i_];
                if (c == quote) break;
                if (c == '<') fail(i_, "a '<' in the value of " + std::string(attribute));
                if (c == '&') reference();
                else ++i_;
            }
            ++i_;
        }
    }

    // The root element and everything in it, without recursion: a document nests as deep as
    // it likes.
    void elements() {
        // Holds the open elements from the root inward. The first pass starts on the root's '<'
        // and either pushes it or, for an empty root such as <svg/>, ends the loop. Later passes
        // run only while something is open, so open.back() is valid wherever it is used.
        std::vector<Open> open;
        do {
            if (atEnd()) {
                const Open& o = open.back();
                fail(t_.size(), "the element <" + std::string(o.name) + "> opened at " + position(o.at) + " is not closed");
            }
            char c = t_[i_];
            if (c == '&') {
                reference();
            } else if (c != '<') {
                std::size_t next = t_.find_first_of("<&", i_);
                if (next == std::string_view::npos) next = t_.size();
                // XML allows "]]>" only as the end of a CDATA section. It holds neither '<' nor
                // '&', so looking within this one run of text cannot miss one.
                std::size_t cdataEnd = t_.substr(i_, next - i_).find("]]>");
                if (cdataEnd != std::string_view::npos) fail(i_ + cdataEnd, "\"]]>\" in text");
                i_ = next;
            } else if (at("</")) {
                std::size_t from = i_;
                i_ += 2;
                std::string_view closing = name("an element name after \"</\"");
                blanks();
                if (atEnd() || t_[i_] != '>') fail(i_, "expected '>' to end </" + std::string(closing));
                ++i_;
                // The innermost open element must match byte for byte, prefix included: <svg:g> is
                // not closed by </g>.
                if (open.back().name != closing)
                    fail(from, "</" + std::string(closing) + "> closes <" + std::string(open.back().name) + "> opened at " +
                                   position(open.back().at));
                open.pop_back();
            } else if (at("<!--")) {
                comment();
            } else if (at("<![CDATA[")) {
                std::size_t from = i_;
                // i_ is still on the opening mark, which contains no "]]>", so even an empty
                // section is closed at the right place.
                skipPast("]]>", from, "a CDATA section");
            } else if (at("<?")) {
                instruction();
            } else if (at("<!")) {
                // Comments and CDATA sections also begin with "<!" and were taken by the branches
                // above.
                fail(i_, "a declaration inside an element");
            } else {
                std::size_t from = i_++;
                std::string_view element = name("an element name after '<'");
                // An empty element has no end tag to wait for, so it is not pushed.
                if (!attributes(element, from)) open.push_back({element, from});
            }
        } while (!open.empty());
    }

    std::string_view t_;
    // The offset of the next unread byte, moved by the grammar methods; characters() leaves it
    // alone.
    std::size_t i_ = 0;
};

// The name of the document's root element: what follows the first '<' that opens neither the
// XML declaration, a processing instruction, a comment nor a doctype; `at` is where it starts.
std::string rootElement(const std::string& text, std::size_t& at) {
    // A tolerant scan that works on broken documents too. Without a root it returns an empty name
    // and leaves `at` as the caller set it.
    std::size_t i = 0;
    // A UTF-8 byte-order mark is allowed before the document.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;
    while (true) {
        i = text.find('<', i);
        if (i == std::string::npos) return {};
        if (text.compare(i, 4, "<!--") == 0) {
            // A comment is skipped to its "-->" and not to the first '>', as it may contain tags.
            i = text.find("-->", i + 4);
            if (i == std::string::npos) return {};
            i += 3;
        } else if (text.compare(i, 2, "<?") == 0 || text.compare(i, 2, "<!") == 0) {
            i = text.find('>', i + 2);
            if (i == std::string::npos) return {};
            ++i;
        } else {
            std::size_t end = i + 1;
            while (end < text.size() && !std::strchr(" \t\r\n/>", text[end])) ++end;
            // For "<svg width" at offset 0, end stops at 4 and the name is the 3 characters from
            // 1. A NUL byte ends the name as well, since strchr also finds the terminator of its
            // list.
            at = i;
            return text.substr(i + 1, end - i - 1);
        }
    }
}

} // namespace

std::size_t svgRootOffset(const std::string& text) {
    // The offset is that of the root's '<'; npos stands for no root as well as for a root of
    // another name.
    std::size_t at = std::string::npos;
    std::string root = rootElement(text, at);
    return root == "svg" || root == "svg:svg" ? at : std::string::npos;
}

std::string artFileProblem(const std::filesystem::path& file) {
    std::error_code ec;
    // Links are followed, and a folder of that name counts as no art file. With ec given, a failed
    // query returns false here and does not throw.
    if (!std::filesystem::is_regular_file(file, ec)) return "no art file " + shownContentPath(file);
    std::ifstream in(file, std::ios::binary);
    const auto size = std::filesystem::file_size(file, ec);
    if (!in || ec) return "cannot read the art file " + shownContentPath(file);
    // Read in one go: a scene load checks every file it names.
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Keeps only what was really read, in case the file became shorter after its size was taken.
    text.resize(static_cast<std::size_t>(in.gcount()));
    std::size_t at = 0;
    std::string root = rootElement(text, at);
    // Asked before the XML check, so a file of another type is called that and is not reported for
    // some detail of its syntax. An empty file ends here too, with no root name to show.
    if (root != "svg" && root != "svg:svg")
        return "the art file " + shownContentPath(file) + " is not an SVG document (no <svg> root" +
               (root.empty() ? std::string() : ", found <" + root + ">") + ")";
    if (std::string fault = xmlProblem(text); !fault.empty())
        return "the art file " + shownContentPath(file) + " is not a whole XML document (" + fault + ")";
    return {};
}

// The result is a string of its own, so the text need only last for the call.
std::string xmlProblem(std::string_view text) { return XmlChecker(text).problem(); }

std::filesystem::path artFolderOf(const std::filesystem::path& sceneFile) { return contentFolderOf(sceneFile) / "art"; }

} // namespace engine
