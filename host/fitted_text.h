// Texts fitted into the item and record places that hold them: UTF-8 cut only between
// characters, and locale marks made plain where a plain form reads the same.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kloc::refhost {

// At most `max_bytes` bytes of `text`, never ending inside a UTF-8 character.
std::string cut_utf8(std::string_view text, std::size_t max_bytes);

// True for one UTF-8 character that is a no-break, narrow, thin, figure or hair space.
bool is_space_like(std::string_view character);

// A mark (decimal or group mark, sign, currency or percent symbol) as the host keeps it:
// direction marks dropped and space-like characters made plain blanks; when it is still
// longer than `max_bytes`, each character that has a plain ASCII stand-in (the table in
// fitted_text.cpp) is replaced by it; what is still too long is cut between characters.
// A mark that would come out empty although the locale has one becomes `fallback`.
std::string fit_mark(std::string_view text, std::size_t max_bytes, std::string_view fallback = "");

}  // namespace kloc::refhost
