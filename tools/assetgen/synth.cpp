/*
 * Adds sounds sample by sample into a mono float buffer. The generators first lengthen the buffer
 * to hold their sound and then add to what is there, so layers can overlap. Sums may exceed 1 on
 * the way, so normalise belongs after the last layer. Phase and noise state live within one call,
 * and equal arguments add equal sounds.
 */
#include "tools/assetgen/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen::synth {

namespace {

constexpr double twoPi = 2 * std::numbers::pi;

size_t sampleAt(double seconds) {
    return static_cast<size_t>(std::max(0.0, seconds) * sampleRate);
}

void ensureLength(Buffer& out, double seconds) {
    // The extra sample covers rounding, as start and duration are turned into samples separately.
    size_t length = sampleAt(seconds) + 1;
    if (out.size() < length) out.resize(length, 0.0f);
}

}  // namespace

Buffer silence(double seconds) {
    return Buffer(sampleAt(seconds), 0.0f);
}

Voice bell() {
    return {{{1, 1}, {2.76, 0.45}, {5.4, 0.22}, {8.93, 0.1}}, 0.002, 1.6};
}
Voice pluck() {
    return {{{1, 1}, {3.93, 0.3}, {9.2, 0.08}}, 0.002, 0.7};
}
Voice soft() {
    return {{{1, 1}, {2, 0.18}, {3, 0.06}}, 0.03, 2.5, 0.12};
}
Voice chip() {
    // Odd harmonics at about 1/3, 1/5 and 1/7, as in a square wave.
    return {{{1, 1}, {3, 0.33}, {5, 0.2}, {7, 0.14}}, 0.002, 0.6};
}
Voice bass() {
    return {{{1, 1}, {2, 0.3}, {3, 0.08}}, 0.01, 1.2};
}
Voice metal() {
    return {{{1, 1}, {1.59, 0.7}, {2.33, 0.5}, {3.14, 0.3}, {4.7, 0.2}}, 0.001, 0.45};
}

void note(Buffer& out, double start, double frequency, double duration, double gain, const Voice& voice,
          double glideTo) {
    ensureLength(out, start + duration);
    size_t first = sampleAt(start), count = sampleAt(duration);
    // A constant factor per sample moves the pitch evenly to the ear: 600 to 1100 Hz passes about
    // 812 Hz halfway.
    double glideStep = glideTo > 0 ? std::pow(glideTo / frequency, 1.0 / count) : 1.0;
    constexpr double fadeOut = 0.02;
    // The higher end of the glide decides, so that a partial cannot cross the limit midway.
    double highest = std::max(frequency, glideTo);
    for (const auto& [ratio, amplitude] : voice.partials) {
        if (highest * ratio > 0.45 * sampleRate) continue;  // above what the rate can carry
        double decay = voice.decay / std::sqrt(ratio);
        // Past 60 dB down the partial is silent: stop there.
        size_t audible = std::min(count, sampleAt(decay));
        // e to the power -6.9 is about 0.001, which is 60 dB down after `decay` seconds.
        double fall = std::exp(-6.9 / (decay * sampleRate));
        double phase = 0, f = frequency * ratio, level = gain * amplitude;
        for (size_t i = 0; i < audible; ++i) {
            double t = static_cast<double>(i) / sampleRate;
            double shown = f;
            // Bends a copy of the frequency; otherwise the vibrato would build up in the glide.
            if (voice.vibrato > 0) shown *= std::pow(2.0, voice.vibrato / 12 * std::sin(twoPi * 5.5 * t));
            // Summing the phase keeps the wave unbroken while the frequency changes.
            phase += twoPi * shown / sampleRate;
            double envelope =
                std::min(1.0, t / voice.attack) * std::clamp((duration - t) / fadeOut, 0.0, 1.0);
            out[first + i] += static_cast<float>(level * envelope * std::sin(phase));
            level *= fall;
            f *= glideStep;
        }
    }
}

void noise(Buffer& out, double start, double duration, double gain, double fromHz, double toHz, double attack,
           uint32_t seed) {
    ensureLength(out, start + duration);
    size_t first = sampleAt(start), count = sampleAt(duration);
    // A state-variable filter's band-pass output.
    double low = 0, band = 0;
    constexpr double damping = 0.9;
    for (size_t i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        double white = (static_cast<double>(seed >> 8) / 8388608.0) - 1.0;
        double progress = static_cast<double>(i) / count;
        double centre = fromHz * std::pow(toHz / fromHz, progress);
        // The cap of 7350 Hz keeps the coefficient at 1 or below, for the filter's stability. A
        // sweep from 6500 to 9000 Hz levels off there.
        double f = 2 * std::sin(std::numbers::pi * std::min(centre, sampleRate / 6.0) / sampleRate);
        low += f * band;
        double high = white - low - damping * band;
        band += f * high;
        double t = static_cast<double>(i) / sampleRate;
        double envelope = std::min(1.0, t / attack) * std::pow(1.0 - progress, 2.0);
        out[first + i] += static_cast<float>(gain * envelope * band);
    }
}

void thump(Buffer& out, double start, double gain, double fromHz, double toHz, double decay) {
    double duration = decay;
    ensureLength(out, start + duration);
    size_t first = sampleAt(start), count = sampleAt(duration);
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / sampleRate;
        // After 0.1 s a twentieth of the drop is left: from 105 to 38 Hz, it has reached about 41.
        double f = toHz + (fromHz - toHz) * std::exp(-t * 30);
        phase += twoPi * f / sampleRate;
        double envelope = std::min(1.0, t / 0.002) * std::exp(-6.9 * t / decay);
        out[first + i] += static_cast<float>(gain * envelope * std::sin(phase));
    }
}

double midi(int noteNumber) {
    return 440.0 * std::pow(2.0, (noteNumber - 69) / 12.0);
}

void normalise(Buffer& out, double peak) {
    float highest = 0;
    for (float s : out) highest = std::max(highest, std::abs(s));
    // A silent or empty buffer has no peak to divide by.
    if (highest == 0) return;
    float scale = static_cast<float>(peak / highest);
    for (float& s : out) s *= scale;
}

void wrapTail(Buffer& out, double length) {
    size_t loop = sampleAt(length);
    if (out.size() < loop) out.resize(loop, 0.0f);
    // The remainder also folds tails longer than a whole loop; `length` must cover at least one
    // sample.
    for (size_t i = loop; i < out.size(); ++i) out[i % loop] += out[i];
    out.resize(loop);
}

}  // namespace assetgen::synth
