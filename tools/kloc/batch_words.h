// The words of one batch line, split with simple shell-like quoting.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kloc::tool {

// Splits a line at blanks and tabs. '...' keeps everything up to the next ' as it is;
// "..." does the same but lets a backslash escape '"' and '\'; outside quotes a
// backslash makes the next byte literal. Quoted parts join the word around them, and ''
// is an empty word. An unbalanced quote or a final backslash is a usage_error.
std::vector<std::string> split_words(std::string_view line);

}  // namespace kloc::tool
