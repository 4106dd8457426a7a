// Writes the "audio" bundle: every sound effect and music loop of the game, synthesised, as WAV
// files, with the bundle's manifest, mixer, sound table, manager groups and playlists.
//
//   kt-audio-gen <output folder>
//
// The sounds are made from a handful of instruments (bell, pluck, marimba, noise swish, blip),
// each effect a short phrase of them, so that the set sounds of one piece. Everything is
// deterministic: the same build writes the same bytes.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

// Effects use this rate and music half of it. Bell, Pluck and Pad take a rate; the other
// instruments are fixed to kRate and would play an octave too low in the music.
constexpr int kRate = 44100;
constexpr int kMusicRate = 22050;
constexpr double kTau = 2 * std::numbers::pi;

using Buffer = std::vector<float>;

// A linear congruential generator with a fixed start. Instruments make their own, so calling one
// twice with the same arguments gives identical samples.
struct Noise {
    uint32_t state = 0x9E3779B9u;
    float Next() {
        state = state * 1664525u + 1013904223u;
        // Keeps the upper 24 bits, which a float holds exactly and which are the more random ones
        // in such a generator. Dividing by 2^23 and taking off 1 gives -1 up to just below 1.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
};

// 0 gives 440 Hz, 12 gives 880 Hz and -9 gives about 261.6 Hz.
double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// Mixes `in` on top of what is there, from `at` seconds on, and lengthens `out` when needed. `at`
// must not be negative, and `rate` must be the one both buffers were made at. Sums may pass 1;
// Normalised brings them back.
void Add(Buffer& out, const Buffer& in, double at, int rate, float gain = 1.0f) {
    const auto start = static_cast<std::size_t>(at * rate);
    if (out.size() < start + in.size()) out.resize(start + in.size(), 0.0f);
    for (std::size_t i = 0; i < in.size(); ++i) out[start + i] += in[i] * gain;
}

// A struck bell: inharmonic partials, each with its own decay.
Buffer Bell(double freq, double seconds, int rate = kRate) {
    Buffer b(static_cast<std::size_t>(seconds * rate));
    // Each row is a frequency ratio, a level and a decay factor. Higher partials are quieter and
    // die sooner, so the ring grows purer as it fades.
    const double partials[][3] = {{1.0, 1.0, 1.0}, {2.01, 0.5, 1.6}, {2.76, 0.35, 2.2}, {4.07, 0.2, 3.0}, {5.4, 0.1, 4.0}};
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        double v = 0;
        // Dividing by the length makes the decay fit it: the lowest partial ends at e^-3, about
        // 5%, whether the bell lasts 0.25 s or 1.1 s.
        for (const auto& p : partials) v += p[1] * std::exp(-t * p[2] * 3.0 / seconds) * std::sin(kTau * freq * p[0] * t);
        // A 3 ms ramp from zero avoids a click at the start.
        const double attack = std::min(1.0, t / 0.003);
        b[i] = static_cast<float>(v * attack * 0.4);
    }
    return b;
}

// A plucked string (Karplus-Strong): warm and woody.
Buffer Pluck(double freq, double seconds, float damping = 0.996f, int rate = kRate) {
    Buffer b(static_cast<std::size_t>(seconds * rate));
    // The line's length sets the pitch, in whole samples: 440 Hz at 44100 gives 100. The minimum
    // of 2 below keeps `p` and `q` apart.
    const auto period = static_cast<std::size_t>(rate / freq);
    std::vector<float> line(std::max<std::size_t>(2, period));
    Noise n;
    for (auto& s : line) s = n.Next();
    std::size_t p = 0;
    for (auto& out : b) {
        const std::size_t q = (p + 1) % line.size();
        // Averaging two neighbours wears away the high frequencies first, and damping below 1
        // shortens the ring. A high note goes round its shorter line more often and so fades
        // faster at the same damping.
        const float v = damping * 0.5f * (line[p] + line[q]);
        out = line[p] * 0.6f;
        line[p] = v;
        p = q;
    }
    return b;
}

// A marimba bar: a sine with its fourth harmonic, quickly damped.
Buffer Marimba(double freq, double seconds) {
    Buffer b(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The decay does not depend on `seconds`, which only says where the sound is cut: at 0.3 s
        // about 7% of the level is left.
        const double env = std::exp(-t * 9.0) * std::min(1.0, t / 0.002);
        // The harmonic has a further decay of its own, so it colours the strike and is soon gone.
        b[i] = static_cast<float>(env * (0.8 * std::sin(kTau * freq * t) + 0.25 * std::exp(-t * 30) * std::sin(kTau * freq * 4 * t)));
    }
    return b;
}

// A sine whose pitch glides from f0 to f1, with a soft bell-shaped envelope.
Buffer Glide(double f0, double f1, double seconds, double decay = 6.0) {
    Buffer b(static_cast<std::size_t>(seconds * kRate));
    double phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Equal times cover equal musical intervals: 300 to 900 Hz passes 520 Hz halfway, not 600.
        // Both frequencies must be above zero.
        const double f = f0 * std::pow(f1 / f0, t / seconds);
        // The phase is summed step by step because the frequency changes; computing it from `f *
        // t` would bend the pitch wrongly.
        phase += kTau * f / kRate;
        const double env = std::min(1.0, t / 0.005) * std::exp(-t * decay);
        b[i] = static_cast<float>(env * std::sin(phase) * 0.7);
    }
    return b;
}

// Filtered noise whose brightness sweeps from c0 to c1 (0..1): a card sliding, a breath of air.
Buffer Swish(double seconds, float c0, float c1, uint32_t seed = 1) {
    Buffer b(static_cast<std::size_t>(seconds * kRate));
    // The odd multiplier spreads small seeds over the whole range and gives different seeds
    // different noise.
    Noise n{seed * 2654435761u};
    float lp = 0, lp2 = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        // Here `t` is the share of the sound that has passed, 0 to 1, not seconds as in the other
        // instruments.
        const double t = static_cast<double>(i) / static_cast<double>(b.size());
        const float c = c0 + (c1 - c0) * static_cast<float>(t);
        // Two low-pass steps in a row. A `c` near 0 follows the noise slowly and sounds dull, 1
        // lets it all through; taking half of the second from the first below thins out the lows.
        lp += c * (n.Next() - lp);
        lp2 += c * (lp - lp2);
        // Silent at both ends. The power moves the peak from the middle to about 0.31 of the
        // length, so the swish rises faster than it falls.
        const double env = std::sin(std::numbers::pi * std::pow(t, 0.6));
        b[i] = static_cast<float>((lp - lp2 * 0.5) * env * 1.6);
    }
    return b;
}

// A short tick: a click of high sine and noise.
Buffer Tick(double freq, double seconds) {
    Buffer b(static_cast<std::size_t>(seconds * kRate));
    Noise n;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The factors come to 60 / seconds, so the tick is down to half after little more than 1%
        // of its length.
        const double env = std::exp(-t * 60.0 / seconds * 0.1 * 10);
        b[i] = static_cast<float>(env * (0.6 * std::sin(kTau * freq * t) + 0.25 * n.Next() * std::exp(-t * 400)));
    }
    return b;
}

// A soft low thump.
Buffer Thump(double freq, double seconds) {
    // The pitch drops onto the note, for 110 Hz from 176 Hz, and a short burst of noise on top
    // gives the contact.
    Buffer b = Glide(freq * 1.6, freq, seconds, 18.0);
    Add(b, Swish(0.05, 0.6f, 0.2f, 7), 0, kRate, 0.4f);
    return b;
}

// A slow pad chord for the music: detuned saw-ish partials under a gentle swell.
Buffer Pad(const std::vector<int>& notes, double seconds, int rate) {
    Buffer b(static_cast<std::size_t>(seconds * rate));
    for (int note : notes) {
        const double f = Note(note);
        for (std::size_t i = 0; i < b.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            // Squared below, this rises from zero to the middle and back, so that overlapping
            // chords blend without an edge.
            const double env = std::sin(std::numbers::pi * t / seconds);
            double v = 0;
            // Harmonic h has a level of 1/h² and is stretched slightly, the second to 2.006 times
            // the note, which keeps the chord gently moving. Adding h staggers the phases.
            for (int h = 1; h <= 4; ++h) v += std::sin(kTau * f * h * t * (1 + 0.0015 * h) + h) / (h * h);
            b[i] += static_cast<float>(env * env * v * 0.12);
        }
    }
    return b;
}

Buffer Normalised(Buffer b, float peak) {
    // Not zero, so that a silent buffer is not divided by zero.
    float m = 1e-6f;
    for (float s : b) m = std::max(m, std::abs(s));
    // Quiet sounds are raised as well as loud ones lowered, so how loud effects are beside each
    // other is set by the group's volume, not by the instruments' levels.
    for (auto& s : b) s *= peak / m;
    // 5 ms fade at the end so no sound stops on a click.
    const std::size_t tail = std::min<std::size_t>(b.size(), kRate / 200);
    // Counts back from the end: the last sample becomes 0. The tail is 220 samples at either rate,
    // which is about 10 ms in the music.
    for (std::size_t i = 0; i < tail; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(tail);
    return b;
}

// Writes 16-bit mono PCM. Header fields go out in file order and in the machine's byte order, so
// none may be moved.
void WriteWav(const std::filesystem::path& path, const Buffer& b, int rate) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<uint32_t>(b.size() * 2);
    f.write("RIFF", 4);
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * 2));
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    // Clamped before the conversion, since a sample beyond full scale would not fit 16 bits and
    // would wrap to the other sign.
    for (float s : b) u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
}

// Notes as semitones from A4.
constexpr int C4 = -9, D4 = -7, E4 = -5, G4 = -2, A4 = 0, B4 = 2, C5 = 3, D5 = 5, E5 = 7, G5 = 10, A5 = 12, C6 = 15,
              E6 = 19, A3 = -12, E3 = -17, C3 = -21, G3 = -14, F3 = -16, D3 = -19;

// Notes start `step` seconds apart and each lasts `ring`, so they overlap when `ring` is longer:
// four notes at 0.07 and 0.7 make 0.91 s. The voice must produce samples at kRate.
Buffer Arpeggio(const std::vector<int>& notes, double step, double ring, const std::function<Buffer(double, double)>& voice) {
    Buffer out;
    for (std::size_t i = 0; i < notes.size(); ++i) Add(out, voice(Note(notes[i]), ring), static_cast<double>(i) * step, kRate);
    return out;
}

// Wrapped because a function's default arguments are lost when it is stored in a std::function,
// and Arpeggio passes just a frequency and a length.
auto BellVoice = [](double f, double s) { return Bell(f, s); };
auto PluckVoice = [](double f, double s) { return Pluck(f, s); };
auto MarimbaVoice = [](double f, double s) { return Marimba(f, s); };

struct Effect {
    Effect(std::string g, std::vector<std::string> e, std::function<Buffer()> m, float v = 1.0f, int n = 1,
           std::optional<bool> mute = std::nullopt)
        : group(std::move(g)), events(std::move(e)), make(std::move(m)), volume(v), variations(n), muteInBackground(mute) {}
    std::string group;
    std::vector<std::string> events;  // the sound events mapped to it
    // Called once per variation; the result must be at kRate, the rate main writes effects with.
    std::function<Buffer()> make;
    float volume;
    int variations;
    // Unset is not the same as false: unset leaves the key out of the table, false is written.
    std::optional<bool> muteInBackground;
};

Buffer Coins(int count, uint32_t seed) {
    Buffer out;
    Noise n{seed};
    // The pitch cycles through E6 and two and four semitones above it, each coin up to 1% off, so
    // the run does not sound mechanical.
    for (int i = 0; i < count; ++i) Add(out, Bell(Note(E6 + (i % 3) * 2) * (1 + 0.01 * n.Next()), 0.25), i * 0.045, kRate, 0.5f);
    return out;
}

using Ev = std::vector<std::string>;

// The order matters for the first entry, which main also writes as the AudioManager's group. Event
// names must match the names in KTSFXEvent letter for letter.
std::vector<Effect> Effects() {
    std::vector<Effect> e;
    e.emplace_back("card_draw", Ev{"CardDraw"}, [] { return Swish(0.2, 0.05f, 0.35f, 3); }, 0.8f, 3);
    e.emplace_back("craft_advancement", Ev{"CraftAdvancement"}, [] { return Arpeggio({C5, E5, G5, C6}, 0.07, 0.7, BellVoice); });
    e.emplace_back("card_zoom", Ev{"CardZoom"}, [] {
                     Buffer b = Swish(0.28, 0.04f, 0.5f, 5);
                     Add(b, Glide(300, 900, 0.28, 8), 0, kRate, 0.25f);
                     return b;
                 }, 0.7f);
    e.emplace_back("push_card", Ev{"PushCard"}, [] { return Thump(110, 0.18); });
    e.emplace_back("commons_open", Ev{"CommonsExpandedOn"}, [] { return Arpeggio({G4, D5}, 0.06, 0.3, MarimbaVoice); }, 0.8f);
    e.emplace_back("commons_close", Ev{"CommonsExpandedOff"}, [] { return Arpeggio({D5, G4}, 0.06, 0.3, MarimbaVoice); }, 0.8f);
    e.emplace_back("click", Ev{"Click"}, [] { return Tick(1800, 0.05); }, 0.7f, 1, false);
    e.emplace_back("ui_select", Ev{"UI_Select"}, [] { return Glide(1400, 1700, 0.06, 40); }, 0.5f, 1, false);
    e.emplace_back("turn_start", Ev{"StartPlayerTurn"}, [] {
                     Buffer b;
                     // C4 + 1 is C sharp, which makes this an A major chord.
                     for (int n : {A3, C4 + 1, E4}) Add(b, Pluck(Note(n), 1.2, 0.998f), 0, kRate, 0.5f);
                     return b;
                 });
    e.emplace_back("turn_start_local", Ev{"StartPlayerTurnLocalLayer"}, [] {
                     Buffer b = Arpeggio({A4, C5 + 1, E5, A5}, 0.09, 1.1, BellVoice);
                     Add(b, Swish(0.9, 0.3f, 0.6f, 11), 0.05, kRate, 0.15f);
                     return b;
                 });
    e.emplace_back("gain_mana", Ev{"VFX_GainMana"}, [] {
                     Buffer b = Glide(1300, 620, 0.16, 14);
                     Add(b, Glide(1600, 800, 0.14, 16), 0.07, kRate, 0.6f);
                     return b;
                 });
    e.emplace_back("gain_spirit", Ev{"VFX_GainSpirit"}, [] {
                     Buffer b = Swish(0.5, 0.2f, 0.6f, 13);
                     // `t` is both the start time and the rise in pitch: the second bell comes
                     // after 0.08 s and is 8% higher.
                     for (double t : {0.0, 0.08, 0.16}) Add(b, Bell(Note(E6) * (1 + t), 0.4), t, kRate, 0.35f);
                     return b;
                 }, 0.8f);
    e.emplace_back("gain_growth", Ev{"VFX_GainGrowth"}, [] { return Arpeggio({G4, B4, D5}, 0.05, 0.4, PluckVoice); });
    e.emplace_back("gain_decay", Ev{"VFX_GainDecay"}, [] {
                     Buffer b = Pluck(Note(E3), 0.6, 0.993f);
                     Add(b, Pluck(Note(E3) * 1.012, 0.6, 0.993f), 0.02, kRate, 0.7f);
                     return b;
                 });
    e.emplace_back("gain_vp", Ev{"VFX_GainVP"}, [] {
                     Buffer b = Bell(Note(A5), 0.8);
                     Add(b, Bell(Note(E6), 0.7), 0.06, kRate, 0.6f);
                     return b;
                 });
    e.emplace_back("dialog_open", Ev{"GameDialogOpen"}, [] {
                     Buffer b = Swish(0.22, 0.05f, 0.3f, 17);
                     Add(b, Marimba(Note(C5), 0.3), 0.12, kRate, 0.5f);
                     return b;
                 }, 0.7f);
    e.emplace_back("dialog_close", Ev{"GameDialogClose"}, [] {
                     // The brightness falls here, the reverse of the opening sound's sweep.
                     Buffer b = Swish(0.2, 0.3f, 0.05f, 19);
                     Add(b, Marimba(Note(G4), 0.25), 0.02, kRate, 0.4f);
                     return b;
                 }, 0.7f);
    e.emplace_back("purchase_level1", Ev{"PurchaseAdvancmentLevel1"}, [] {
                     // The three purchase sounds grow with the level: 3, 5 and 7 coins, then 2, 3
                     // and 5 bell notes.
                     Buffer b = Coins(3, 21);
                     Add(b, Arpeggio({C5, G5}, 0.08, 0.6, BellVoice), 0.12, kRate, 0.8f);
                     return b;
                 });
    e.emplace_back("purchase_level2", Ev{"PurchaseAdvancmentLevel2"}, [] {
                     Buffer b = Coins(5, 23);
                     Add(b, Arpeggio({C5, E5, G5}, 0.08, 0.7, BellVoice), 0.14, kRate, 0.8f);
                     return b;
                 });
    e.emplace_back("purchase_level3", Ev{"PurchaseAdvancmentLevel3"}, [] {
                     Buffer b = Coins(7, 25);
                     Add(b, Arpeggio({C5, E5, G5, C6, E6}, 0.07, 0.9, BellVoice), 0.16, kRate, 0.8f);
                     Add(b, Swish(1.0, 0.3f, 0.6f, 27), 0.2, kRate, 0.12f);
                     return b;
                 });
    const int steps[] = {C5, D5, E5, G5};
    for (int i = 0; i < 4; ++i) {
        // The note is captured by value because `make` runs after this function has returned and
        // its array is gone.
        e.emplace_back("gain_resources_" + std::to_string(i + 1), Ev{"GainResourcesStep" + std::to_string(i + 1)},
                     [n = steps[i]] { return Marimba(Note(n), 0.35); });
    }
    e.emplace_back("player_joined", Ev{"PlayerJoinedLobby"}, [] { return Arpeggio({E5, C5}, 0.22, 0.9, BellVoice); });
    e.emplace_back("timer_prompt", Ev{"TimerPrompt"}, [] {
                     Buffer b = Glide(880, 880, 0.12, 12);
                     // The first beep is 0.12 s long, so 0.08 s of silence separates the two.
                     Add(b, Glide(880, 880, 0.12, 12), 0.2, kRate);
                     return b;
                 }, 0.8f);
    e.emplace_back("clock_tick", Ev{"ClockTick"}, [] { return Tick(1200, 0.06); }, 0.6f, 2);
    // The cards' own sounds, named by the card data and the card-art animations.
    e.emplace_back("tarn_purchase_level1", Ev{}, [] {
                     Buffer b = Pluck(Note(A3), 1.0, 0.997f);
                     Add(b, Arpeggio({E4, A4, C5 + 1}, 0.08, 0.8, BellVoice), 0.1, kRate, 0.7f);
                     return b;
                 });
    e.emplace_back("tarn_purchase_level2", Ev{}, [] {
                     Buffer b = Pluck(Note(E3), 1.2, 0.998f);
                     Add(b, Arpeggio({B4, E5, G5 + 1, B4 + 12}, 0.08, 1.0, BellVoice), 0.1, kRate, 0.7f);
                     return b;
                 });
    e.emplace_back("sleeve_start", Ev{}, [] { return Swish(0.25, 0.08f, 0.25f, 31); }, 0.7f);
    e.emplace_back("sleeve_level1", Ev{}, [] {
                     Buffer b = Swish(0.25, 0.08f, 0.3f, 33);
                     Add(b, Marimba(Note(E5), 0.3), 0.15, kRate, 0.4f);
                     return b;
                 }, 0.8f);
    e.emplace_back("sleeve_level2", Ev{}, [] {
                     Buffer b = Swish(0.25, 0.08f, 0.3f, 35);
                     Add(b, Arpeggio({E5, A5}, 0.06, 0.3, MarimbaVoice), 0.15, kRate, 0.4f);
                     return b;
                 }, 0.8f);
    e.emplace_back("sleeve_level3", Ev{}, [] {
                     Buffer b = Swish(0.25, 0.08f, 0.3f, 37);
                     Add(b, Arpeggio({E5, A5, C6}, 0.06, 0.5, BellVoice), 0.15, kRate, 0.4f);
                     return b;
                 }, 0.8f);
    e.emplace_back("art_glimmer", Ev{}, [] { return Arpeggio({E6, C6, A5}, 0.05, 0.4, BellVoice); }, 0.5f);
    e.emplace_back("art_rustle", Ev{}, [] { return Swish(0.4, 0.15f, 0.05f, 41); }, 0.5f);
    return e;
}

// Eight bars of a calm loop: pad chords with a plucked pentatonic line over them.
Buffer Music(const std::vector<std::vector<int>>& chords, const std::vector<int>& melody, double bar) {
    Buffer out;
    // A pad lasts a quarter longer than its bar, so each chord fades out under the start of the
    // next.
    for (std::size_t i = 0; i < chords.size(); ++i) Add(out, Pad(chords[i], bar * 1.25, kMusicRate), static_cast<double>(i) * bar, kMusicRate);
    const double step = bar / 4;
    for (std::size_t i = 0; i < melody.size(); ++i) {
        if (melody[i] == 99) continue;  // a rest
        Add(out, Pluck(Note(melody[i]), step * 3, 0.997f, kMusicRate), static_cast<double>(i) * step, kMusicRate, 0.35f);
    }
    out.resize(static_cast<std::size_t>(bar * static_cast<double>(chords.size()) * kMusicRate));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: kt-audio-gen <output folder>\n";
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path out = argv[1];
    // WriteWav creates no folders, so both must exist before the first sound is written.
    fs::create_directories(out / "sfx");
    fs::create_directories(out / "music");
    using nlohmann::json;

    json groups = json::array(), events = json::object();
    for (const auto& effect : Effects()) {
        json clips = json::array();
        for (int v = 0; v < effect.variations; ++v) {
            Buffer b = effect.make();
            if (v > 0) {  // a variation: the same sound a touch higher, so repeats do not drone
                // Each variation is 1.5 semitones above the last: the second plays 1.09 times as
                // fast, so a 0.2 s sound shrinks to about 0.18 s.
                const double ratio = std::pow(2.0, v * 1.5 / 12.0);
                Buffer r(static_cast<std::size_t>(static_cast<double>(b.size()) / ratio));
                for (std::size_t i = 0; i < r.size(); ++i) r[i] = b[std::min(b.size() - 1, static_cast<std::size_t>(static_cast<double>(i) * ratio))];
                b = std::move(r);
            }
            // The number is added only where there are several: "sfx/card_draw_1.wav" but
            // "sfx/click.wav". The name is both the path under the output folder and the clip's
            // key in the table.
            const std::string name = "sfx/" + effect.group + (effect.variations > 1 ? "_" + std::to_string(v + 1) : "") + ".wav";
            // Done after the resampling, so that the fade lies on the variation's own end.
            WriteWav(out / name, Normalised(b, 0.8f), kRate);
            clips.push_back(name);
        }
        json g = {{"name", effect.group}, {"clips", clips}, {"volume", effect.volume}};
        if (effect.muteInBackground) g["muteInBackground"] = *effect.muteInBackground;
        groups.push_back(g);
        // An event holds one group; if two effects named the same event, the later would win.
        for (const auto& ev : effect.events) events[ev] = effect.group;
    }

    const double bar = 2.4;
    // The music peaks at 0.6, below the effects' 0.8, which leaves them room to be heard over it.
    WriteWav(out / "music/title_theme.wav",
             Normalised(Music({{A3 - 12, E4 - 12, A3, C4}, {F3, C4, F3 + 12, A3}, {C3, G3, C4, E4}, {G3 - 12, D3, G3, B4 - 12},
                               {A3 - 12, E4 - 12, A3, C4}, {F3, C4, F3 + 12, A3}, {D3, A3, D4, F3 + 12}, {E3, B4 - 12, E4, G3 + 1}},
                              {E5, 99, C5, D5, E5, 99, G5, 99, A4, 99, C5, 99, E5, D5, C5, 99, G4, 99, C5, E5, G5, 99, E5, 99,
                               D5, 99, B4, 99, G4, 99, 99, 99, E5, 99, C5, D5, E5, 99, A5, 99, C5, 99, A4, C5, D5, 99, 99, 99,
                               A4, 99, D5, 99, F3 + 24, 99, E5, 99, E5, D5, B4, 99, G4 + 1, 99, 99, 99},
                              bar),
                        0.6f),
             kMusicRate);
    WriteWav(out / "music/game_theme.wav",
             Normalised(Music({{D3, A3, D4, F3 + 12}, {A3 - 12, E4 - 12, A3, C4}, {G3 - 12, D3, G3, B4 - 12}, {A3 - 12, E4 - 12, A3, C4 + 1}},
                              {D5, 99, E5, 99, A4, 99, 99, 99, C5, D5, E5, 99, G5, 99, E5, 99, D5, 99, B4, 99, G4, 99, A4, 99, E5, 99, C5 + 1, 99, A4, 99, 99, 99},
                              bar * 1.2),
                        0.55f),
             kMusicRate);

    auto write = [&](const std::string& name, const json& j) { std::ofstream(out / name) << j.dump(2) << "\n"; };
    write("bundle.json", json{{"bundle", "audio"}, {"format", 1}});
    // These are the two names SdlAudioManager::SetMixerParameter acts on; at 0 dB its gain is
    // full.
    write("Audio_Mixer", json{{"parameters", {{"SFXVol", 0.0}, {"MXVol", 0.0}}}});
    json cardVisuals = json::object();
    // null marks an animation event that has no sound.
    cardVisuals["TarnCardVisuals"]["CardAnim"] = json{{"soundEvent", {"art_glimmer"}}, {"idle", nullptr}};
    cardVisuals["AdvancementVisuals"]["CardAnim"] = json{{"soundEvent", {"art_rustle"}}};
    cardVisuals["StartingAdvancementVisuals"]["CardAnim"] = json{{"idle", nullptr}};
    write("SFXRepo", json{{"groups", groups}, {"events", events}, {"cardVisuals", cardVisuals}});
    write("AudioManager", json{{"groups", json::array({groups[0]})}});
    json playlists = json::array();
    playlists.push_back(json{{"name", "Title"}, {"clips", {"music/title_theme.wav"}}, {"loop", true}});
    // Plays the game theme, then the title theme, and starts over.
    playlists.push_back(json{{"name", "Game"}, {"clips", {"music/game_theme.wav", "music/title_theme.wav"}}, {"loop", true}});
    write("PlaylistController", json{{"playlists", playlists}});
    return 0;
}
