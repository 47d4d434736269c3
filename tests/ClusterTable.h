// SPDX-License-Identifier: MIT
// Captions with the characters (extended grapheme clusters, UAX #29) they consist of,
// written out by hand from Unicode's rules, not computed: the platform's splitting and
// the label's drawing are both checked against it.
#pragma once

#include <string>
#include <vector>

namespace lxtest {

struct TClusterRow {
    const char* Name;
    std::vector<std::string> Clusters;  // in order; the caption is their concatenation
    std::string Caption() const {
        std::string s;
        for (const std::string& c : Clusters) s += c;
        return s;
    }
};

// The rule that keeps each cluster whole is named beside it (GB9: marks, ZWJ and emoji
// modifiers extend; GB9a: spacing marks; GB9b: prepended marks; GB9c: Indic conjuncts;
// GB6-8: Hangul syllables; GB11: emoji ZWJ sequences; GB12/13: regional indicator pairs).
inline const std::vector<TClusterRow>& ClusterTable() {
    static const std::vector<TClusterRow> rows = {
        // न म स+virama+त+vowel sign e (GB9, GB9c), space, folded hands
        {"DevanagariBesideEmoji", {"\u0928", "\u092E", "\u0938\u094D\u0924\u0947", " ", "\U0001F64F"}},
        // ... and with a medium skin tone (GB9: the modifier extends)
        {"DevanagariBesideSkinTone", {"\u0928", "\u092E", "\u0938\u094D\u0924\u0947", "\U0001F64F\U0001F3FD"}},
        // ส วั ส ดี (GB9), waving hand with light skin tone, ก + sara am (GB9a)
        {"ThaiBesideEmoji",
         {"\u0E2A", "\u0E27\u0E31", "\u0E2A", "\u0E14\u0E35", "\U0001F44B\U0001F3FB", "\u0E01\u0E33"}},
        // ក ខ (Khmer) and မ (Myanmar) letters beside an emoji: no rule joins them
        {"KhmerAndMyanmarBesideEmoji", {"\u1780", "\u1781", "\U0001F64F", "\u1019", "\U0001F600"}},
        // man ZWJ woman ZWJ girl (GB11), between Devanagari letters
        {"ZwjFamily", {"\u0915", "\U0001F468\u200D\U0001F469\u200D\U0001F467", "\u0916"}},
        // 1 + VS16 + combining enclosing keycap (GB9), beside Thai
        {"Keycap", {"1\uFE0F\u20E3", "\u0E01", "#\uFE0F\u20E3"}},
        // D E pairs, F stays alone (GB12/13); a flag after an emoji still pairs from its start
        {"RegionalIndicators", {"\U0001F1E9\U0001F1EA", "\U0001F1EB", "\U0001F600", "\U0001F1E9\U0001F1EA"}},
        // black flag + tag letters g b s c t + cancel tag: Scotland (GB9, tags extend)
        {"TagFlag", {"\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F", "\u0928", "\U0001F3F4"}},
        // L before an LVT syllable joins it (GB6); L V T jamo make one syllable (GB6, GB7);
        // a syllable after T, a V after an LVT syllable (GB8 lets only T follow) and an L
        // after a V (GB999) stand alone
        {"HangulJamo", {"\u1100\uD55C", "\u1112\u1161\u11AB", "\uD55C", "\u1161", "\u1100"}},
        // a mark at the start stands alone; two marks stay with their e (GB9)
        {"CombiningMarks", {"\u0301", "e", "e\u0301\u0323", "x"}},
        // CR LF is one character (GB3); LF CR are two (GB4/5)
        {"CrLf", {"A", "\r\n", "B", "\n", "\r", "C"}},
        {"Cjk", {"\u6F22", "\u5B57", "\u3002"}},
        // shin + qamats + shin dot (GB9), lamed, vav + holam, final mem
        {"HebrewWithMarks", {"\u05E9\u05B8\u05C1", "\u05DC", "\u05D5\u05B9", "\u05DD"}},
        // beh + kasra, seen + sukun, meem + kasra (GB9); the number sign prepends (GB9b)
        {"ArabicWithMarks", {"\u0628\u0650", "\u0633\u0652", "\u0645\u0650", "\u06001", "2"}},
    };
    return rows;
}

}  // namespace lxtest
