/*
 * Loads JSON files into plain records with loadRecordFile and checks what a good file changes and
 * what a bad one leaves alone. The records declare their fields through a FieldVisitor, and the
 * fixture writes each text to tuning.json in a temporary folder. Refusals arrive as ContentError,
 * and their messages must begin with the file's path.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/content/RecordFile.h"
#include "engine/core/ContentError.h"
#include "engine/core/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/prefs/TempFolder.h"

using namespace engine;

namespace {

struct Limits {
    int low = 1;
    int high = 2;
    void fields(FieldVisitor& v) {
        v.field("low", low);
        v.field("high", high);
    }
};

// The names declared in fields() are the keys of the file, underscore included, and their order is
// the order in which the unknown-field message lists them.
struct Tuning {
    int _amount = 5;
    float _rate = 0.5f;
    std::string _name = "stock";
    Limits _limits;
    Ref<GameObject> _owner;
    void fields(FieldVisitor& v) {
        v.field("_amount", _amount);
        v.field("_rate", _rate);
        v.field("_name", _name);
        v.field("_limits", _limits);
        v.field("_owner", _owner);
    }
};

// Names a file of its own, which only a scene (with a content folder) can lead to.
struct Nested {
    std::string file;
    void fields(FieldVisitor& v) {
        RecordFileField f{file, [](const std::filesystem::path&, const std::filesystem::path&) {}, [](FieldVisitor&) {}};
        v.recordFileField("_more", f);
    }
};

struct RecordFile : ::testing::Test {
    engine::testing::TempFolder dir;
    // Each call replaces the text of the same file. The stream is a temporary that closes at the
    // end of its statement, so the text is on disk before the path is returned.
    std::filesystem::path write(const std::string& text) {
        auto p = dir / "tuning.json";
        std::ofstream(p) << text;
        return p;
    }
};

// The rate is set to 4 before loading, so what stays is the value the record held, not its default
// of 0.5. The same holds one level down: a file that gives only high leaves low at 1.
TEST_F(RecordFile, KeysTheFileGivesAreSetAndTheOthersKeepTheirValues) {
    Tuning t;
    t._rate = 4;
    loadRecordFile(write(R"({ "_amount": 150, "_limits": { "high": 9 } })"), t);
    EXPECT_EQ(t._amount, 150);
    EXPECT_FLOAT_EQ(t._rate, 4);
    EXPECT_EQ(t._name, "stock");
    EXPECT_EQ(t._limits.low, 1);
    EXPECT_EQ(t._limits.high, 9);
}

TEST_F(RecordFile, ABadFileIsNamedWithItsFieldAndLeavesTheRecordAsItWas) {
    struct Case {
        const char* text;
        std::string message; // after the file's name
    } cases[] = {
        {R"({ "_amount": 1, "_name": "x", "_rate": "fast" })", ": field _rate: expected a number, got \"fast\""},
        {R"({ "_amount": 99999999999 })", ": field _amount: expected an integer from -2147483648 to 2147483647, got 99999999999"},
        {R"({ "_limits": { "high": true } })", ": field _limits.high: expected an integer, got true"},
        {R"({ "_limits": 3 })", ": field _limits: expected an object, got 3"},
        {R"({ "_amout": 1 })", ": unknown field \"_amout\" (known fields: _amount, _rate, _name, _limits, _owner)"},
        {R"({ "_limits": { "mid": 1 } })", ": field _limits: unknown field \"mid\" (known fields: low, high)"},
        {R"({ "_owner": "Canvas/status" })",
         ": field _owner: expected null (this file has no scene objects to refer to), got \"Canvas/status\""},
        {"{\n  \"_amount\": 1\n  \"_rate\": 2\n}", ":3:"},
        {R"([1, 2])", ": expected an object, got [1,2]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto file = write(c.text);
        Tuning t;
        t._amount = 42;
        t._name = "kept";
        std::string message;
        try {
            loadRecordFile(file, t);
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            message = e.what();
        }
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with the path and the expected words.
        EXPECT_EQ(message.rfind(file.string() + c.message, 0), 0u) << message;
        EXPECT_EQ(t._amount, 42);
        EXPECT_EQ(t._name, "kept");
        EXPECT_EQ(t._limits.high, 2);
    }
}

TEST_F(RecordFile, ASettingsFileCannotNameAnotherFile) {
    Nested n;
    try {
        loadRecordFile(write(R"({ "_more": "more.json" })"), n);
        ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("tuning.json: field _more: this file cannot name other files"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(n.file, "");
}

} // namespace
