// The sound effects: clicks, chimes, the rain, the hit, pops and boings.
#include "tools/assetgen/sound_recipes.h"

namespace assetgen::sound {

namespace {

// Sustain is zero, so a longer note dies out by itself. A rain drop held for 0.03 s is released at
// 1 - 0.028 / 0.05 = 0.44 and fades from there over 0.02 s.
constexpr Envelope percussive{0.002, 0.05, 0.0, 0.02};

void buttonClick(Samples& out) {
  addNote(out, {Wave::marimba, {0.001, 0.06, 0.0, 0.02}}, 0, 0.06, midiToHz(84), 0.8);
  addNoise(out, 0, 0.012, 0.35, {0.0005, 0.01, 0, 0.005}, {2500, 1200, false, 11});
}

void gameButtonClick(Samples& out) {
  const Voice blip{Wave::square, {0.002, 0.04, 0.5, 0.03}};
  // This blip releases until 0.07 + 0.03 = 0.1 s, past the start of the next at 0.08 s, so the two
  // join without a gap.
  addNote(out, blip, 0, 0.07, midiToHz(81), 0.45);
  addNote(out, blip, 0.08, 0.1, midiToHz(88), 0.45);
}

void succeed(Samples& out) {
  const Voice bell{Wave::bell, {0.003, 0.3, 0.4, 0.5}};
  const double notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    addNote(out, bell, i * 0.12, i == 3 ? 0.7 : 0.2, midiToHz(notes[i]), 0.5);
  }
  // Starts together with the loop's last note, at 3 * 0.12 = 0.36 s, and adds a third above it at
  // half the gain.
  addNote(out, bell, 0.36, 0.7, midiToHz(88), 0.25);
  addNoise(out, 0.3, 0.8, 0.12, {0.05, 0.3, 0.3, 0.3}, {6000, 9000, true, 5});
}

void failed(Samples& out) {
  // Three falling "wah"s and a long wobbling last one.
  const Envelope wah{0.03, 0.1, 0.8, 0.08};
  const double notes[] = {67, 66, 65};
  for (int i = 0; i < 3; ++i) {
    // Each note sags by half a semitone. Its 0.22 s plus 0.08 s of release end just as the next
    // one begins.
    addGlide(out, Wave::saw, i * 0.3, 0.22, midiToHz(notes[i]), midiToHz(notes[i] - 0.5), 0.4, wah);
  }
  addNote(out, {Wave::saw, {0.03, 0.2, 0.8, 0.15}, 0.03, 6}, 0.9, 0.45, midiToHz(63), 0.4);
}

void partFinished(Samples& out) {
  const Voice chime{Wave::bell, {0.002, 0.15, 0.3, 0.2}};
  const double notes[] = {79, 84, 88, 91};
  for (int i = 0; i < 4; ++i) addNote(out, chime, i * 0.07, 0.15, midiToHz(notes[i]), 0.45);
}

void rain(Samples& out) {
  addNoise(out, 0, 1.8, 0.6, {0.25, 0.3, 0.8, 0.2}, {3000, 2200, false, 21});
  // A seed of its own keeps this layer from filtering the very same noise as the one before.
  addNoise(out, 0, 1.8, 0.25, {0.3, 0.3, 0.7, 0.2}, {5000, 5000, true, 22});
  Random random(23);
  for (int i = 0; i < 26; ++i) {
    // Time and pitch are drawn in separate statements, which fixes their order and so the pattern
    // of drops.
    const double at = random.between(0.05, 1.8);
    const double pitch = random.between(1500, 3200);
    addGlide(out, Wave::sine, at, 0.03, pitch, pitch * 0.6, 0.12, percussive);
  }
}

void manHit(Samples& out) {
  addGlide(out, Wave::sine, 0, 0.22, 420, 110, 0.9, {0.002, 0.2, 0.2, 0.1});
  addNoise(out, 0, 0.06, 0.5, {0.001, 0.05, 0, 0.02}, {900, 300, false, 31});
}

void boneClick(Samples& out) {
  addGlide(out, Wave::sine, 0, 0.08, 320, 1000, 0.8, {0.001, 0.07, 0, 0.04});
}

void rotate(Samples& out) {
  addNoise(out, 0, 0.45, 0.7, {0.1, 0.2, 0.6, 0.05}, {400, 3500, false, 41});
  for (int i = 0; i < 9; ++i) {
    // The ticks share one seed, so all nine sound identical.
    addNoise(out, 0.02 + i * 0.05, 0.008, 0.35, {0.0005, 0.008, 0, 0.003}, {3000, 3000, true, 42});
  }
}

void wormClick(Samples& out) {
  addGlide(out, Wave::triangle, 0, 0.14, 700, 180, 0.7, {0.002, 0.12, 0.2, 0.05});
  addNoise(out, 0, 0.05, 0.3, {0.001, 0.04, 0, 0.02}, {1800, 600, false, 51});
}

void wormAppear(Samples& out) {
  Voice boing{Wave::sine, {0.004, 0.25, 0.3, 0.05}, 0.08, 18};
  // addGlide takes only a wave and an envelope, so the vibrato, 8 percent or about 42 Hz around
  // 520, is heard in the note below alone.
  addGlide(out, boing.wave, 0, 0.25, 180, 720, 0.7, boing.envelope);
  addNote(out, boing, 0.05, 0.2, 520, 0.25);
}

}  // namespace

const std::map<std::string_view, Effect>& effects() {
  // Built on the first call and kept for the whole run. The keys view string literals, so they
  // stay valid as long as the table.
  static const std::map<std::string_view, Effect> table = {
      {"assets/sounds/buttonClick.mp3", buttonClick},
      {"assets/sounds/game_buttonClick.mp3", gameButtonClick},
      {"assets/sounds/succeed.mp3", succeed},
      {"assets/sounds/failed.mp3", failed},
      {"assets/sounds/game_part_finished.mp3", partFinished},
      {"assets/sounds/game1_rain.mp3", rain},
      {"assets/sounds/game2_manHit.mp3", manHit},
      {"assets/sounds/game2_boneClick.mp3", boneClick},
      {"assets/sounds/game3_rotate.mp3", rotate},
      {"assets/sounds/game4_wormClick.mp3", wormClick},
      {"assets/sounds/game4_wormAppear.mp3", wormAppear},
  };
  return table;
}

}  // namespace assetgen::sound
