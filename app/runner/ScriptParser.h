// Reads the runner's script language into commands. A line is words split on blanks; double
// quotes make one word of text with blanks (\" and \\ inside quotes stand for " and \); a word
// starting with # outside quotes begins a comment that runs to the end of the line.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/runner/Script.h"

namespace app {

struct ScriptWord {
    std::string text;
    bool quoted = false; // a quoted "==" is a value, not the comparison
};

// The words of one line. Throws ScriptError (naming fileName and line) for an unterminated quote.
std::vector<ScriptWord> splitScriptLine(std::string_view line, const std::string& fileName, int lineNumber);

// The whole script; throws ScriptError at the first bad line, so a script runs whole or not at all.
// A UTF-8 byte-order mark at the start is skipped.
Script parseScript(std::string_view text, std::string fileName);

// The first word of every command of the language, in the order messages list them.
std::vector<std::string_view> scriptCommands();

// Reads and parses a file; the script's name in messages is the path as given. Throws
// ScriptError when the file cannot be read or a line is bad.
Script loadScript(const std::filesystem::path& file);

} // namespace app
