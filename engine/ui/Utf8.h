#pragma once
// UTF-8 to code points. Malformed bytes (stray continuation bytes, truncated or overlong
// sequences, surrogates) each become U+FFFD instead of failing the whole text.

#include <string>
#include <string_view>

namespace hw {

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

std::u32string DecodeUtf8(std::string_view text);

}  // namespace hw
