#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

#include "CurseSounds.h"
#include "HazardSounds.h"

namespace sfxgen {
namespace {

// Bell-like: a strong fundamental, quieter harmonics that fade faster, and a faint inharmonic shimmer.
constexpr Partial kChime[] = {{1.0, 1.0, 1.0}, {2.0, 0.30, 1.7}, {3.0, 0.12, 2.5}, {4.2, 0.05, 4.0}};

// Under the studio logo: a soft rising two-note chime (G5, then C6).
Buffer Splash() {
  Buffer out = Silence(1.0);
  AddTone(out, 0.0, 783.99, kChime, 1.0, 0.004, 0.28);
  AddTone(out, 0.16, 1046.50, kChime, 0.9, 0.004, 0.30);
  FadeOut(out, 0.06);
  Normalize(out, 0.6);
  return out;
}

// Interface taps: a short high blip over a burst of brightened noise.
Buffer Click() {
  Buffer out = Silence(0.05);
  Noise noise(0x5EED1234u);
  float previous = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = TimeOf(i);
    const float white = noise.Next();
    const float bright = white - previous;  // first difference: drops the low rumble
    previous = white;
    out[i] = static_cast<float>(0.6 * Sine(1500, t) * AttackDecay(t, 0.0003, 0.006) +
                                0.4 * bright * AttackDecay(t, 0.0003, 0.0025));
  }
  FadeOut(out, 0.005);
  Normalize(out, 0.5);
  return out;
}

// --- Game effects ------------------------------------------------------------------------------------

// A sine whose frequency glides exponentially from `fromHz` to `toHz` over `seconds` (the phase is summed,
// so the glide has no clicks); `env` shapes it.
template <class Envelope>
void AddGlide(Buffer& out, double start, double seconds, double fromHz, double toHz, double gain, Envelope env) {
  const auto first = static_cast<std::size_t>(std::max(0.0, std::ceil(start * kSampleRate)));
  double phase = 0;
  for (std::size_t i = first; i < out.size(); ++i) {
    const double t = TimeOf(i) - start;
    const double hz = fromHz * std::pow(toHz / fromHz, std::min(t / seconds, 1.0));
    phase += 2 * std::numbers::pi * hz / kSampleRate;
    out[i] += static_cast<float>(gain * std::sin(phase) * env(t));
  }
}

// Soft, hollow partials (odd harmonics falling off quickly): a rounded square for game blips.
constexpr Partial kHollow[] = {{1.0, 1.0, 1.0}, {3.0, 0.22, 1.8}, {5.0, 0.08, 2.6}};
// Struck metal: inharmonic partials of a small bar, for keys.
constexpr Partial kBar[] = {{1.0, 1.0, 1.0}, {2.76, 0.45, 1.6}, {5.40, 0.22, 2.4}, {8.93, 0.10, 3.5}};

// The head turning: a short, soft upward flick, quiet enough to hear on every turn.
Buffer Turn() {
  Buffer out = Silence(0.08);
  AddGlide(out, 0, 0.05, 520, 780, 1.0, [](double t) { return AttackDecay(t, 0.002, 0.018); });
  FadeOut(out, 0.01);
  Normalize(out, 0.35);
  return out;
}

// The snake hitting something: a hollow tone falling two octaves and a half over a crunch of noise.
Buffer Death() {
  Buffer out = Silence(0.75);
  const auto env = [](double t) { return AttackDecay(t, 0.004, 0.22); };
  for (const Partial& p : kHollow) {
    AddGlide(out, 0, 0.6, 440 * p.ratio, 70 * p.ratio, p.gain, [&](double t) { return env(t * p.decaySpeed); });
  }
  Noise noise(0xDEAD5EEDu);
  float low = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    low += 0.25f * (noise.Next() - low);  // one-pole low-pass: a dull crunch, not a hiss
    out[i] += static_cast<float>(1.4 * low * AttackDecay(TimeOf(i), 0.001, 0.07));
  }
  FadeOut(out, 0.05);
  Normalize(out, 0.7);
  return out;
}

// Growing: three quick rising notes (C6, E6, G6).
Buffer Pickup() {
  Buffer out = Silence(0.32);
  const double notes[] = {1046.50, 1318.51, 1567.98};
  for (int k = 0; k < 3; ++k) AddTone(out, 0.055 * k, notes[k], kHollow, 1.0 - 0.15 * k, 0.002, 0.07);
  FadeOut(out, 0.03);
  Normalize(out, 0.5);
  return out;
}

// A gem: two bright bell strokes a fifth apart (E6, B6) with a soft shimmer.
Buffer Gem() {
  Buffer out = Silence(0.55);
  AddTone(out, 0.0, 1318.51, kChime, 1.0, 0.002, 0.16);
  AddTone(out, 0.07, 1975.53, kChime, 0.8, 0.002, 0.2);
  AddTone(out, 0.07, 1975.53 * 1.004, kChime, 0.25, 0.01, 0.25);  // a slightly detuned double: the shimmer
  FadeOut(out, 0.05);
  Normalize(out, 0.5);
  return out;
}

// A key: three quick hits on small metal bars, a jingle.
Buffer Key() {
  Buffer out = Silence(0.42);
  const struct { double at, hz, gain; } hits[] = {{0.0, 2200, 1.0}, {0.05, 2620, 0.8}, {0.11, 2400, 0.7}};
  for (const auto& h : hits) AddTone(out, h.at, h.hz, kBar, h.gain, 0.001, 0.08);
  FadeOut(out, 0.04);
  Normalize(out, 0.45);
  return out;
}

// Leaving through a door: a whoosh of noise whose filter opens and closes, and a low thump.
Buffer Door() {
  Buffer out = Silence(0.55);
  Noise noise(0xD0042u);
  float low = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = TimeOf(i);
    const double bump = t < 0.45 ? std::sin(std::numbers::pi * t / 0.45) : 0.0;  // rises and falls
    low += static_cast<float>(0.02 + 0.2 * bump) * (noise.Next() - low);         // the filter follows it
    out[i] += static_cast<float>(1.5 * low * bump);
  }
  AddGlide(out, 0.04, 0.1, 110, 55, 0.6, [](double t) { return AttackDecay(t, 0.003, 0.07); });
  FadeOut(out, 0.05);
  Normalize(out, 0.6);
  return out;
}

// A button press: a short, round pop falling a fifth, over the click's bright tick.
Buffer Button() {
  Buffer out = Silence(0.1);
  AddGlide(out, 0, 0.04, 990, 660, 1.0, [](double t) { return AttackDecay(t, 0.001, 0.022); });
  const Buffer tick = Click();
  for (std::size_t i = 0; i < std::min(out.size(), tick.size()); ++i) out[i] += 0.3f * tick[i];
  FadeOut(out, 0.01);
  Normalize(out, 0.45);
  return out;
}

// A refused press: two low, hollow pulses.
Buffer ButtonNo() {
  Buffer out = Silence(0.28);
  for (double at : {0.0, 0.13}) AddTone(out, at, 196.0, kHollow, 1.0, 0.003, 0.04);
  FadeOut(out, 0.03);
  Normalize(out, 0.45);
  return out;
}

// All keys of a room collected: a bright C major arpeggio of bell strokes.
Buffer RoomCleared() {
  Buffer out = Silence(0.85);
  const double notes[] = {1046.50, 1318.51, 1567.98, 2093.00};
  for (int k = 0; k < 4; ++k) AddTone(out, 0.08 * k, notes[k], kChime, 1.0, 0.002, 0.18 + 0.04 * k);
  FadeOut(out, 0.06);
  Normalize(out, 0.55);
  return out;
}

// One point: a tiny blip; quick points play it at rising pitch.
Buffer Score() {
  Buffer out = Silence(0.12);
  AddTone(out, 0, 1046.50, kHollow, 1.0, 0.001, 0.03);
  FadeOut(out, 0.02);
  Normalize(out, 0.4);
  return out;
}

// --- Loops ---------------------------------------------------------------------------------------
// Loops are written into a ring: whatever runs past the end continues at the start, so the last sample
// leads into the first exactly as any sample leads into the next.

// Adds f(t) for t in [0, seconds) from `start` on, wrapping round the end of the loop.
template <class Voice>
void AddWrapped(Buffer& loop, double start, double seconds, Voice f) {
  const std::size_t n = loop.size();
  const auto first = static_cast<std::size_t>(std::lround(start * kSampleRate));
  const auto count = static_cast<std::size_t>(std::lround(seconds * kSampleRate));
  for (std::size_t k = 0; k < count; ++k) loop[(first + k) % n] += static_cast<float>(f(TimeOf(k)));
}

// Held for `hold` seconds after a soft attack, then a raised-cosine release of `release` seconds to exactly 0.
double Held(double t, double attack, double hold, double release) {
  if (t < attack) return 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
  if (t < hold) return 1;
  if (t < hold + release) return 0.5 + 0.5 * std::cos(std::numbers::pi * (t - hold) / release);
  return 0;
}

// A struck note that decays with time constant `tau` and is faded to 0 over its last 20 ms.
double Struck(double t, double seconds, double tau) {
  const double tail = std::clamp((seconds - t) / 0.02, 0.0, 1.0);
  return AttackDecay(t, 0.004, tau) * tail;
}

double Hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Every music layer shares this clock: 120 beats a minute, eight bars of four, A minor. Layers of the same
// length and tempo stay on the beat whichever of them a room switches to.
constexpr double kBeat = 0.5;
constexpr int kBars = 8;
constexpr double kLoopSeconds = kBars * 4 * kBeat;  // 16 s
// One chord a bar: Am F C G Am F G E (roots as MIDI notes, octave 2).
constexpr int kRoots[kBars] = {45, 41, 48, 43, 45, 41, 43, 40};
// The chord's other tones above the root, in semitones (minor or major thirds).
constexpr int kThirds[kBars] = {3, 4, 4, 4, 3, 4, 4, 4};

// A warm pad voice: a few harmonics on two slightly detuned oscillators.
double PadVoice(double hz, double t) {
  double v = 0;
  for (double detune : {0.997, 1.003}) {
    const double f = hz * detune;
    v += Sine(f, t) + 0.3 * Sine(2 * f, t) + 0.1 * Sine(3 * f, t);
  }
  return v / 2;
}

double Kick(double t) {
  // The phase of a sine gliding from 150 Hz down to 50 Hz with time constant 0.03 s.
  const double phase = 2 * std::numbers::pi * (50 * t + 100 * 0.03 * (1 - std::exp(-t / 0.03)));
  return std::sin(phase) * Struck(t, 0.25, 0.08);
}

// The bed: plucked bass on beats 1 and 3 (and a pickup before 3), a pad holding each chord, a soft kick on
// every beat and a closed hat on the off-beats.
Buffer MusicBase() {
  Buffer loop = Silence(kLoopSeconds);
  const double bar = 4 * kBeat;
  for (int b = 0; b < kBars; ++b) {
    const double at = b * bar;
    const int root = kRoots[b];
    for (const auto& [beat, octave] : {std::pair{0.0, 0}, {1.5, 12}, {2.0, 0}}) {
      const double hz = Hz(root + octave);
      AddWrapped(loop, at + beat * kBeat, 0.45,
                 [hz](double t) { return 0.55 * (Sine(hz, t) + 0.35 * Sine(2 * hz, t)) * Struck(t, 0.45, 0.2); });
    }
    for (int tone : {12, 12 + kThirds[b], 19}) {
      const double hz = Hz(root + tone);
      AddWrapped(loop, at, bar + 0.4, [hz, bar](double t) { return 0.16 * PadVoice(hz, t) * Held(t, 0.35, bar, 0.4); });
    }
    for (int beat = 0; beat < 4; ++beat) {
      AddWrapped(loop, at + beat * kBeat, 0.25, [](double t) { return 0.5 * Kick(t); });
      Noise noise(0x4A7u + static_cast<std::uint32_t>(b * 4 + beat));
      float previous = 0;
      AddWrapped(loop, at + (beat + 0.5) * kBeat, 0.04, [&](double t) {
        const float white = noise.Next();
        const float bright = white - previous;  // first difference: a hiss, not a rumble
        previous = white;
        return 0.12 * bright * Struck(t, 0.04, 0.012);
      });
    }
  }
  Normalize(loop, 0.45);
  return loop;
}

// The tune over the bed: bell-like plucks on the chords' tones, in A minor.
Buffer MusicMelody() {
  struct Note {
    double beat, beats;
    int midi;
  };
  static constexpr Note kTune[] = {
      {0, 1, 76},    {1, 0.5, 81},    {1.5, 0.5, 79},  {2, 1, 76},    {3, 1, 72},       // Am
      {4, 1, 69},    {5, 0.5, 72},    {5.5, 0.5, 74},  {6, 1.5, 72},  {7.5, 0.5, 69},   // F
      {8, 1, 67},    {9, 0.5, 72},    {9.5, 0.5, 76},  {10, 1, 79},   {11, 1, 76},      // C
      {12, 1.5, 74}, {13.5, 0.5, 71}, {14, 1, 74},     {15, 1, 79},                     // G
      {16, 1, 81},   {17, 0.5, 79},   {17.5, 0.5, 76}, {18, 1, 81},   {19, 1, 84},      // Am
      {20, 1.5, 81}, {21.5, 0.5, 77}, {22, 1, 76},     {23, 1, 72},                     // F
      {24, 1, 74},   {25, 0.5, 71},   {25.5, 0.5, 74}, {26, 1, 79},   {27, 1, 74},      // G
      {28, 1, 76},   {29, 1, 80},     {30, 1, 83},     {31, 0.5, 80}, {31.5, 0.5, 76},  // E
  };
  Buffer loop = Silence(kLoopSeconds);
  for (const Note& n : kTune) {
    const double hz = Hz(n.midi);
    const double seconds = n.beats * kBeat + 0.35;  // rings a little past its length
    AddWrapped(loop, n.beat * kBeat, seconds, [hz, seconds](double t) {
      double v = 0;
      for (const Partial& p : kChime) v += p.gain * Sine(hz * p.ratio, t) * Struck(t * p.decaySpeed, seconds, 0.3);
      return v;
    });
  }
  Normalize(loop, 0.35);
  return loop;
}

// The cursed room: the same roots an octave lower with a growl, a diminished pad with a slow tremolo, and
// a heartbeat kick.
Buffer MusicCurse() {
  Buffer loop = Silence(kLoopSeconds);
  const double bar = 4 * kBeat;
  for (int b = 0; b < kBars; ++b) {
    const double at = b * bar;
    const int root = kRoots[b] - 12;
    for (double beat : {0.0, 2.0}) {
      const double hz = Hz(root);
      AddWrapped(loop, at + beat * kBeat, 0.9, [hz](double t) {
        return 0.6 * (Sine(hz, t) + 0.4 * Sine(3 * hz, t) + 0.15 * Sine(5 * hz, t)) * Struck(t, 0.9, 0.35);
      });
    }
    for (int tone : {12, 15, 18}) {  // root, minor third, tritone
      const double hz = Hz(root + 12 + tone);
      AddWrapped(loop, at, bar + 0.4, [hz, bar, at](double t) {
        // Two tremolo cycles a beat, counted on the loop's clock so they line up across the wrap.
        const double tremolo = 0.75 + 0.25 * std::cos(2 * std::numbers::pi * 4 * (at + t));
        return 0.14 * PadVoice(hz, t) * tremolo * Held(t, 0.5, bar, 0.4);
      });
    }
    for (double beat : {0.0, 0.5, 2.0, 2.5}) {
      AddWrapped(loop, at + beat * kBeat, 0.25,
                 [beat](double t) { return (beat == 0.0 || beat == 2.0 ? 0.6 : 0.35) * Kick(t); });
    }
  }
  Normalize(loop, 0.45);
  return loop;
}

// Running: a rushing wind loop for the double-speed mode. Noise passes the filter twice round the ring so
// the filter's state at the end is the one it starts with, and the flutter has a whole number of cycles.
Buffer Run() {
  constexpr double kSeconds = 2.0;
  Buffer loop = Silence(kSeconds);
  Buffer white(loop.size());
  Noise noise(0x5EED0042u);
  for (float& v : white) v = noise.Next();
  float low = 0, band = 0;
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < loop.size(); ++i) {
      low += 0.08f * (white[i] - low);
      band += 0.3f * (low - band);
      if (pass == 1) {
        const double t = TimeOf(i);
        const double flutter = 0.8 + 0.2 * Sine(8, t);  // 16 cycles in the loop
        loop[i] = static_cast<float>((low - 0.6 * band) * flutter + 0.08 * Sine(110, t));
      }
    }
  }
  Normalize(loop, 0.4);
  return loop;
}

}  // namespace

const std::vector<SoundSpec>& Catalogue() {
  static const std::vector<SoundSpec> sounds{
      {"splash", Splash},
      {"click", Click},
      {"turn", Turn},
      {"death", Death},
      {"pickup", Pickup},
      {"gem", Gem},
      {"key", Key},
      {"door", Door},
      {"button", Button},
      {"button_no", ButtonNo},
      {"room_cleared", RoomCleared},
      {"score", Score},
      {"wall_break", WallBreak},
      {"curse_apply", CurseApply},
      {"curse_clear", CurseClear},
      {"thunder", Thunder},
      {"run", Run, true},
      {"music_base", MusicBase, true},
      {"music_melody", MusicMelody, true},
      {"music_curse", MusicCurse, true},
  };
  return sounds;
}

}  // namespace sfxgen
