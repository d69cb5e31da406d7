/*
 * Renders a table of short effects to Ogg files. Every entry pairs a path and a peak level with a
 * function that mixes notes, noise and thumps into an empty buffer; makeSounds then scales the
 * result to that peak and saves it. Gains inside an entry therefore only weigh its layers against
 * one another. Times are seconds from the start of the effect, and since layers are summed, their
 * order in the code does not decide when they sound. Noise seeds are fixed, so a run repeats the
 * same samples.
 */
#include "tools/assetgen/sounds.h"

#include <functional>
#include <initializer_list>

#include "tools/assetgen/ogg.h"
#include "tools/assetgen/synth.h"

namespace assetgen {

namespace {

using namespace synth;

// Timbres of the effects beyond the synthesizer's own.
Voice blip() {
    // The decay ends a note early whatever length it is given: the button click asks for 0.1 s but
    // sounds for 0.06 s.
    return {{{1, 1}, {2, 0.3}}, 0.001, 0.06};
}
Voice bubble() {
    return {{{1, 1}, {2, 0.25}}, 0.002, 0.2};
}
Voice bonk() {
    // Odd harmonics at about 1/9 and 1/25, as in a triangle wave, so the overtones stay faint.
    return {{{1, 1}, {3, 0.11}, {5, 0.04}}, 0.004, 0.35};
}
Voice zap() {
    return {{{1, 1}, {2, 0.3}, {3, 0.15}}, 0.002, 0.45};
}
Voice shortMetal() {
    // metal() returns a fresh voice, so shortening this one leaves the full clank as it was.
    Voice v = metal();
    v.decay = 0.14;
    return v;
}
Voice shortBell(double decay) {
    Voice v = bell();
    v.decay = decay;
    return v;
}

// Notes one after the other, `step` seconds apart, each ringing `length`.
void arpeggio(Buffer& b, double start, std::initializer_list<int> notes, double step, double length,
              double gain, const Voice& voice) {
    double t = start;
    for (int n : notes) {
        // A `length` above `step` makes the notes overlap: with step 0.07 and length 0.5, two
        // notes start at 0 and 0.07 and the last ends at 0.57.
        note(b, t, midi(n), length, gain, voice);
        t += step;
    }
}

void chord(Buffer& b, double start, std::initializer_list<int> notes, double length, double gain,
           const Voice& voice) {
    for (int n : notes) note(b, start, midi(n), length, gain, voice);
}

void boom(Buffer& b, double start, double size) {
    // Size sets the duration, not the strength: 0.2 gives 0.51 s of noise over a 0.41 s thump, 1.0
    // gives 0.75 s and 0.65 s.
    noise(b, start, 0.45 + 0.3 * size, 1.2, 1500, 120, 0.003, 4);
    thump(b, start, 1.0, 105, 38, 0.35 + 0.3 * size);
}

void sparkleNoise(Buffer& b, double start, double length, double gain) {
    noise(b, start, length, gain, 6500, 9000, 0.02, 9);
}

// A praise word: a rising run, longer for better words, with a shimmer for the best ones.
void word(Buffer& b, std::initializer_list<int> notes, bool shimmer) {
    arpeggio(b, 0, notes, 0.07, 0.5, 0.45, bell());
    // The same run at the same times on a second timbre, so the two are heard as one; its notes
    // are shorter and leave the bell ringing.
    arpeggio(b, 0, notes, 0.07, 0.3, 0.35, pluck());
    if (shimmer) sparkleNoise(b, 0.1, 0.7, 0.12);
}

void starShow(Buffer& b, int n) {
    note(b, 0, midi(n), 0.6, 0.8, bell());
    // Twelve semitones down is one octave: for 84, about 523 Hz under 1047 Hz.
    note(b, 0, midi(n - 12), 0.4, 0.4, pluck());
    sparkleNoise(b, 0.02, 0.3, 0.12);
}

struct Sound {
    const char* path;
    double peak;  // loudness of its highest peak, 0 to 1
    std::function<void(Buffer&)> make;
};

const Sound sounds[] = {
    {"ogg/3_btn_click.ogg", 0.45,
     [](Buffer& b) {
         note(b, 0, 1400, 0.1, 1, blip());
         noise(b, 0, 0.02, 0.3, 3000, 5000, 0.001, 1);
     }},
    {"ogg/4_clear_normal.ogg", 0.55,
     [](Buffer& b) {
         // The last argument is the pitch to glide to, here upwards from 600 to 1100 Hz.
         note(b, 0, 600, 0.2, 1, bubble(), 1100);
         note(b, 0.02, midi(88), 0.25, 0.35, shortBell(0.3));
     }},
    {"ogg/5_no_swap.ogg", 0.5,
     [](Buffer& b) {
         note(b, 0, midi(55), 0.14, 1, bonk());
         // Starts 10 ms before the first note ends, so the falling pair has no gap.
         note(b, 0.13, midi(50), 0.22, 1, bonk());
     }},
    {"ogg/6_create_line.ogg", 0.6,
     [](Buffer& b) {
         noise(b, 0, 0.35, 0.8, 500, 4000, 0.05, 2);
         arpeggio(b, 0.05, {84, 88, 91}, 0.07, 0.4, 0.5, bell());
     }},
    {"ogg/7_create_range.ogg", 0.6,
     [](Buffer& b) {
         note(b, 0, 180, 0.35, 1, soft(), 420);
         chord(b, 0.15, {79, 84, 88}, 0.45, 0.35, bell());
     }},
    {"ogg/8_create_same.ogg", 0.6,
     [](Buffer& b) {
         arpeggio(b, 0, {72, 76, 79, 84, 88, 91, 96}, 0.06, 0.5, 0.45, bell());
         sparkleNoise(b, 0, 0.75, 0.15);
     }},
    {"ogg/9_destroy_line.ogg", 0.6,
     [](Buffer& b) {
         note(b, 0, 1800, 0.32, 1, zap(), 260);
         noise(b, 0, 0.4, 0.6, 2500, 600, 0.01, 3);
     }},
    {"ogg/10_destroy_range.ogg", 0.7, [](Buffer& b) { boom(b, 0, 0.8); }},
    {"ogg/11_same_normal.ogg", 0.5,
     [](Buffer& b) {
         note(b, 0, 1300, 0.2, 0.8, zap(), 700);
         note(b, 0.05, midi(91), 0.25, 0.3, shortBell(0.4));
     }},
    {"ogg/12_same_line.ogg", 0.55,
     [](Buffer& b) {
         note(b, 0, 1700, 0.18, 0.8, zap(), 500);
         note(b, 0.12, 1500, 0.2, 0.8, zap(), 400);
     }},
    {"ogg/13_same_bomb.ogg", 0.6, [](Buffer& b) { boom(b, 0, 0.2); }},
    {"ogg/14_same_same.ogg", 0.75,
     [](Buffer& b) {
         // The slow attack works against the fall of the noise, so its envelope peaks near 0.2 s
         // and has almost died away when the boom strikes at 0.55.
         noise(b, 0, 0.6, 0.6, 200, 6000, 0.4, 5);
         boom(b, 0.55, 1.0);
         arpeggio(b, 0.55, {84, 88, 91, 96}, 0.05, 0.7, 0.3, bell());
     }},
    {"ogg/15_line_line.ogg", 0.65,
     [](Buffer& b) {
         note(b, 0, 2000, 0.35, 0.8, zap(), 250);
         note(b, 0.06, 1600, 0.35, 0.8, zap(), 200);
         noise(b, 0, 0.45, 0.5, 3000, 500, 0.01, 6);
     }},
    {"ogg/16_bomb_line.ogg", 0.75,
     [](Buffer& b) {
         boom(b, 0, 0.8);
         note(b, 0.1, 1900, 0.35, 0.6, zap(), 280);
         note(b, 0.2, 1700, 0.35, 0.6, zap(), 240);
     }},
    {"ogg/17_clear_iron.ogg", 0.55,
     [](Buffer& b) {
         note(b, 0, 520, 0.4, 1, metal());
         noise(b, 0, 0.05, 0.5, 4000, 2000, 0.001, 7);
     }},
    {"ogg/18_clear_lock.ogg", 0.5,
     [](Buffer& b) {
         note(b, 0, 1900, 0.08, 0.7, shortMetal());
         note(b, 0.09, 2500, 0.12, 0.7, shortMetal());
         note(b, 0.12, midi(96), 0.3, 0.3, shortBell(0.5));
     }},
    {"ogg/19_clear_glass.ogg", 0.55,
     [](Buffer& b) {
         // Pairs of start time and frequency, which rise and fall irregularly instead of forming a
         // run. At these pitches the bell loses its highest partials to the limit in note(): 4800
         // Hz times 5.4 is far above it.
         const double tinkles[][2] = {{0, 3200}, {0.03, 4100}, {0.06, 2600}, {0.1, 4800}, {0.15, 3600}};
         for (const auto& t : tinkles) note(b, t[0], t[1], 0.3, 0.5, shortBell(0.25));
         noise(b, 0, 0.06, 0.6, 5000, 7000, 0.001, 8);
     }},
    {"ogg/20_clear_stone.ogg", 0.6,
     [](Buffer& b) {
         noise(b, 0, 0.3, 1.2, 900, 200, 0.002, 10);
         noise(b, 0.03, 0.12, 0.5, 2500, 1200, 0.001, 11);
         thump(b, 0, 0.7, 140, 60, 0.2);
     }},
    {"ogg/21_1_stone_bomb.ogg", 0.5,
     [](Buffer& b) {
         noise(b, 0, 0.4, 1, 300, 900, 0.08, 12);
         note(b, 0, 300, 0.3, 0.2, soft(), 500);
     }},
    {"ogg/21_2_eye_stone.ogg", 0.55,
     [](Buffer& b) {
         noise(b, 0, 0.35, 1, 300, 900, 0.08, 13);
         arpeggio(b, 0.1, {88, 95, 100}, 0.06, 0.5, 0.4, bell());
     }},
    {"ogg/22_hider_jump.ogg", 0.55,
     [](Buffer& b) {
         note(b, 0, 300, 0.35, 1, soft(), 900);
         note(b, 0.25, midi(91), 0.35, 0.4, bell());
     }},
    {"ogg/23_targets_arrived.ogg", 0.5,
     [](Buffer& b) {
         note(b, 0, midi(88), 0.35, 1, bell());
         note(b, 0.05, midi(95), 0.3, 0.5, bell());
     }},
    {"ogg/24_1_words_good.ogg", 0.6,
     [](Buffer& b) {
         word(b, {79, 84}, false);
     }},
    {"ogg/24_2_words_great.ogg", 0.6,
     [](Buffer& b) {
         word(b, {76, 79, 84}, false);
     }},
    {"ogg/24_3_words_perfect.ogg", 0.6,
     [](Buffer& b) {
         word(b, {72, 76, 79, 84}, false);
     }},
    {"ogg/24_4_words_excellent.ogg", 0.6,
     [](Buffer& b) {
         word(b, {72, 76, 79, 84, 88}, false);
     }},
    {"ogg/24_5_words_amazing.ogg", 0.6,
     [](Buffer& b) {
         word(b, {72, 76, 79, 84, 88, 91}, true);
     }},
    {"ogg/24_6_words_unbelievable.ogg", 0.6,
     [](Buffer& b) {
         word(b, {72, 76, 79, 84, 88, 91, 96}, true);
     }},
    {"ogg/24_7_words_bonus_time.ogg", 0.65,
     [](Buffer& b) {
         chord(b, 0, {72, 76, 79}, 0.2, 0.4, pluck());
         chord(b, 0.18, {74, 77, 81}, 0.2, 0.4, pluck());
         // The chords follow 0.18 s apart, rising in pitch, and this third one is held, with low
         // notes beneath it.
         chord(b, 0.36, {76, 79, 84}, 0.8, 0.4, bell());
         chord(b, 0.36, {64, 72}, 0.6, 0.4, soft());
         sparkleNoise(b, 0.36, 0.6, 0.12);
     }},
    {"ogg/25_game_win.ogg", 0.7,
     [](Buffer& b) {
         arpeggio(b, 0, {72, 76, 79, 84}, 0.12, 0.3, 0.5, pluck());
         // A fifth note of the run would fall at 0.48; the held chord lands about there instead.
         chord(b, 0.5, {72, 76, 79, 84}, 1.0, 0.3, bell());
         chord(b, 0.5, {48, 60}, 0.9, 0.5, soft());
         sparkleNoise(b, 0.5, 0.8, 0.1);
     }},
    {"ogg/26_1_starshow.ogg", 0.55, [](Buffer& b) { starShow(b, 84); }},
    {"ogg/26_2_starshow.ogg", 0.55, [](Buffer& b) { starShow(b, 88); }},
    {"ogg/26_3_starshow.ogg", 0.55, [](Buffer& b) { starShow(b, 91); }},
    {"ogg/27_game_lose.ogg", 0.55,
     [](Buffer& b) {
         arpeggio(b, 0, {67, 65, 63}, 0.25, 0.35, 0.6, soft());
         // Keeps the 0.25 s spacing of the run, whose last note starts at 0.5, but rings longer
         // and gains a bass.
         note(b, 0.75, midi(62), 0.6, 0.6, soft());
         note(b, 0.75, midi(43), 0.6, 0.5, bass());
     }},
    {"ogg/28_game_switch.ogg", 0.4,
     [](Buffer& b) {
         note(b, 0, 900, 0.05, 1, blip());
         note(b, 0.04, 1300, 0.06, 1, blip());
     }},
    {"ogg/29_game_shuffle.ogg", 0.55,
     [](Buffer& b) {
         // Three sweeps, up, down and up, overlapping by 50 ms. Different seeds keep them from
         // sharing the same grain.
         noise(b, 0, 0.3, 1, 400, 3000, 0.05, 14);
         noise(b, 0.25, 0.3, 1, 3000, 500, 0.05, 15);
         noise(b, 0.5, 0.3, 1, 500, 2500, 0.05, 16);
         for (double t : {0.1, 0.2, 0.35, 0.45, 0.6}) note(b, t, 1200, 0.06, 0.4, blip());
     }},
    {"ogg/30_game_buy_win.ogg", 0.6,
     [](Buffer& b) {
         note(b, 0, midi(95), 0.08, 0.5, chip());
         note(b, 0.08, midi(100), 0.4, 0.5, chip());
         chord(b, 0.15, {84, 88, 91}, 0.6, 0.3, bell());
     }},
    {"ogg/31_no_more_match.ogg", 0.55,
     [](Buffer& b) {
         note(b, 0, midi(70), 0.25, 0.7, soft());
         note(b, 0.22, midi(65), 0.5, 0.7, soft());
         note(b, 0.22, midi(53), 0.4, 0.4, pluck());
     }},
    {"ogg/34_game_coins.ogg", 0.5,
     [](Buffer& b) {
         for (double t : {0.0, 0.1, 0.2}) {
             // Two notes five semitones apart make one coin. The second is longer than the 0.1 s
             // between coins, so it rings on under the next.
             note(b, t, midi(95), 0.08, 0.5, chip());
             note(b, t + 0.07, midi(100), 0.35, 0.5, chip());
         }
     }},
};

}  // namespace

void makeSounds(Output& out) {
    for (const Sound& sound : sounds) {
        // A new buffer for each effect: the synthesizer adds to what it finds, so a reused one
        // would carry the previous effect along.
        Buffer samples;
        sound.make(samples);
        normalise(samples, sound.peak);
        saveOgg(samples, out, sound.path);
    }
}

}  // namespace assetgen
