/*
 * Computes the game's sounds from formulas instead of loading them. A clip's name picks a recipe,
 * a function from time and noise to one sample; the recipe is run over the clip's length in order,
 * then scaled to a set peak and faded out. The library turns the results into 16-bit samples and
 * hands out pointers to them by name. Recipes need not watch their own loudness, since the scaling
 * comes last, but some carry filter state and so serve one run from start to end.
 */
#include "platform/sdl/clip_synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

namespace vandor {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Deterministic white noise, so every run sounds the same.
class Noise {
  public:
    // The lowest bit is forced on because a xorshift state of 0 would stay 0 for good.
    explicit Noise(std::uint32_t seed) : state_(seed | 1u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Maps the 32-bit state onto -1..1: 0 would give -1, and 2^31 gives 0.
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

  private:
    std::uint32_t state_;
};

// One-pole low-pass: `amount` near 1 keeps the highs, near 0 only the rumble.
class LowPass {
  public:
    explicit LowPass(float amount) : amount_(amount) {}
    // Each call moves the output a fixed part of the way to the input: with amount 0.5 and a
    // steady input of 1 it gives 0.5, 0.75, 0.875. The result depends on the calls before it, so
    // samples must come in order.
    float operator()(float x) { return y_ += amount_ * (x - y_); }

  private:
    float amount_;
    float y_ = 0.0f;
};

// Falls from 1 at t = 0 to about 0.37 after tau seconds and 0.05 after three times tau. A negative
// t would give more than 1, so callers hold sounds back until their onset.
float decay(float t, float tau) {
    return std::exp(-t / tau);
}

float attack(float t, float seconds) {
    return std::min(1.0f, t / seconds);
}

float note_hz(int midi) {
    // Twelve semitones double the pitch: 69 gives 440 Hz, 57 gives 220 and 81 gives 880.
    return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f);
}

float triangle(float phase) {
    // The phase counts whole cycles and only its fraction matters: 0 gives 1, 0.25 gives 0 and 0.5
    // gives -1.
    const float p = phase - std::floor(phase);
    return 4.0f * std::abs(p - 0.5f) - 1.0f;
}

using Recipe = std::function<float(float t, Noise& noise)>;

// The taus and the delay are in seconds; brightness is the low-pass amount for the crack.
struct Gunshot {
    float noise_tau, thump_hz, thump_tau, brightness, echo_delay, echo_gain;
};

Recipe gunshot(Gunshot g) {
    // The filter is shared because the recipe is a const, copyable function while the filter
    // changes with each sample. Copies of one recipe therefore share its state, and a new clip
    // needs a new recipe.
    auto tone = std::make_shared<LowPass>(g.brightness);
    return [g, tone](float t, Noise& noise) {
        const float crack = (*tone)(noise.next()) * decay(t, g.noise_tau);
        // The echo is unfiltered noise that fades three times as slowly as the crack. A gain of 0
        // turns it off.
        const float echo = t > g.echo_delay ? noise.next() * g.echo_gain *
                                                  decay(t - g.echo_delay, g.noise_tau * 3.0f)
                                            : 0.0f;
        // The factor on t makes the pitch drop as hz * (1 - 1.2 t): a 140 Hz thump is down to
        // about 123 Hz after 0.1 seconds.
        const float thump =
            std::sin(kTwoPi * g.thump_hz * t * (1.0f - 0.6f * t)) * decay(t, g.thump_tau);
        return 0.8f * crack + 0.7f * thump + 0.4f * echo;
    };
}

// Notes struck at `onsets` seconds (MIDI numbers), each ringing with a bell-like decay.
Recipe jingle(std::vector<std::pair<float, int>> notes, float ring, float brightness) {
    return [notes, ring, brightness](float t, Noise&) {
        float v = 0.0f;
        for (const auto& [onset, midi] : notes) {
            // Skips notes still to come, whose negative local time would make the decay grow
            // instead of fade.
            if (t < onset) continue;
            const float local = t - onset;
            const float hz = note_hz(midi);
            // Each note is a sine plus a triangle an octave higher, weighted by brightness. Notes
            // with the same onset simply add up to a chord.
            v += (std::sin(kTwoPi * hz * local) + brightness * triangle(hz * 2.0f * local)) *
                 attack(local, 0.01f) * decay(local, ring);
        }
        return v;
    };
}

// 120 beats a minute, 16 bars of A minor, F, C and G: bass on eighths, a soft chord pad, an
// arpeggio, kick on 1 and 3, hats off the beat. Every note ends inside its bar, so it loops.
float music(float t, Noise& noise) {
    constexpr float kBeat = 0.5f, kBar = 4.0f * kBeat;
    static const int kRoots[] = {57, 53, 48, 55};  // A3 F3 C3 G3
    static const int kChords[][3] = {{0, 3, 7}, {0, 4, 7}, {0, 4, 7}, {0, 4, 7}};
    // A bar lasts 2 seconds: t = 9 falls in bar 4, 1 second in, and bar 4 is back at the first
    // chord.
    const int bar = static_cast<int>(t / kBar);
    const float in_bar = t - static_cast<float>(bar) * kBar;
    const int chord = bar % 4;
    const int root = kRoots[chord];
    // Takes the held pad to 0 over the last 0.05 seconds of a bar, so the jump of phase and chord
    // at the bar line makes no click.
    const float bar_fade = std::min(1.0f, (kBar - in_bar) / 0.05f);

    const float eighth = kBeat * 0.5f;
    const float in_eighth = std::fmod(in_bar, eighth);
    const float bass_hz = note_hz(root - 12);
    // The phase runs on through the bar while the envelope restarts on each eighth, so one tone is
    // struck eight times.
    const float bass = (triangle(bass_hz * in_bar) * 0.8f + std::sin(kTwoPi * bass_hz * in_bar)) *
                       decay(in_eighth, 0.12f) * attack(in_eighth, 0.005f);

    float pad = 0.0f;
    // Each chord note has a quieter twin 0.3 percent sharp. At 220 Hz the two drift apart by 0.66
    // Hz, a slow shimmer.
    for (const int step : kChords[chord])
        pad += std::sin(kTwoPi * note_hz(root + step) * in_bar) +
               0.5f * std::sin(kTwoPi * note_hz(root + step) * 1.003f * in_bar);
    pad *= attack(in_bar, 0.4f) * bar_fade;

    const int arp_step = static_cast<int>(in_bar / eighth);
    // Steps run 0 to 7, cycling through the three chord notes, with every fourth step an octave
    // higher. In the first chord this gives 69, 72, 76, 81, 72, 76, 69, 84.
    const int arp_note = root + 12 + kChords[chord][arp_step % 3] + (arp_step % 4 == 3 ? 12 : 0);
    // The arpeggio joins at bar 4, 8 seconds in; the hats below join at bar 2.
    const float arp = bar >= 4 ? triangle(note_hz(arp_note) * in_eighth) * decay(in_eighth, 0.09f) *
                                     attack(in_eighth, 0.004f)
                               : 0.0f;

    // Restarts every two beats, which puts the kick on 1 and 3.
    const float in_half = std::fmod(in_bar, 2.0f * kBeat);
    const float kick =
        std::sin(kTwoPi * 55.0f * in_half * (1.0f - in_half)) * decay(in_half, 0.09f);
    // Shifted by half a beat, so it is 0 at 0.25, 0.75 and so on, where the hat sounds.
    const float off_beat = std::fmod(in_bar + kBeat * 0.5f, kBeat);
    const float hat = noise.next() * decay(off_beat, 0.018f) * (bar >= 2 ? 1.0f : 0.0f);
    return 0.30f * bass + 0.07f * pad + 0.16f * arp + 0.45f * kick + 0.10f * hat;
}

// Matches whole names exactly, and an unknown one gives an empty function that the caller must
// test before use. Filters are created here, so each call returns a recipe with fresh state.
Recipe recipe_for(std::string_view name) {
    if (name == "button_click")
        return [](float t, Noise& n) {
            return std::sin(kTwoPi * 1800.0f * t) * decay(t, 0.012f) +
                   0.3f * n.next() * decay(t, 0.004f);
        };
    if (name == "gunshot_pistol") return gunshot({0.045f, 140.0f, 0.05f, 0.55f, 1.0f, 0.0f});
    if (name == "gunshot_rifle") return gunshot({0.03f, 180.0f, 0.035f, 0.7f, 1.0f, 0.0f});
    if (name == "gunshot_shotgun") return gunshot({0.09f, 90.0f, 0.09f, 0.4f, 1.0f, 0.0f});
    // The only gunshot with an echo: it sets in after 0.18 seconds at a gain of 0.35.
    if (name == "gunshot_sniper") return gunshot({0.06f, 110.0f, 0.07f, 0.75f, 0.18f, 0.35f});
    if (name == "gunshot_launcher") {
        auto rumble = std::make_shared<LowPass>(0.08f);
        return [rumble](float t, Noise& n) {
            // So strong a low-pass leaves little of the noise's level, hence the factor of 3 to
            // stand up to the thump.
            const float whoosh = (*rumble)(n.next()) * 3.0f * attack(t, 0.08f) * decay(t, 0.2f);
            const float thump = std::sin(kTwoPi * 60.0f * t) * decay(t, 0.25f);
            return whoosh + thump;
        };
    }
    if (name == "reload")
        // Magazine out, magazine in, slide forward: three metallic clacks.
        return [](float t, Noise& n) {
            float v = 0.0f;
            for (const float onset : {0.0f, 0.32f, 0.55f}) {
                if (t < onset) continue;
                const float local = t - onset;
                v += (0.7f * n.next() + std::sin(kTwoPi * 2300.0f * local)) * decay(local, 0.012f) +
                     0.5f * std::sin(kTwoPi * 420.0f * local) * decay(local, 0.03f);
            }
            return v;
        };
    if (name == "dry_fire")
        return [](float t, Noise& n) {
            return 0.5f * n.next() * decay(t, 0.003f) +
                   std::sin(kTwoPi * 3400.0f * t) * decay(t, 0.008f);
        };
    if (name == "explosion") {
        auto rumble = std::make_shared<LowPass>(0.06f);
        return [rumble](float t, Noise& n) {
            const float body = (*rumble)(n.next()) * 4.0f * attack(t, 0.005f) * decay(t, 0.45f);
            // The pitch falls as 70 - 40 t Hz, so it has gone from 70 to 50 after half a second.
            const float sub = std::sin(kTwoPi * (70.0f - 20.0f * t) * t) * decay(t, 0.4f);
            // Noise spread evenly over -1..1 exceeds 0.995 about once in 400 draws, some 120 pops
            // a second at 48000 Hz. A second draw then sets the pop's height.
            const float crackle = n.next() > 0.995f ? n.next() * decay(t, 0.3f) : 0.0f;
            return body + 0.8f * sub + 0.5f * crackle;
        };
    }
    if (name == "hit")
        return [](float t, Noise& n) {
            // The pitch falls as 160 - 600 t and reaches 0 at about 0.27 seconds, when the decay
            // has already made it inaudible.
            return std::sin(kTwoPi * (160.0f - 300.0f * t) * t) * decay(t, 0.04f) +
                   0.4f * n.next() * decay(t, 0.01f);
        };
    if (name == "hit_marker")
        // A dry, bright tick with a little body under it: heard over gunfire, never tiring.
        return [](float t, Noise& n) {
            const float tick = std::sin(kTwoPi * 2600.0f * t) * decay(t, 0.012f);
            const float body = 0.6f * std::sin(kTwoPi * 900.0f * t) * decay(t, 0.025f);
            return tick + body + 0.25f * n.next() * decay(t, 0.003f);
        };
    if (name == "hurt")
        return [](float t, Noise& n) {
            const float thud = std::sin(kTwoPi * (110.0f - 120.0f * t) * t) * decay(t, 0.09f);
            return thud + 0.25f * n.next() * decay(t, 0.03f);
        };
    if (name == "heartbeat")
        // Lub-dub: two low thumps, the second softer.
        return [](float t, Noise&) {
            const float lub = std::sin(kTwoPi * 55.0f * t) * attack(t, 0.01f) * decay(t, 0.05f);
            // Held at 0 until the second thump begins, so its envelopes do not see a negative
            // time.
            const float second = std::max(t - 0.18f, 0.0f);
            const float dub = t < 0.18f ? 0.0f
                                        : 0.7f * std::sin(kTwoPi * 65.0f * second) *
                                              attack(second, 0.01f) * decay(second, 0.045f);
            return lub + dub;
        };
    // Two notes an octave apart struck together, heard as one bright ding.
    if (name == "headshot") return jingle({{0.0f, 88}, {0.0f, 100}}, 0.12f, 0.2f);
    if (name == "typing")
        return [](float t, Noise& n) {
            return 0.6f * n.next() * decay(t, 0.004f) +
                   std::sin(kTwoPi * 3000.0f * t) * decay(t, 0.006f);
        };
    // Two rising steps lead into a chord of three notes that share the onset 0.48.
    if (name == "level_complete")
        return jingle({{0.0f, 72}, {0.16f, 76}, {0.32f, 79}, {0.48f, 84}, {0.48f, 76}, {0.48f, 79}},
                      0.55f, 0.35f);
    if (name == "level_failed")
        return jingle({{0.0f, 67}, {0.35f, 63}, {0.7f, 60}, {1.05f, 48}, {1.05f, 55}}, 0.7f, 0.6f);
    if (name == "music") return music;
    return nullptr;
}

}  // namespace

std::vector<float> synthesize_clip(const AudioClipInfo& clip, int sample_rate) {
    const auto count = static_cast<std::size_t>(std::lround(clip.length_seconds * sample_rate));
    std::vector<float> samples(count, 0.0f);
    const Recipe recipe = recipe_for(clip.name);
    if (!recipe || count == 0) return samples;
    // Seeding from the name gives clips their own noise, independent of the order in which they
    // are built.
    Noise noise(static_cast<std::uint32_t>(std::hash<std::string>{}(clip.name)));
    const float step = 1.0f / static_cast<float>(sample_rate);
    // Must run forward one sample at a time, as the noise and the recipe's filters depend on the
    // calls before.
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = recipe(static_cast<float>(i) * step, noise);
    // Loud enough and never clipping; a short fade-out so no clip ends on a click.
    float peak = 0.0f;
    for (const float s : samples) peak = std::max(peak, std::abs(s));
    // Music is scaled to a lower peak so that effects stand out over it. A peak of 1.7 in an
    // effect gives a gain of 0.5; pure silence takes 0 and avoids a division by zero.
    const float target = clip.name == "music" ? 0.55f : 0.85f;
    const float gain = peak > 0.0f ? target / peak : 0.0f;
    // At 48000 Hz this is 240 samples, or 5 ms. The last sample has left = 1 and is scaled by
    // 1/240; a shorter clip fades over its whole length.
    const std::size_t fade =
        std::min<std::size_t>(count, static_cast<std::size_t>(sample_rate / 200));
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t left = count - i;
        samples[i] *=
            gain * (left < fade ? static_cast<float>(left) / static_cast<float>(fade) : 1.0f);
    }
    return samples;
}

ClipLibrary::ClipLibrary(const std::unordered_map<std::string, std::vector<float>>& clips) {
    for (const auto& [name, samples] : clips) add(name, samples);
}

void ClipLibrary::add(const std::string& name, const std::vector<float>& samples) {
    // Samples are appended to whatever the name already holds, so a name is to be added only once.
    ClipSamples& out = clips_[name];
    out.reserve(samples.size());
    // Clamping first keeps the rounded value within 16 bits: 1.0 becomes 32767, and 1.2 does too
    // instead of overflowing.
    for (const float s : samples)
        out.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * kScale)));
}

std::shared_ptr<const ClipLibrary> ClipLibrary::synthesize_all(int sample_rate) {
    // One clip at a time, so the float samples of only one are held at once.
    std::shared_ptr<ClipLibrary> library(new ClipLibrary());
    for (const AudioClipInfo& clip : audio_clip_catalog())
        library->add(clip.name, synthesize_clip(clip, sample_rate));
    return library;
}

// The pointer leads into the library's own storage, so it is good only while the library lives. A
// name not in the catalogue gives null.
const ClipSamples* ClipLibrary::find(std::string_view name) const {
    // The map is keyed by std::string without lookup by view, so a temporary string is made.
    const auto it = clips_.find(std::string(name));
    return it == clips_.end() ? nullptr : &it->second;
}

}  // namespace vandor
