#include "foundation/chat_filter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <random>
#include <stdexcept>
#include <utility>

namespace kt::ChatFilter {
namespace {

// --- the tables -------------------------------------------------------------------------------

// Look-alikes of 22 letters, as the contents of a character class: a backslash escapes the
// character after it.
struct LeetEntry {
    const char* letter;
    const char* contents;
};
constexpr LeetEntry kLeetSubstitutes[] = {
    {"a", "a4@ÁáÀÂàÂâÄäÃãÅåαΔΛλ\\#\\*\\$"},
    {"b", "b83ßΒβẞ"},
    {"c", "cÇç¢€<\\({©"},
    {"d", "dÞþÐð"},
    {"e", "e3€ÈèÉéÊê∑£\\#\\*"},
    {"f", "fƒ"},
    {"g", "g69"},
    {"i", "i!\\|\\]\\[1∫ÌÍÎÏìíîï\\*\\#\\$"},
    {"k", "kκ"},
    {"l", "l!\\|\\]\\[£∫ÌÍÎÏ"},
    {"n", "nηΝΠ"},
    {"o", "o0ΟοΦ¤°ø\\#\\*\\$"},
    {"p", "pρΡ¶þ"},
    {"r", "r®"},
    {"s", "s5\\$§∫ßẞſ"},
    {"t", "tΤτ7"},
    {"u", "uυµv\\#\\*\\$"},
    {"v", "vυν"},
    {"w", "wωψΨ"},
    {"x", "xΧχ"},
    {"y", "¥yγÿýŸÝ"},
    {"ß", "ẞ"},
};

const std::vector<std::string> kCensoredWords = {
    "arsehole",   "arse",      "asshole",  "bastard",    "bitch",     "blowjob",    "bollocks",
    "cabron",     "capull",    "chink",    "circumcis",  "cock",      "cojones",    "cum",
    "cunny",      "cunt",      "creampie", "dick",       "dildo",     "douche",     "dyke",
    "fag",        "fotze",     "fuck",     "fck",        "fuc",       "fuk",        "heil",
    "holocaust",  "homo",      "whore",    "hore",       "whor",      "jesussucks", "jigab",
    "kackbratze", "kanker",    "kys",      "lesb",       "lulgorvik", "masterbate", "masturbate",
    "masterbat",  "masturbat", "milf",     "muschi",     "nazi",      "negr",       "nigg",
    "paedo",      "pedo",      "penis",    "pimp",       "piss",      "porn",       "prick",
    "pussies",    "pussy",     "pussi",    "rectum",     "retard",    "rimjob",     "sacrament",
    "scheiss",    "scheiß",    "schlampe", "schwuchtel", "sex",       "shit",       "slut",
    "spas",       "spic",      "twat",     "vagin",      "vulva",     "wank",       "wixer",
    "wog",        "xxx",       "9/11",
};

const std::vector<std::pair<std::string, std::vector<std::string>>> kExceptions = {
    {"arse", {"arsenal"}},
    {"cock",
     {"cocker", "cockaleekie", "cockamamie", "cockatiel", "cockatoo", "cockatrice", "cockcrow",
      "cockleshell", "cockpit", "cockroach", "cockscomb", "spatchcock", "shuttlecock", "poppycock",
      "peacock", "woodcock"}},
    {"cum",
     {"accumu", "acumen", "acumin", "cumul", "capsicum", "circum", "cucumber", "cumb", "cumin",
      "document", "ecumen", "modicum", "talcum"}},
    {"cunt", {"scunthorpe"}},
    {"dick", {"dickybird"}},
    {"fag", {"cofagrigus", "leafage", "selfaggrand", "f ag"}},
    {"fuc", {"fuchsia", "fucose", "fucoxanthin"}},
    {"homo", {"homosapiens", "homogen", "ornithomorph", "orthomorph", "sophomor"}},
    {"hor", {"horpe", "ho r"}},
    {"hore", {"phore", "shore", "chore", "thore", "horpe", "ho re"}},
    {"lesb", {"blesbok", "blesbuck", "les b", "le sb"}},
    {"negr", {"finegra", "montenegro", "stoneground", "inegrow"}},
    {"nigg", {"snigger"}},
    {"pedo", {"pedometer", "paleopedolog", "torpedo", "ped o"}},
    {"penis", {"penistone", "pen is"}},
    {"pimp", {"pimpernel", "pimple", "pimply"}},
    {"pussy", {"pussycat"}},
    {"sex",
     {"crossexamin", "misexpla", "misexpre", "sexagenar", "sextant", "sextillion", "sextupl"}},
    {"shit", {"shitake", "paleopedolog", "torpedo", "sh it"}},
    {"spas", {"dispassion", "trespass", "sp as"}},
    {"spic",
     {"spice", "spicy", "auspic", "conspicu", "despicab", "perspic", "spicier", "spiciest",
      "spicily", "spiciness", "spicing", "suspici", "s pic"}},
    {"vagin", {"ravaging", "salvaging", "savaging"}},
    {"whor", {"whorl", "who r"}},
    {"whore", {"who re"}},
};

const std::vector<std::string> kSafeWords = {"flower",       "daisy",    "crumpet",
                                             "tea-cake",     "biscuit",  "nymph",
                                             "beastbrother", "sunshard", "aether"};

// --- text -------------------------------------------------------------------------------------

constexpr char32_t kInvalid = 0xFFFD;

// Decodes one code point at `i`; an invalid or truncated sequence is one byte read as U+FFFD.
char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra;
    char32_t cp;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
        ++i;
        return kInvalid;
    }
    if (i + static_cast<std::size_t>(extra) >= s.size()) {  // truncated
        ++i;
        return kInvalid;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char b = byte(i + static_cast<std::size_t>(k));
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kInvalid;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kInvalid;
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

std::u32string DecodeAll(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) out.push_back(DecodeUtf8(s, i));
    return out;
}

// Simple (one-to-one) Unicode lower-casing of the scripts players type: Latin, Greek, Cyrillic,
// Armenian, full-width forms and a few letter-like symbols.
char32_t SimpleLower(char32_t c) {
    const auto evenToOdd = [c] { return (c % 2 == 0) ? c + 1 : c; };
    const auto oddToEven = [c] { return (c % 2 == 1) ? c + 1 : c; };
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (c < 0x100) return (c >= 0xC0 && c <= 0xDE && c != 0xD7) ? c + 32 : c;
    if (c <= 0x17F) {
        if (c == 0x130) return U'i';
        if (c == 0x178) return 0xFF;
        if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return oddToEven();
        return evenToOdd();
    }
    if (c == 0x191) return 0x192;
    if (c >= 0x1CD && c <= 0x1DC) return oddToEven();
    if ((c >= 0x1DE && c <= 0x1EF) || (c >= 0x1F8 && c <= 0x21F) || (c >= 0x222 && c <= 0x233)) {
        return evenToOdd();
    }
    if (c >= 0x370 && c <= 0x3FF) {
        if (c == 0x386) return 0x3AC;
        if (c >= 0x388 && c <= 0x38A) return c + 37;
        if (c == 0x38C) return 0x3CC;
        if (c == 0x38E || c == 0x38F) return c + 63;
        if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
        if (c >= 0x3D8 && c <= 0x3EF) return evenToOdd();
        if (c == 0x3F4) return 0x3B8;
        if (c == 0x3F7 || c == 0x3FA) return c + 1;
        if (c == 0x3F9) return 0x3F2;
        if (c >= 0x3FD) return c - 130;
        return c;
    }
    if (c >= 0x400 && c <= 0x52F) {
        if (c <= 0x40F) return c + 80;
        if (c <= 0x42F) return c + 32;
        if (c >= 0x460 && c <= 0x481) return evenToOdd();
        if (c >= 0x48A && c <= 0x4BF) return evenToOdd();
        if (c == 0x4C0) return 0x4CF;
        if (c >= 0x4C1 && c <= 0x4CE) return oddToEven();
        if (c >= 0x4D0) return evenToOdd();
        return c;
    }
    if (c >= 0x531 && c <= 0x556) return c + 48;
    if (c >= 0x1E00 && c <= 0x1EFF) {
        if (c == 0x1E9E) return 0xDF;
        if (c <= 0x1E95 || c >= 0x1EA0) return evenToOdd();
        return c;
    }
    if (c == 0x2126) return 0x3C9;
    if (c == 0x212A) return U'k';
    if (c == 0x212B) return 0xE5;
    if (c >= 0x2160 && c <= 0x216F) return c + 16;
    if (c >= 0x24B6 && c <= 0x24CF) return c + 26;
    if (c >= 0xFF21 && c <= 0xFF3A) return c + 32;
    return c;
}

bool IsAsciiAlnum(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// --- compiled words ---------------------------------------------------------------------------
//
// Every character of every word stands for a set of code points (its look-alike class, or the
// character itself), each set one bit. A text is classified once: each code point gets the mask
// of the sets its lower-case form belongs to, plus the separator bit when it is not an ASCII
// letter or digit. Words are then matched on the masks.

constexpr int kSeparatorBit = 63;
constexpr uint64_t kSeparator = uint64_t{1} << kSeparatorBit;

struct Word {
    std::string text;
    std::vector<int> bits;  // the set of each character
    uint64_t needed = 0;    // every set the word needs somewhere in the text
};

struct CensoredWord {
    Word word;
    std::vector<Word> exceptions;
};

struct Match {
    int start;
    int end;  // one past the last code point
};

class Tables {
public:
    Tables() {
        for (const LeetEntry& e : kLeetSubstitutes) {
            std::u32string letter = DecodeAll(e.letter);
            std::u32string contents = DecodeAll(e.contents);
            std::u32string members;
            for (std::size_t i = 0; i < contents.size(); ++i) {
                if (contents[i] == U'\\' && i + 1 < contents.size()) ++i;
                members.push_back(SimpleLower(contents[i]));
            }
            _leet[letter[0]] = members;
        }
        for (const std::string& w : kCensoredWords) {
            CensoredWord cw{Compile(w), {}};
            for (const auto& [key, list] : kExceptions) {
                if (key != w) continue;
                for (const std::string& x : list) cw.exceptions.push_back(Compile(x));
            }
            censored.push_back(std::move(cw));
        }
        std::sort(_wide.begin(), _wide.end());
    }

    // Classifies every code point of the text.
    void Classify(const std::u32string& text, std::vector<uint64_t>& masks,
                  uint64_t& present) const {
        masks.resize(text.size());
        present = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char32_t l = SimpleLower(text[i]);
            uint64_t m;
            if (l < 128) {
                m = _ascii[l];
            } else {
                auto it =
                    std::lower_bound(_wide.begin(), _wide.end(), std::make_pair(l, uint64_t{0}));
                m = (it != _wide.end() && it->first == l) ? it->second : 0;
            }
            if (!IsAsciiAlnum(l)) m |= kSeparator;
            masks[i] = m;
            present |= m;
        }
    }

    std::vector<CensoredWord> censored;

private:
    Word Compile(const std::string& text) {
        Word w{text, {}, 0};
        for (char32_t ch : DecodeAll(text)) {
            int bit = BitOf(ch);
            w.bits.push_back(bit);
            w.needed |= uint64_t{1} << bit;
        }
        return w;
    }

    int BitOf(char32_t ch) {
        auto found = _bitOfChar.find(ch);
        if (found != _bitOfChar.end()) return found->second;
        const int bit = static_cast<int>(_bitOfChar.size());
        if (bit >= kSeparatorBit) throw std::logic_error("chat filter: too many character sets");
        _bitOfChar[ch] = bit;
        auto leet = _leet.find(ch);
        const std::u32string members =
            leet != _leet.end() ? leet->second : std::u32string(1, SimpleLower(ch));
        for (char32_t m : members) {
            if (m < 128) {
                _ascii[m] |= uint64_t{1} << bit;
                continue;
            }
            auto it = std::find_if(_wide.begin(), _wide.end(),
                                   [m](const auto& p) { return p.first == m; });
            if (it == _wide.end()) {
                _wide.emplace_back(m, uint64_t{1} << bit);
            } else {
                it->second |= uint64_t{1} << bit;
            }
        }
        return bit;
    }

    std::map<char32_t, std::u32string> _leet;
    std::map<char32_t, int> _bitOfChar;
    std::array<uint64_t, 128> _ascii{};
    std::vector<std::pair<char32_t, uint64_t>> _wide;  // sorted by code point once built
};

const Tables& GetTables() {
    static const Tables tables;
    return tables;
}

// --- matching ---------------------------------------------------------------------------------
//
// A censored word c1..cn matches c1 one or more times (as few as possible), then any run of
// separators (as many as possible), then c2, and so on, the last character exactly once; an
// exception word matches each character one or more times (as many as possible) with nothing
// between. Matches are found left to right without overlapping. Where several stretches could
// match from one start, the one chosen is the one a backtracking matcher would find first; it is
// computed here by dynamic programming from the end of the text, in O(characters x length).

class Matcher {
public:
    explicit Matcher(const std::vector<uint64_t>& masks)
        : _masks(masks), _n(static_cast<int>(masks.size())) {}

    // A match is made only of characters of the word's sets (and, for a censored word,
    // separators), so the text is cut at every other character and each piece that holds all the
    // sets the word needs is searched on its own.
    void FindCensored(const Word& w, std::vector<Match>& out) {
        Find(w, w.needed | kSeparator, out, &Matcher::RunCensored);
    }
    void FindException(const Word& w, std::vector<Match>& out) {
        Find(w, w.needed, out, &Matcher::RunException);
    }

private:
    using Run = void (Matcher::*)(const Word&);

    void Find(const Word& w, uint64_t allowed, std::vector<Match>& out, Run run) {
        out.clear();
        for (int p = 0; p < _n;) {
            if ((Mask(p) & allowed) == 0) {
                ++p;
                continue;
            }
            uint64_t present = 0;
            int q = p;
            for (; q < _n && (Mask(q) & allowed) != 0; ++q) present |= Mask(q);
            if ((w.needed & ~present) == 0) {
                _from = p;
                _to = q;
                Prepare(static_cast<int>(w.bits.size()));
                (this->*run)(w);
                Collect(w, out);
            }
            p = q;
        }
    }

    // end(i, p): where the match ends when letter i (0-based) has just been matched at p - 1,
    // or -1; computed from the end of the piece.
    void RunCensored(const Word& w) {
        const int letters = static_cast<int>(w.bits.size());
        _best.assign(static_cast<std::size_t>(letters), -1);
        for (int p = _to; p >= _from; --p) {
            Set(letters - 1, p, p);
            const bool sep = p < _to && (Mask(p) & kSeparator);
            for (int i = letters - 2; i >= 0; --i) {
                // The latest position t in [p, end of the separator run from p] where letter
                // i + 1 matches and the rest of the word follows.
                const bool good = Has(p, Bit(w, i + 1)) && Get(i + 1, p + 1) >= 0;
                int& b = _best[static_cast<std::size_t>(i)];
                if (!sep || b < 0) b = good ? p : -1;
                int result = -1;
                if (b >= 0) {
                    result = Get(i + 1, b + 1);
                } else if (Has(p, Bit(w, i))) {
                    result = Get(i, p + 1);  // one more of the same letter
                }
                Set(i, p, result);
            }
        }
    }

    void RunException(const Word& w) {
        const int letters = static_cast<int>(w.bits.size());
        for (int p = _to; p >= _from; --p) {
            Set(letters - 1, p, p);
            for (int i = letters - 2; i >= 0; --i) {
                int result = -1;
                if (Has(p, Bit(w, i)) && Get(i, p + 1) >= 0) {
                    result = Get(i, p + 1);  // as many of the same character as possible
                } else if (Has(p, Bit(w, i + 1))) {
                    result = Get(i + 1, p + 1);
                }
                Set(i, p, result);
            }
        }
    }

    // The piece's matches from left to right, each search going on where the last one ended.
    void Collect(const Word& w, std::vector<Match>& out) const {
        for (int s = _from; s < _to;) {
            const int e = Has(s, Bit(w, 0)) ? Get(0, s + 1) : -1;
            if (e > s) {
                out.push_back({s, e});
                s = e;
            } else {
                ++s;
            }
        }
    }

    uint64_t Mask(int p) const { return _masks[static_cast<std::size_t>(p)]; }
    static int Bit(const Word& w, int i) { return w.bits[static_cast<std::size_t>(i)]; }
    bool Has(int p, int bit) const { return p < _to && (Mask(p) >> bit & 1u); }
    void Prepare(int letters) {
        _stride = static_cast<std::size_t>(_to - _from) + 1;
        _end.assign(static_cast<std::size_t>(letters) * _stride, -1);
    }
    std::size_t Cell(int i, int p) const {
        return static_cast<std::size_t>(i) * _stride + static_cast<std::size_t>(p - _from);
    }
    int Get(int i, int p) const { return _end[Cell(i, p)]; }
    void Set(int i, int p, int v) { _end[Cell(i, p)] = v; }

    const std::vector<uint64_t>& _masks;
    int _n;
    int _from = 0;
    int _to = 0;
    std::size_t _stride = 0;
    std::vector<int> _end;
    std::vector<int> _best;
};

// Accepted matches, none overlapping another, by start.
class AcceptedMatches {
public:
    bool Overlaps(const Match& m) const {
        auto it = _byStart.lower_bound(m.end);  // first starting at or after m's end
        if (it == _byStart.begin()) return false;
        --it;
        return it->second > m.start;
    }
    void Add(const Match& m) { _byStart.emplace(m.start, m.end); }
    // Removes every match whose start lies in [from, to).
    void RemoveStartingIn(int from, int to) {
        _byStart.erase(_byStart.lower_bound(from), _byStart.lower_bound(to));
    }
    bool Empty() const { return _byStart.empty(); }
    const std::map<int, int>& ByStart() const { return _byStart; }

private:
    std::map<int, int> _byStart;
};

// True when `start` lies within any of the matches (sorted by start, with the running maximum
// of their ends).
bool StartsWithin(const std::vector<Match>& sorted, const std::vector<int>& maxEnd, int start) {
    auto it = std::upper_bound(sorted.begin(), sorted.end(), start,
                               [](int s, const Match& m) { return s < m.start; });
    if (it == sorted.begin()) return false;
    return maxEnd[static_cast<std::size_t>(it - sorted.begin() - 1)] > start;
}

// The stretches to replace, in code points.
AcceptedMatches FindAccepted(const std::vector<uint64_t>& masks, uint64_t present) {
    const Tables& tables = GetTables();
    Matcher matcher(masks);
    AcceptedMatches accepted;
    std::vector<Match> wordMatches, found, exceptionMatches;
    std::vector<int> maxEnd;
    for (const CensoredWord& cw : tables.censored) {
        wordMatches.clear();
        if ((cw.word.needed & ~present) == 0) matcher.FindCensored(cw.word, wordMatches);
        exceptionMatches.clear();
        // Exceptions spare this word's matches and remove earlier words' matches that start
        // inside them; with neither to act on they are not searched.
        if (!cw.exceptions.empty() && (!wordMatches.empty() || !accepted.Empty())) {
            for (const Word& x : cw.exceptions) {
                if ((x.needed & ~present) != 0) continue;
                matcher.FindException(x, found);
                for (const Match& e : found) {
                    exceptionMatches.push_back(e);
                    accepted.RemoveStartingIn(e.start, e.end);
                }
            }
        }
        if (wordMatches.empty()) continue;
        std::sort(exceptionMatches.begin(), exceptionMatches.end(),
                  [](const Match& a, const Match& b) { return a.start < b.start; });
        maxEnd.clear();
        for (const Match& e : exceptionMatches) {
            maxEnd.push_back(maxEnd.empty() ? e.end : std::max(maxEnd.back(), e.end));
        }
        for (const Match& m : wordMatches) {
            if (StartsWithin(exceptionMatches, maxEnd, m.start)) continue;
            // A match that reaches into one already accepted is left out, so replacements never
            // overlap (and never run past the end of the text).
            if (accepted.Overlaps(m)) continue;
            accepted.Add(m);
        }
    }
    return accepted;
}

struct PreparedText {
    std::vector<uint64_t> masks;
    std::vector<std::size_t> byteOffset;  // of each code point, and the text's length last
    uint64_t present = 0;
};

PreparedText Prepare(std::string_view text) {
    PreparedText t;
    std::u32string cps;
    cps.reserve(text.size());
    t.byteOffset.reserve(text.size() + 1);
    for (std::size_t i = 0; i < text.size();) {
        t.byteOffset.push_back(i);
        cps.push_back(DecodeUtf8(text, i));
    }
    t.byteOffset.push_back(text.size());
    GetTables().Classify(cps, t.masks, t.present);
    return t;
}

std::size_t PlatformPick(std::size_t count) {
    thread_local std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(generator);
}

}  // namespace

std::string CensorText(std::string_view text) {
    return CensorText(text, PlatformPick);
}

std::string CensorText(std::string_view text, const SafeWordPicker& pick) {
    if (text.empty()) return std::string(text);
    PreparedText t = Prepare(text);
    AcceptedMatches accepted = FindAccepted(t.masks, t.present);
    const auto& byStart = accepted.ByStart();
    // Safe words are picked from the last stretch to the first.
    std::vector<const std::string*> words(byStart.size());
    std::size_t k = words.size();
    for (auto it = byStart.rbegin(); it != byStart.rend(); ++it) {
        std::size_t index = pick(kSafeWords.size());
        words[--k] = &kSafeWords[std::min(index, kSafeWords.size() - 1)];
    }
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    k = 0;
    for (const auto& [start, end] : byStart) {
        const std::size_t from = t.byteOffset[static_cast<std::size_t>(start)];
        out.append(text.substr(copied, from - copied));
        out += *words[k++];
        copied = t.byteOffset[static_cast<std::size_t>(end)];
    }
    out.append(text.substr(copied));
    return out;
}

bool IsSafe(std::string_view text) {
    // No stretch is accepted; no safe word is itself a match, so this is CensorText's identity.
    if (text.empty()) return true;
    PreparedText t = Prepare(text);
    return FindAccepted(t.masks, t.present).Empty();
}

std::string CreateRegexPattern(std::string_view filterWord, bool isException) {
    std::u32string word = DecodeAll(filterWord);
    std::string pattern;
    std::size_t byte = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const std::size_t from = byte;
        DecodeUtf8(filterWord, byte);
        const std::string_view ch = filterWord.substr(from, byte - from);
        const LeetEntry* leet = nullptr;
        for (const LeetEntry& e : kLeetSubstitutes) {
            if (ch == e.letter) leet = &e;
        }
        if (leet) {
            pattern += "[";
            pattern += leet->contents;
            pattern += "]";
        } else {
            pattern += ch;
        }
        if (i + 1 < word.size()) pattern += isException ? "+" : "+?([^a-zA-Z0-9]?| ?)*";
    }
    return pattern;
}

std::vector<std::pair<std::size_t, std::size_t>> MatchesOf(std::string_view text,
                                                           std::string_view word,
                                                           bool isException) {
    const Word* compiled = nullptr;
    for (const CensoredWord& cw : GetTables().censored) {
        if (!isException && cw.word.text == word) compiled = &cw.word;
        for (const Word& x : cw.exceptions) {
            if (isException && x.text == word) compiled = &x;
        }
    }
    std::vector<std::pair<std::size_t, std::size_t>> result;
    if (!compiled || text.empty()) return result;
    PreparedText t = Prepare(text);
    Matcher matcher(t.masks);
    std::vector<Match> found;
    if (isException) {
        matcher.FindException(*compiled, found);
    } else {
        matcher.FindCensored(*compiled, found);
    }
    for (const Match& m : found) {
        result.emplace_back(t.byteOffset[static_cast<std::size_t>(m.start)],
                            t.byteOffset[static_cast<std::size_t>(m.end)]);
    }
    return result;
}

const std::vector<std::string>& CensoredWords() {
    return kCensoredWords;
}
const std::vector<std::string>& SafeWords() {
    return kSafeWords;
}

const std::vector<std::string>& ExceptionsOf(std::string_view word) {
    static const std::vector<std::string> kNone;
    for (const auto& [key, list] : kExceptions) {
        if (key == word) return list;
    }
    return kNone;
}

}  // namespace kt::ChatFilter
