/*
 * Splits a line in one pass from left to right, with `i` at the next unread byte. Each quoted part
 * is consumed whole within one turn of the outer loop, so blanks inside it never reach the
 * separator test.
 */
#include "tools/kloc/batch_words.h"

#include "tools/kloc/tool.h"

namespace kloc::tool {

std::vector<std::string> split_words(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool in_word = false;  // true once a word has begun, even an empty quoted one
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i++];
        if (c == ' ' || c == '\t') {
            if (in_word) words.push_back(std::move(word));
            word.clear();
            in_word = false;
            continue;
        }
        // Set before the quotes are looked at, so that '' counts as a word; a run of blanks adds
        // none.
        in_word = true;
        if (c == '\\') {
            if (i == line.size()) throw usage_error("the line ends in a backslash");
            word += line[i++];
        } else if (c == '\'') {
            const std::size_t close = line.find('\'', i);
            if (close == std::string_view::npos) throw usage_error("unbalanced ' quote");
            word.append(line.substr(i, close - i));
            i = close + 1;
        } else if (c == '"') {
            for (;;) {
                if (i == line.size()) throw usage_error("unbalanced \" quote");
                const char q = line[i++];
                if (q == '"') break;
                // Before any other byte the backslash is kept: "a\n" stays a, backslash, n.
                if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    word += line[i++];
                } else {
                    word += q;
                }
            }
        } else {
            word += c;
        }
    }
    // The last word has no blank after it to push it.
    if (in_word) words.push_back(std::move(word));
    return words;
}

}  // namespace kloc::tool
