// How the runner shows a value and how `expect` compares it with the script's word.
#pragma once
#include <string>
#include <string_view>

#include "engine/content/FieldAccess.h"

namespace app {

// The value as `print` shows it: its text with each line break written as \n.
std::string printable(const engine::FieldAccess::Value& value);

// Whole numbers compare numerically ("3" matches 3.0); floats within 1e-4, or equal once the
// expected number is rounded to a float; vectors number by number (blanks or commas between);
// booleans, texts and references as printed text.
bool valueMatches(const engine::FieldAccess::Value& actual, std::string_view expected);

} // namespace app
