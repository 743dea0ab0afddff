// Which folder holds the player's data, by command line and environment.
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/StoreError.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

// The environment belongs to the whole process, so the variables are saved before each test and
// put back after it. Otherwise one test's folders would leak into the next.
class DataFolderTest : public ::testing::Test {
protected:
    static constexpr const char* variables[] = {"SLIDELOCK_DATA_DIR", "XDG_DATA_HOME", "HOME"};

    void SetUp() override {
        for (const char* name : variables) {
            const char* value = std::getenv(name);
            // Copied into a string, because a later setenv may invalidate what getenv returned. An
            // unset variable is kept as nullopt, apart from one set to an empty string.
            saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < saved.size(); ++i) set(variables[i], saved[i]);
    }
    // Keeps unset and empty apart: nullopt removes the variable, while "" sets it to an empty
    // value.
    static void set(const char* name, const std::optional<std::string>& value) {
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }

    // Runs parallel to variables: entry i is the old value of variables[i].
    std::vector<std::optional<std::string>> saved;
};

struct Case {
    const char* name;
    std::optional<std::string> argument, slidelockDataDir, xdgDataHome, home;
    std::string expected;
};

TEST_F(DataFolderTest, ChoosesByArgumentThenTestVariableThenXdgThenHome) {
    const Case cases[] = {
        {"argument wins", "/cli/data", "/env/data", "/xdg", "/home/p", "/cli/data"},
        {"relative argument kept", "rel/data", std::nullopt, "/xdg", "/home/p", "rel/data"},
        {"test variable before XDG", std::nullopt, "/env/data", "/xdg", "/home/p", "/env/data"},
        {"XDG_DATA_HOME", std::nullopt, std::nullopt, "/xdg", "/home/p", "/xdg/slidelock"},
        {"relative XDG_DATA_HOME ignored", std::nullopt, std::nullopt, "xdg", "/home/p", "/home/p/.local/share/slidelock"},
        {"empty XDG_DATA_HOME ignored", std::nullopt, "", "", "/home/p", "/home/p/.local/share/slidelock"},
        {"HOME", std::nullopt, std::nullopt, std::nullopt, "/home/p", "/home/p/.local/share/slidelock"},
    };
    // Each case sets or clears all three variables, so nothing carries over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set("SLIDELOCK_DATA_DIR", c.slidelockDataDir);
        set("XDG_DATA_HOME", c.xdgDataHome);
        set("HOME", c.home);
        EXPECT_EQ(resolveDataFolder(c.argument), std::filesystem::path(c.expected));
    }
}

// An argument that was given but is empty does not count as absent, so there is no falling back to
// the environment.
TEST_F(DataFolderTest, AnEmptyArgumentIsAnError) { EXPECT_THROW(resolveDataFolder(std::string()), StoreError); }

} // namespace
} // namespace engine
