/*
 * Keeps the Text component on the same object showing the translation of a term. SetTerm refreshes
 * it at once, while Update compares generation numbers each frame and refreshes only when the
 * Localizer's has moved on. Upper-casing works on decoded code points, which are then encoded back
 * to UTF-8.
 */
#include "game/platform/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "game/platform/Localizer.h"

namespace hw {

void LocalizedText::SetTerm(std::string term) {
    _term = std::move(term);
    Refresh();
}

void LocalizedText::Refresh() {
    // Recorded before the early exit, so an empty term or absent Text does not cause a refresh
    // every frame.
    _shownGeneration = Localizer::Generation();
    if (_term.empty()) return;
    if (auto* text = GetComponent<Text>()) {
        std::string shown = Localizer::Get(_term);
        text->SetText(_upperCase ? ToUpperText(shown) : shown);
    }
}

void LocalizedText::Update() {
    if (_shownGeneration != Localizer::Generation()) Refresh();
}

namespace {
std::string EncodeUtf8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // Two bytes carry 5 and 6 bits: U+0416 gives 0xD0 0x96.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}
}  // namespace

std::string ToUpperText(const std::string& text) {
    std::u32string decoded = DecodeUtf8(text);
    for (char32_t& c : decoded) {
        // Other characters pass unchanged. For example, U+0451 minus 0x50 gives U+0401.
        if (c >= U'a' && c <= U'z') c -= 32;
        else if (c >= 0x430 && c <= 0x44F) c -= 0x20;  // а..я
        else if (c >= 0x450 && c <= 0x45F) c -= 0x50;  // ѐ..џ (ё among them)
    }
    return EncodeUtf8(decoded);
}

}  // namespace hw
