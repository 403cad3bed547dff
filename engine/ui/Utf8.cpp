/*
 * Walks the bytes once: the lead byte gives the sequence length, each continuation byte adds six
 * bits, and the finished value is checked for range.
 */
#include "engine/ui/Utf8.h"

namespace hw {

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 1) {
            out.push_back(lead);
            ++i;
            continue;
        }
        if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
            out.push_back(ReplacementCharacter);
            ++i;
            continue;
        }
        // E2 82 AC: length 3 leaves 0xE2 & 0x0F = 2, then 0x82, then 0x20AC, the euro sign.
        char32_t c = lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            c = (c << 6) | (next & 0x3F);
        }
        // Smallest value that needs each length, indexed by length: C0 80 decodes to 0, below
        // 0x80, so it is refused as overlong.
        static constexpr char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && (c < minimum[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) valid = false;
        if (!valid) {
            // Skip only the lead byte so a good character after a broken one survives.
            out.push_back(ReplacementCharacter);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(length);
    }
    return out;
}

}  // namespace hw
