#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// A small synthesizer for our sounds: additive voices with decaying partials, pitch glides,
// filtered noise, mixed into a mono buffer.
namespace assetgen::synth {

constexpr int sampleRate = 44100;
using Buffer = std::vector<float>;

Buffer silence(double seconds);

// A timbre: partials as (frequency ratio, amplitude); each decays by 60 dB in `decay` seconds
// divided by the square root of its ratio, so that high partials fade first.
struct Voice {
    std::vector<std::pair<double, double>> partials;
    double attack = 0.005;
    double decay = 1.0;
    double vibrato = 0;  // depth in semitones, at 5.5 Hz
};

// Ready timbres.
Voice bell();   // glassy, inharmonic, long ring
Voice pluck();  // marimba-like mallet
Voice soft();   // round, flute-like
Voice chip();   // bright square-like, for coins
Voice bass();   // warm low tone
Voice metal();  // clank of iron

// One note from `start` (seconds), at `frequency` (Hz) gliding to `glideTo` (0: no glide) over
// `duration`; faded out over the last 20 ms of `duration`.
void note(Buffer& out, double start, double frequency, double duration, double gain, const Voice& voice,
          double glideTo = 0);

// Filtered noise: a band around a centre frequency that sweeps from `fromHz` to `toHz`, with an
// attack and an exponential fall to silence at the end of `duration`.
void noise(Buffer& out, double start, double duration, double gain, double fromHz, double toHz, double attack,
           uint32_t seed);

// A kick: a sine falling from `fromHz` to `toHz`.
void thump(Buffer& out, double start, double gain, double fromHz, double toHz, double decay);

double midi(int noteNumber);  // Hz of a MIDI note number (69 = A4 = 440 Hz)

// Scales the buffer so that its highest peak is `peak` (0 to 1).
void normalise(Buffer& out, double peak);

// Folds everything past `length` seconds back onto the start, so the buffer loops seamlessly,
// and cuts it to that length.
void wrapTail(Buffer& out, double length);

}  // namespace assetgen::synth
