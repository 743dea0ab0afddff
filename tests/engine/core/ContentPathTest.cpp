/*
 * Checks that a path written in content is resolved from a given folder, that "." and ".." steps
 * are judged by where they end up, and that a path leaving the content folder is refused with a
 * reason. It also checks how the content folder is found from a scene file's path.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ContentPath.h"

using namespace engine;

namespace {

TEST(ContentPath, APathWrittenInContentLeadsInsideTheContentFolderOrIsRefusedWithWhy) {
    const std::filesystem::path content = "/games/slidelock/content";
    const std::filesystem::path art = content / "art";
    struct Case {
        // A std::string because the last case holds a NUL: 7 characters, the NUL and 7 more make
        // its length of 15. A plain C string would end at "red.svg".
        std::string written;
        // The starting folder: from art, one ".." still lands in content, two leave it.
        std::filesystem::path from;
        std::string leadsTo; // empty: refused
        std::string problem; // part of the refusal
    } cases[] = {
        {"ak47/slide.svg", art, "/games/slidelock/content/art/ak47/slide.svg", ""},
        {"ak47/../menu/ak47.svg", art, "/games/slidelock/content/art/menu/ak47.svg", ""},
        {"../settings.json", art, "/games/slidelock/content/settings.json", ""},
        {"scenes/menu.json", content / "", "/games/slidelock/content/scenes/menu.json", ""},
        {"../../x", art, "", "the path \"../../x\" leads outside the content folder content"},
        {"../../../../../../x", art, "", "leads outside the content folder"},
        // A folder whose name only starts like the content folder's is another folder.
        {"../../content2/x.svg", art, "", "leads outside the content folder"},
        {"/etc/passwd", art, "", "the path \"/etc/passwd\" must be relative to the content folder, not absolute"},
        {std::string("red.svg\0../../x", 15), art, "", "the path \"red.svg\" holds a NUL byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        std::string problem;
        std::filesystem::path file = contentFileWithin(content, c.from, c.written, problem);
        // A refusal returns an empty path.
        EXPECT_EQ(file.string(), c.leadsTo);
        if (c.problem.empty()) EXPECT_EQ(problem, "");
        else EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

TEST(ContentPath, ASceneFileBelongsToTheFolderItsFolderOfScenesSitsIn) {
    EXPECT_EQ(contentFolderOf("/games/slidelock/content/scenes/ak47.json"), "/games/slidelock/content");
    // The result is the parent of the file's own folder, whatever that folder is called.
    EXPECT_EQ(contentFolderOf("tests/fixtures/scenes/broken/syntax.json"), "tests/fixtures/scenes");
}

} // namespace
