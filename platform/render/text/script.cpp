/*
 * Classifies code points by fixed Unicode ranges and derives from the class what shaping and line
 * breaking need. scriptOf is the base: isCjk calls it and widens the answer, and the functions
 * taking a Script interpret its result. Nothing here keeps state, so the calls need no order.
 */
#include "platform/render/text/script.h"

namespace engine::text {

bool isSpace(char32_t cp) { return cp == ' ' || cp == 0xA0 || cp == 0x3000 || cp == '\t'; }

bool isThaiMark(char32_t cp) {
    return cp == 0x0E31 || (cp >= 0x0E34 && cp <= 0x0E3A) || (cp >= 0x0E47 && cp <= 0x0E4E);
}

// The first match wins, so the order matters: spaces are taken out before the ranges that contain
// them, such as 0xA0 and 0x3000. The result is the class of the code point alone;
// Paragraph::resolveScripts later replaces Neutral, Digit and Inherit from the context.
Script scriptOf(char32_t cp) {
    if (isSpace(cp)) return Script::Neutral;
    if (cp >= '0' && cp <= '9') return Script::Digit;
    // Setting bit 0x20 folds capitals onto small letters, so one range test covers both: 'A' 0x41
    // becomes 0x61, while '@' 0x40 becomes 0x60 and stays outside.
    if (cp < 0x80) return ((cp | 0x20) >= 'a' && (cp | 0x20) <= 'z') ? Script::Latin : Script::Neutral;
    if (cp < 0xC0) return Script::Neutral;
    // 0xD7 and 0xF7 are the multiplication and division signs, which sit among the accented
    // letters.
    if (cp <= 0x024F) return (cp == 0xD7 || cp == 0xF7) ? Script::Neutral : Script::Latin;
    if (cp >= 0x0300 && cp <= 0x036F) return Script::Inherit;
    if (cp >= 0x0370 && cp <= 0x03FF) return Script::Greek;
    if (cp >= 0x0400 && cp <= 0x052F) return Script::Cyrillic;
    if (cp >= 0x0590 && cp <= 0x05FF) return Script::Hebrew;
    // The Arabic comma, semicolon and question mark are Neutral like other punctuation, so they
    // cannot decide a paragraph's direction.
    if ((cp >= 0x0600 && cp <= 0x06FF) || (cp >= 0x0750 && cp <= 0x077F) || (cp >= 0x08A0 && cp <= 0x08FF) ||
        (cp >= 0xFB50 && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF))
        return (cp == 0x060C || cp == 0x061B || cp == 0x061F) ? Script::Neutral : Script::Arabic;
    if (cp >= 0x0900 && cp <= 0x097F) return Script::Devanagari;
    if (cp >= 0x0E00 && cp <= 0x0E7F) return Script::Thai;
    if (cp >= 0x1E00 && cp <= 0x1EFF) return Script::Latin;
    if (cp >= 0x2000 && cp <= 0x2BFF) return Script::Neutral;  // punctuation, symbols, arrows
    if (cp >= 0x3000 && cp <= 0x303F) return Script::Neutral;  // CJK punctuation
    if (cp >= 0x3040 && cp <= 0x309F) return Script::Hiragana;
    if ((cp >= 0x30A0 && cp <= 0x30FF) || (cp >= 0x31F0 && cp <= 0x31FF)) return Script::Katakana;
    if ((cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F) || (cp >= 0xAC00 && cp <= 0xD7AF))
        return Script::Hangul;
    if ((cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
        (cp >= 0x20000 && cp <= 0x3FFFF))
        return Script::Han;
    if (cp >= 0xFE00 && cp <= 0xFE0F) return Script::Inherit;  // variation selectors
    if (cp >= 0xFF00 && cp <= 0xFFEF) return Script::Neutral;  // full-width forms
    if (cp == 0xFFFD) return Script::Neutral;
    return Script::Latin;  // anything else: the Latin face first, then per-character fallback
}

// Strong scripts decide the paragraph direction and are lent to neighbours that have no script of
// their own.
bool isStrong(Script s) { return s != Script::Neutral && s != Script::Digit && s != Script::Inherit; }
bool isRightToLeft(Script s) { return s == Script::Arabic || s == Script::Hebrew; }

const char* iso15924(Script s) {
    switch (s) {
        case Script::Cyrillic:
            return "Cyrl";
        case Script::Greek:
            return "Grek";
        case Script::Arabic:
            return "Arab";
        case Script::Hebrew:
            return "Hebr";
        case Script::Thai:
            return "Thai";
        case Script::Devanagari:
            return "Deva";
        case Script::Han:
            return "Hani";
        case Script::Hiragana:
            return "Hira";
        case Script::Katakana:
            return "Kana";
        case Script::Hangul:
            return "Hang";
        // Neutral, Digit and Inherit also end here, so shaping gets a usable code for them too.
        default:
            return "Latn";
    }
}

char32_t sampleOf(Script s) {
    switch (s) {
        case Script::Cyrillic:
            return 0x042F;
        case Script::Greek:
            return 0x03A9;
        case Script::Arabic:
            return 0x0639;
        case Script::Hebrew:
            return 0x05E9;
        case Script::Thai:
            return 0x0E01;
        case Script::Devanagari:
            return 0x0915;
        case Script::Han:
            return 0x4E2D;
        case Script::Hiragana:
            return 0x3042;
        case Script::Katakana:
            return 0x30A2;
        case Script::Hangul:
            return 0xD55C;
        default:
            return 'a';
    }
}

// The ideographic space 0x3000 is left out, so that line breaking treats it as a space and not as
// a character to break around. The full-width forms are Neutral in scriptOf and are added here by
// range.
bool isCjk(char32_t cp) {
    Script s = scriptOf(cp);
    return s == Script::Han || s == Script::Hiragana || s == Script::Katakana || s == Script::Hangul ||
           (cp >= 0x3000 && cp <= 0x303F && cp != 0x3000) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

}  // namespace engine::text
