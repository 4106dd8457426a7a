#pragma once
// The chat filter: replaces offensive words in text that players type for others to see (chat
// lines, names), even when disguised with look-alike characters, repeated letters, or
// punctuation and spaces between the letters; innocent words that contain an offensive one are
// spared, and each offending stretch is replaced with a harmless word picked at random.
//
// Text is UTF-8. Matching works on code points with simple Unicode lower-casing, and runs in time
// linear in the text for every word (no backtracking), so remote text cannot stall it. Text that
// is not valid UTF-8 is filtered byte by byte where it is invalid and otherwise kept as it is.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kt::ChatFilter {

// Picks a replacement: given the number of safe words, returns an index below it.
using SafeWordPicker = std::function<std::size_t(std::size_t count)>;

// The text with every accepted match replaced by a safe word picked from the platform's general
// random source (never a game's seeded generator).
std::string CensorText(std::string_view text);
// The same with the given picker (for tests and tools).
std::string CensorText(std::string_view text, const SafeWordPicker& pick);

// True when CensorText would return the text unchanged.
bool IsSafe(std::string_view text);

// The regular-expression form of a word's pattern, as the filter's tables describe it (for
// tools and logs; the filter itself matches with its own linear-time matcher of the same
// language).
std::string CreateRegexPattern(std::string_view filterWord, bool isException);

// The stretches [start, end) (byte offsets) that the pattern of `word`, a censored or exception
// word of the tables, matches in the text, left to right and not overlapping; empty for a word
// that is not in the tables.
std::vector<std::pair<std::size_t, std::size_t>> MatchesOf(std::string_view text,
                                                           std::string_view word, bool isException);

// The tables.
const std::vector<std::string>& CensoredWords();
const std::vector<std::string>& SafeWords();
// The innocent words that contain `word` (empty when it has none).
const std::vector<std::string>& ExceptionsOf(std::string_view word);

}  // namespace kt::ChatFilter
