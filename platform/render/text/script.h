#pragma once

#include <string_view>

namespace engine::text {

// Scripts the text layer places and shapes. Neutral (spaces, punctuation, symbols), Digit and Inherit
// (combining marks) take a neighbour's script.
enum class Script {
    Neutral,
    Digit,
    Inherit,
    Latin,
    Cyrillic,
    Greek,
    Arabic,
    Hebrew,
    Thai,
    Devanagari,
    Han,
    Hiragana,
    Katakana,
    Hangul,
    Count
};

Script scriptOf(char32_t cp);
bool isStrong(Script s);
bool isRightToLeft(Script s);
// ISO 15924 code for shaping ("Latn", "Arab", ...).
const char* iso15924(Script s);
// A code point every face for the script has (used to choose faces).
char32_t sampleOf(Script s);
// Breaks may fall between any two of these.
bool isCjk(char32_t cp);
bool isSpace(char32_t cp);
// Thai marks that belong to the preceding consonant.
bool isThaiMark(char32_t cp);

}  // namespace engine::text
