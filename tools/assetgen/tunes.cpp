// The six tunes: each is composed from a key, a tempo, an eight-bar chord loop and a seed.
// A tune plays phrases A A B A (A ends at home, B on the dominant) until its last bar, which
// cadences home, then holds the tonic chord to the end.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assetgen/sound_recipes.h"

namespace assetgen::sound {

namespace {

constexpr int barsPerPhrase = 8;
constexpr int eighthsPerBar = 8;
// The least time composeTune keeps free for the closing chord, provided the buffer also has room
// for one bar.
constexpr double endingSeconds = 2.5;

struct Note {
  int eighth;  // start within the bar
  int length;  // in eighths
  int degree;  // scale steps above the tonic
};
using Bar = std::vector<Note>;
using Phrase = std::array<Bar, barsPerPhrase>;

// Rhythms of one bar in eighths.
const std::array<std::vector<int>, 8> rhythms = {{{2, 2, 2, 2},
                                                  {1, 1, 2, 1, 1, 2},
                                                  {3, 1, 2, 2},
                                                  {2, 1, 1, 4},
                                                  {1, 1, 1, 1, 2, 2},
                                                  {2, 2, 4},
                                                  {3, 3, 2},
                                                  {1, 1, 2, 2, 2}}};

double pitch(const TuneSpec& spec, int degree, int octave) {
  static const int major[] = {0, 2, 4, 5, 7, 9, 11};
  static const int dorian[] = {0, 2, 3, 5, 7, 9, 10};
  // Rounds down for negative degrees too, so that step stays within 0..6. Degree -1 gives shift -1
  // and step 6, the seventh below the tonic; plain division would give shift 0 and index -1.
  const int shift = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
  const int step = degree - shift * 7;
  return midiToHz(spec.root + 12 * (shift + octave) + (spec.minor ? dorian : major)[step]);
}

// The chord tone of `chord` nearest to `from`, or the second nearest when `other` is set.
int chordTone(int chord, int from, bool other) {
  // Collects the triad over four octaves. For chord 5 and a melody at 4, the nearest tone is 5 and
  // the second nearest is 2.
  std::vector<int> tones;
  for (int octave = -1; octave <= 2; ++octave) {
    for (int third : {0, 2, 4}) tones.push_back(chord + third + octave * 7);
  }
  std::sort(tones.begin(), tones.end(),
            [from](int a, int b) { return std::abs(a - from) < std::abs(b - from); });
  return tones[other ? 1 : 0];
}

// `current` is both input and output: it carries the melody's last degree into the next bar, so
// the line moves on without a leap at the bar line.
Bar melodyBar(const std::vector<int>& rhythm, int chord, int& current, Random& random) {
  Bar bar;
  int at = 0;
  for (int length : rhythm) {
    // Notes that start on eighth 0 or 4 take a chord tone, which ties the melody to the harmony;
    // the others move by a step or two. The rhythm 3, 1, 2, 2 starts at 0, 3, 4 and 6, so its
    // first and third notes are chord tones.
    if (at % 4 == 0) {
      current = chordTone(chord, current, random.below(3) == 0);
    } else {
      static const int steps[] = {-1, 1, 1, -2, 2, -1};
      current += steps[random.below(6)];
    }
    // Keeps the melody between the tonic and the third above its octave, and stores the limited
    // value so that the next note starts from there.
    current = std::clamp(current, 0, 9);
    bar.push_back({at, length, current});
    at += length;
  }
  return bar;
}

// Ends a phrase: falling to the tonic (home) or resting on the dominant.
Bar cadence(bool home) {
  if (home) return {{0, 2, 2}, {2, 2, 1}, {4, 4, 0}};
  return {{0, 2, 6}, {2, 2, 5}, {4, 4, 4}};
}

Phrase compose(const TuneSpec& spec, Random& random, int start, bool home) {
  const auto pick = [&] { return rhythms[random.below(static_cast<int>(rhythms.size()))]; };
  // The order of these draws and of the bars below is part of the recipe: an added or moved draw
  // changes the rest of the melody for the same seed.
  const auto idea = pick();
  const auto answer = pick();
  const auto turn = pick();
  int current = start;
  Phrase phrase;
  phrase[0] = melodyBar(idea, spec.chords[0], current, random);
  phrase[1] = melodyBar(answer, spec.chords[1], current, random);
  // Bar 1's rhythm returns over another chord and from another starting degree, so the notes may
  // differ.
  phrase[2] = melodyBar(idea, spec.chords[2], current, random);
  phrase[3] = melodyBar(turn, spec.chords[3], current, random);
  // The idea comes back in bars 5 and 6, as a listener expects of a tune.
  phrase[4] = phrase[0];
  phrase[5] = phrase[1];
  // Continues from where bar 4 left `current`, since the two copied bars do not move it.
  phrase[6] = melodyBar(turn, spec.chords[6], current, random);
  // The fixed cadence ignores the chord of bar 8, but the accompaniment still plays it unless this
  // is the tune's last bar.
  phrase[7] = cadence(home);
  return phrase;
}

// Plays bars and the ending into the buffer at given start times. It keeps references to the
// buffer and the spec, so both must outlive it.
class Band {
 public:
  // A beat lasts 60 / bpm seconds and an eighth half of that: at 100 bpm 0.3 s, so a bar takes 2.4
  // s.
  Band(Samples& out, const TuneSpec& spec) : out_(out), spec_(spec), eighth_(30 / spec.bpm) {}

  double barSeconds() const { return eighth_ * eighthsPerBar; }

  void melody(double start, const Bar& bar) {
    for (const Note& n : bar) {
      // Holding 85 percent of the written length leaves a small gap that separates repeated notes.
      // The lead sits an octave above the pad.
      addNote(out_, spec_.lead, start + n.eighth * eighth_, n.length * eighth_ * 0.85,
              pitch(spec_, n.degree, 1), 0.3);
    }
  }

  void accompany(double start, int chord, int barIndex) {
    for (int i = 0; i < eighthsPerBar; ++i) {
      const double at = start + i * eighth_;
      static const int arpeggio[] = {0, 2, 4, 2};
      // Breaks the chord into root, third, fifth, third, twice per bar.
      addNote(out_, spec_.pad, at, eighth_ * 0.8, pitch(spec_, chord + arpeggio[i % 4], 0), 0.09);
      if (spec_.bouncyBass) {
        addNote(out_, spec_.bass, at, eighth_ * 0.7, pitch(spec_, chord, i % 2 == 0 ? -2 : -1),
                0.26);
      } else if (i % 4 == 0) {
        // Root on eighth 0 and the chord's fifth, four scale steps up, on eighth 4.
        addNote(out_, spec_.bass, at, eighth_ * 3, pitch(spec_, chord + (i == 0 ? 0 : 4), -2), 0.3);
      }
      if (spec_.drums) drum(at, i, barIndex);
    }
  }

  void ending(double start, double seconds) {
    const Voice held{spec_.pad.wave, {0.02, 0.4, 0.6, 1.2}};
    // Leaves room for the 1.2 s release and 0.2 s of silence: with 2.5 s left the chord holds 1.1
    // s and has faded at 2.3 s. The minimum keeps the length positive in very short buffers.
    const double length = std::max(0.2, seconds - 1.4);
    for (int third : {0, 2, 4}) addNote(out_, held, start, length, pitch(spec_, third, 0), 0.12);
    addNote(out_, spec_.lead, start, length * 0.6, pitch(spec_, 7, 1), 0.28);
    addNote(out_, spec_.bass, start, length * 0.6, pitch(spec_, 0, -2), 0.3);
  }

 private:
  void drum(double at, int eighth, int barIndex) {
    // A seed for each step of each bar makes the noise vary from hit to hit yet repeat exactly on
    // every run.
    const std::uint32_t seed = static_cast<std::uint32_t>(barIndex * 8 + eighth + 1);
    // A falling low thump on beats 1 and 3, a noise burst on beats 2 and 4, and a faint tick on
    // every eighth, louder off the beat.
    if (eighth % 4 == 0) {
      addGlide(out_, Wave::sine, at, 0.12, 130, 45, 0.55, {0.001, 0.1, 0.0, 0.05});
    }
    if (eighth % 4 == 2) {
      addNoise(out_, at, 0.1, 0.2, {0.001, 0.09, 0, 0.04}, {3500, 1800, false, seed});
    }
    addNoise(out_, at, 0.02, eighth % 2 == 1 ? 0.07 : 0.04, {0.001, 0.02, 0, 0.01},
             {6000, 6000, true, seed + 1000});
  }

  Samples& out_;
  const TuneSpec& spec_;
  double eighth_;
};

}  // namespace

void composeTune(Samples& out, const TuneSpec& spec) {
  Random random(spec.seed);
  // Both phrases draw from one generator, so A must be composed before B. A starts from the fifth,
  // B from the upper tonic.
  const Phrase a = compose(spec, random, 4, true);
  const Phrase b = compose(spec, random, 7, false);
  const Phrase* order[] = {&a, &a, &b, &a};
  Band band(out, spec);
  const double seconds = double(out.size()) / sampleRate;
  // Only whole bars are played and the remainder goes to the ending. At 100 bpm, 30 s give (30 -
  // 2.5) / 2.4 = 11 bars, which leaves 3.6 s for the final chord.
  const int bars = std::max(1, static_cast<int>((seconds - endingSeconds) / band.barSeconds()));
  for (int i = 0; i < bars; ++i) {
    const double start = i * band.barSeconds();
    const int inPhrase = i % barsPerPhrase;
    // Bars 0 to 15 play A twice, 16 to 23 play B, 24 to 31 play A, and bar 32 starts the round
    // again.
    const Phrase& phrase = *order[(i / barsPerPhrase) % 4];
    band.melody(start, i == bars - 1 ? cadence(true) : phrase[inPhrase]);
    // The last bar is set to the tonic chord to match its cadence, wherever in the phrase it
    // falls.
    band.accompany(start, i == bars - 1 ? 0 : spec.chords[inPhrase], i);
  }
  const double end = bars * band.barSeconds();
  band.ending(end, seconds - end);
}

const std::map<std::string_view, TuneSpec>& tunes() {
  const Envelope soft{0.02, 0.2, 0.5, 0.2};
  const Envelope short_{0.005, 0.1, 0.4, 0.06};
  const Voice marimba{Wave::marimba, {0.002, 0.3, 0.0, 0.1}};
  const Voice bell{Wave::bell, {0.002, 0.4, 0.2, 0.2}};
  const Voice square{Wave::square, short_};
  const Voice pluck{Wave::pluck, {0.001, 0.2, 0.6, 0.1}};
  const Voice whistle{Wave::triangle, soft, 0.012, 5.5};
  const Voice bass{Wave::triangle, {0.005, 0.2, 0.6, 0.08}};
  const Voice pad{Wave::sine, soft};
  const Voice padTriangle{Wave::triangle, soft};
  // Built once, on the first call. Each spec holds its voices by value, so nothing refers to the
  // local variables after the return.
  static const std::map<std::string_view, TuneSpec> table = {
      {"assets/sounds/app_background.mp3",
       {100, 60, false, {0, 5, 3, 4, 0, 5, 3, 4}, marimba, bass, pad, false, false, 101}},
      {"assets/sounds/game_background.mp3",
       {126, 62, false, {0, 4, 5, 3, 0, 4, 3, 4}, square, bass, padTriangle, true, true, 202}},
      {"assets/sounds/game1_background.mp3",
       {132, 55, false, {0, 3, 0, 4, 0, 3, 4, 0}, bell, bass, pad, false, true, 303}},
      {"assets/sounds/game2_background.mp3",
       {138, 62, true, {0, 3, 6, 4, 0, 3, 5, 4}, whistle, bass, pad, true, true, 404}},
      {"assets/sounds/game3_background.mp3",
       {144, 65, false, {0, 4, 3, 4, 0, 4, 5, 4}, square, bass, padTriangle, true, true, 505}},
      {"assets/sounds/game4_background.mp3",
       {128, 57, false, {0, 3, 4, 3, 0, 3, 4, 0}, pluck, bass, pad, false, true, 606}},
  };
  return table;
}

}  // namespace assetgen::sound
