#include <vector>

#include "tools/assetgen/ogg.h"
#include "tools/assetgen/sounds.h"
#include "tools/assetgen/synth.h"

namespace assetgen {

namespace {

using namespace synth;

struct Chord {
    int root;  // MIDI note of the root, in the bass octave
    bool minor;
};

struct Note {
    double beat;  // within the bar
    int pitch;
    double beats;
};

// Eight bars of 4/4 with a chord per bar; the loop's length is exactly those eight bars, and
// what rings past the end is folded back onto the start.
struct Song {
    double bpm;
    std::vector<Chord> chords;
    std::vector<std::vector<Note>> melody;  // one list per bar, may be empty
    Voice lead;
    bool drums;
};

Voice pad() {
    return {{{1, 1}, {2, 0.2}, {3, 0.05}}, 0.25, 5.0, 0.08};
}

std::vector<int> triad(const Chord& chord, int octaveShift) {
    int base = chord.root + octaveShift;
    return {base, base + (chord.minor ? 3 : 4), base + 7};
}

void playBar(Buffer& b, const Song& song, int bar, double barStart, double beat) {
    const Chord& chord = song.chords[bar];
    // Pad: the triad two octaves over the bass, held for the bar.
    for (int pitch : triad(chord, 24)) note(b, barStart, midi(pitch), 4 * beat, 0.1, pad());
    // Mallet arpeggio in eighths over the chord.
    std::vector<int> tones = triad(chord, 36);
    const int pattern[] = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int i = 0; i < 8; ++i) {
        int pitch = tones[pattern[i]] + (i == 2 || i == 6 ? 12 : 0);
        note(b, barStart + i * beat / 2, midi(pitch), beat, 0.2, pluck());
    }
    // Bass on the first and third beats, a passing octave on the fourth.
    note(b, barStart, midi(chord.root), 1.8 * beat, 0.45, bass());
    note(b, barStart + 2 * beat, midi(chord.root), 1.4 * beat, 0.4, bass());
    note(b, barStart + 3.5 * beat, midi(chord.root + 12), 0.5 * beat, 0.25, bass());
    for (const Note& n : song.melody[bar])
        note(b, barStart + n.beat * beat, midi(n.pitch), n.beats * beat, 0.22, song.lead);
    if (song.drums) {
        for (int i = 0; i < 4; ++i) {
            double t = barStart + i * beat;
            if (i % 2 == 0) thump(b, t, 0.45, 110, 45, 0.25);
            if (i % 2 == 1) noise(b, t, 0.12, 0.25, 1500, 3000, 0.002, 100 + bar * 8 + i);
            noise(b, t + beat / 2, 0.04, 0.12, 7000, 9000, 0.001, 200 + bar * 8 + i);
        }
    } else {
        for (int i = 0; i < 4; ++i)
            noise(b, barStart + (i + 0.5) * beat, 0.05, 0.08, 8000, 10000, 0.003, 300 + bar * 4 + i);
    }
}

Buffer render(const Song& song) {
    double beat = 60.0 / song.bpm;
    double length = song.chords.size() * 4 * beat;
    Buffer b = silence(length + 5);
    for (size_t bar = 0; bar < song.chords.size(); ++bar)
        playBar(b, song, static_cast<int>(bar), bar * 4 * beat, beat);
    wrapTail(b, length);
    normalise(b, 0.55);
    return b;
}

// The home screen and the map: calm, in F major.
Song homeSong() {
    Song song{104,
              {{41, false},
               {38, true},
               {46, false},
               {36, false},
               {41, false},
               {45, true},
               {46, false},
               {36, false}},
              {},
              bell(),
              false};
    song.melody = {{},
                   {},
                   {},
                   {},
                   {{0, 77, 1}, {1, 81, 1}, {2, 84, 2}},
                   {{0, 81, 1}, {1, 76, 1}, {2, 81, 2}},
                   {{0, 82, 1}, {1, 77, 1}, {2, 74, 2}},
                   {{0, 79, 1.5}, {1.5, 76, 0.5}, {2, 72, 2}}};
    return song;
}

// The play scene: brighter, with a light beat, in C major.
Song gameSong() {
    Song song{118,
              {{36, false},
               {45, true},
               {41, false},
               {43, false},
               {36, false},
               {40, true},
               {41, false},
               {43, false}},
              {},
              soft(),
              true};
    const std::vector<Note> first = {{0, 76, 0.5}, {0.5, 79, 0.5}, {1, 84, 1}, {2.5, 79, 0.5}, {3, 76, 1}};
    song.melody = {first,
                   {{0, 76, 0.5}, {0.5, 72, 0.5}, {1, 69, 1}, {2.5, 72, 0.5}, {3, 76, 1}},
                   {{0, 77, 0.5}, {0.5, 81, 0.5}, {1, 84, 1}, {2.5, 81, 0.5}, {3, 77, 1}},
                   {{0, 79, 1}, {1, 83, 1}, {2, 86, 2}},
                   first,
                   {{0, 79, 0.5}, {0.5, 76, 0.5}, {1, 71, 1}, {2.5, 76, 0.5}, {3, 79, 1}},
                   {{0, 81, 0.5}, {0.5, 77, 0.5}, {1, 72, 1}, {2.5, 77, 0.5}, {3, 81, 1}},
                   {{0, 79, 1}, {1, 74, 1}, {2, 71, 1}, {3, 74, 1}}};
    return song;
}

}  // namespace

void makeHomeMusic(Output& out) {
    saveOgg(render(homeSong()), out, "ogg/1_home_sound.ogg");
}

void makeGameMusic(Output& out) {
    saveOgg(render(gameSong()), out, "ogg/2_game_sound.ogg");
}

}  // namespace assetgen
