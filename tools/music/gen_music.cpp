// reelgen: the soundtrack, synthesised note by note and encoded as Ogg Vorbis.
//
// 120 BPM in D minor, 132 bars of 2 seconds (264 s):
//   bars   0-7    intro    drone, pad swell, bell motif, riser
//   bars   8-15   build    bass with an opening filter, hats, kick from bar 12, snare roll
//   bars  16-31   main A   full beat, bass, lead phrases
//   bars  32-47   main B   the same with a bell arpeggio and ghost snares
//   bars  48-55   break    drums out, slow lead over the pad, beat returns in bar 54
//   bars  56-71   drive    full beat, pumping bass an octave doubled, no lead, riser at the end
//   bars  72-87   main C   full beat and lead again, bell arpeggio from bar 80
//   bars  88-95   break 2  drums out, bells and slow lead over the pad, beat returns in bar 94
//   bars  96-111  main D   full beat, lead, arpeggio and ghost snares
//   bars 112-127  finale   everything, lead doubled an octave up
//   bar  128      end      a last hit at 256 s ringing out to 264 s
#include "gen_common.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <cstring>

namespace gen {

namespace {

const int sr = 44100;
const double bpm = 120.0;
const double step16 = 60.0 / bpm / 4.0; // seconds per sixteenth
const double bar_len = step16 * 16.0;
const int total_bars = 132;
const size_t total = size_t(total_bars * bar_len * sr);

// ---------------------------------------------------------------- building blocks

struct bus_s {
  std::vector<float> l, r;
  bus_s() : l(total, 0.0f), r(total, 0.0f) {}
  void add(size_t i, float vl, float vr) {
    if (i < total) {
      l[i] += vl;
      r[i] += vr;
    }
  }
};

struct mixer_s {
  bus_s drums, music, reverb_send, echo_send;
  std::vector<double> kicks; // kick start times, for the ducking of the music bus
};

// Equal-power pan, p in [-1, 1].
void pan_gains(float p, float& gl, float& gr) {
  float a = (p + 1.0f) * float(pi_d) * 0.25f;
  gl = std::cos(a);
  gr = std::sin(a);
}

double midi_hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Cheap noise for the voices.
struct noise_s {
  uint32_t s;
  explicit noise_s(uint32_t seed) : s(seed ? seed : 1u) {}
  float next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return float(s) * (2.0f / 4294967296.0f) - 1.0f;
  }
};

// Topology-preserving state-variable filter.
struct svf_s {
  float ic1 = 0, ic2 = 0, a1 = 0, a2 = 0, a3 = 0, k = 1;
  void set(float fc, float q) {
    fc = std::min(std::max(fc, 10.0f), 0.45f * sr);
    float g = float(std::tan(pi_d * fc / sr));
    k = 1.0f / q;
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  // returns low-pass; band and high through the references
  float run(float v0, float* bp = nullptr, float* hp = nullptr) {
    float v3 = v0 - ic2;
    float v1 = a1 * ic1 + a2 * v3;
    float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0f * v1 - ic1;
    ic2 = 2.0f * v2 - ic2;
    if (bp) *bp = v1;
    if (hp) *hp = v0 - k * v1 - v2;
    return v2;
  }
};

float poly_blep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// Band-limited sawtooth.
struct saw_s {
  float phase = 0;
  float next(float dt) {
    float v = 2.0f * phase - 1.0f - poly_blep(phase, dt);
    phase += dt;
    if (phase >= 1.0f) phase -= 1.0f;
    return v;
  }
};

// Attack, decay to sustain, linear release after the note's length.
float adsr(float t, float len, float a, float d, float s, float r) {
  auto level = [&](float x) {
    if (x < a) return x / a;
    if (x < a + d) return 1.0f - (1.0f - s) * (x - a) / d;
    return s;
  };
  if (t < len) return level(t);
  float rel = 1.0f - (t - len) / r;
  return rel > 0.0f ? level(len) * rel : 0.0f;
}

size_t at_sample(double t) { return size_t(std::max(0.0, t) * sr + 0.5); }

// ---------------------------------------------------------------- voices

// One kick drum sound, rendered once and reused for every hit.
const std::vector<float>& kick_sound() {
  static std::vector<float> k;
  if (!k.empty()) return k;
  size_t n = size_t(0.5 * sr);
  k.resize(n);
  noise_s nz(12345u);
  double ph = 0.0;
  for (size_t i = 0; i < n; ++i) {
    float t = float(i) / sr;
    double f = 44.0 + 120.0 * std::exp(-t * 30.0) + 20.0 * std::exp(-t * 6.0);
    ph += f / sr;
    float body =
        float(std::sin(2.0 * pi_d * ph)) * std::exp(-t * 6.5f) * std::min(1.0f, t * 2000.0f);
    float click = nz.next() * std::exp(-t * 400.0f) * 0.35f;
    k[i] = std::tanh(body * 1.4f + click) * 0.9f;
  }
  return k;
}

void kick(mixer_s& m, double t0, float vel) {
  m.kicks.push_back(t0);
  size_t s0 = at_sample(t0);
  const std::vector<float>& k = kick_sound();
  for (size_t i = 0; i < k.size(); ++i) m.drums.add(s0 + i, k[i] * vel, k[i] * vel);
}

void snare(mixer_s& m, double t0, float vel, float pan = 0.0f) {
  size_t s0 = at_sample(t0), n = size_t(0.35 * sr);
  noise_s nz(uint32_t(s0) * 13u + 5u);
  svf_s bpf, hpf;
  bpf.set(2200.0f, 0.8f);
  hpf.set(900.0f, 0.7f);
  float gl, gr;
  pan_gains(pan, gl, gr);
  double p1 = 0, p2 = 0;
  for (size_t i = 0; i < n; ++i) {
    float t = float(i) / sr;
    p1 += (180.0 + 40.0 * std::exp(-t * 40.0)) / sr;
    p2 += 330.0 / sr;
    float tone =
        float(std::sin(2 * pi_d * p1) * 0.7 + std::sin(2 * pi_d * p2) * 0.3) * std::exp(-t * 28.0f);
    float bp, hp;
    float x = nz.next();
    bpf.run(x, &bp);
    hpf.run(x, nullptr, &hp);
    float noise = (bp * 1.2f + hp * 0.5f) * std::exp(-t * 13.0f);
    float v = (tone * 0.6f + noise * 0.9f) * vel * 0.55f;
    m.drums.add(s0 + i, v * gl, v * gr);
    m.reverb_send.add(s0 + i, v * 0.35f, v * 0.35f);
  }
}

void hat(mixer_s& m, double t0, float vel, bool open) {
  size_t s0 = at_sample(t0), n = size_t((open ? 0.3 : 0.09) * sr);
  noise_s nz(uint32_t(s0) * 31u + 11u);
  svf_s hpf;
  hpf.set(7500.0f, 0.9f);
  // a few detuned square partials give the metallic colour
  static const float ratios[6] = {1.0f, 1.4471f, 1.6170f, 1.9265f, 2.5028f, 2.6637f};
  float ph[6] = {0, 0, 0, 0, 0, 0};
  float decay = open ? 12.0f : 40.0f;
  float gl, gr;
  pan_gains(0.35f, gl, gr);
  for (size_t i = 0; i < n; ++i) {
    float t = float(i) / sr;
    float metal = 0.0f;
    for (int k = 0; k < 6; ++k) {
      ph[k] += 320.0f * ratios[k] / sr;
      if (ph[k] >= 1.0f) ph[k] -= 1.0f;
      metal += ph[k] < 0.5f ? 1.0f : -1.0f;
    }
    float hp;
    hpf.run(nz.next() * 0.7f + metal * 0.12f, nullptr, &hp);
    float v = hp * std::exp(-t * decay) * vel * (open ? 0.4f : 0.6f);
    m.drums.add(s0 + i, v * gl, v * gr);
    if (open) m.reverb_send.add(s0 + i, v * 0.2f, v * 0.2f);
  }
}

void crash(mixer_s& m, double t0, float vel) {
  size_t s0 = at_sample(t0), n = size_t(2.6 * sr);
  noise_s nl(uint32_t(s0) + 101u), nr(uint32_t(s0) + 202u);
  svf_s hl, hr;
  hl.set(4200.0f, 0.6f);
  hr.set(4400.0f, 0.6f);
  for (size_t i = 0; i < n; ++i) {
    float t = float(i) / sr;
    float env = std::exp(-t * 1.9f) * std::min(1.0f, t * 400.0f);
    float a, b;
    hl.run(nl.next(), nullptr, &a);
    hr.run(nr.next(), nullptr, &b);
    float k = env * vel * 0.22f;
    m.drums.add(s0 + i, a * k, b * k);
    m.reverb_send.add(s0 + i, a * k * 0.4f, b * k * 0.4f);
  }
}

// Noise sweep that rises over its length into the next downbeat.
void riser(mixer_s& m, double t0, double len, float vel) {
  size_t s0 = at_sample(t0), n = size_t(len * sr);
  noise_s nl(uint32_t(s0) + 7u), nr(uint32_t(s0) + 8u);
  svf_s fl, fr;
  for (size_t i = 0; i < n; ++i) {
    float x = float(i) / float(n);
    if ((i & 31) == 0) {
      float fc = 300.0f * std::pow(30.0f, x);
      fl.set(fc, 3.0f);
      fr.set(fc * 1.05f, 3.0f);
    }
    float a, b;
    fl.run(nl.next(), &a);
    fr.run(nr.next(), &b);
    float k = x * x * vel * 0.28f;
    m.music.add(s0 + i, a * k, b * k);
    m.reverb_send.add(s0 + i, a * k * 0.5f, b * k * 0.5f);
  }
}

void bass(mixer_s& m, double t0, double len, int note, float vel, float cutoff) {
  const float rel = 0.04f;
  size_t s0 = at_sample(t0), n = size_t((len + rel) * sr);
  float f = float(midi_hz(note));
  saw_s o1, o2;
  o2.phase = 0.37f;
  svf_s lp;
  double sub = 0;
  for (size_t i = 0; i < n; ++i) {
    float t = float(i) / sr;
    if ((i & 15) == 0) lp.set(cutoff * (1.0f + 5.0f * std::exp(-t * 14.0f)), 2.2f);
    float x = o1.next(f / sr) * 0.6f + o2.next(f * 1.006f / sr) * 0.4f;
    sub += f / sr;
    float y = lp.run(x) + float(std::sin(2 * pi_d * sub)) * 0.55f;
    float v = std::tanh(y * 1.6f) * adsr(t, float(len), 0.003f, 0.15f, 0.75f, rel) * vel * 0.42f;
    m.music.add(s0 + i, v, v);
  }
}

void pad(mixer_s& m, double t0, double len, int note, float vel, float bright) {
  const float att = 0.7f, rel = 1.3f;
  size_t s0 = at_sample(t0), n = size_t((len + rel) * sr);
  float f = float(midi_hz(note));
  saw_s o[3];
  const float det[3] = {-0.0048f, 0.0f, 0.0051f};
  const float pans[3] = {-0.6f, 0.0f, 0.6f};
  o[1].phase = 0.31f;
  o[2].phase = 0.67f;
  svf_s lp[3];
  float gl[3], gr[3];
  for (int k = 0; k < 3; ++k) pan_gains(pans[k], gl[k], gr[k]);
  for (size_t i = 0; i < n; ++i) {
    float t = float(i) / sr;
    if ((i & 31) == 0) {
      float fc =
          (500.0f + 900.0f * bright) * (1.0f + 0.25f * std::sin(float(t0) * 0.7f + t * 1.3f));
      for (auto& l : lp) l.set(fc, 0.9f);
    }
    float env = adsr(t, float(len), att, 0.5f, 0.85f, rel) * vel * 0.085f;
    float vl = 0, vr = 0;
    for (int k = 0; k < 3; ++k) {
      float v = lp[k].run(o[k].next(f * (1.0f + det[k]) / sr)) * env;
      vl += v * gl[k];
      vr += v * gr[k];
    }
    m.music.add(s0 + i, vl, vr);
    m.reverb_send.add(s0 + i, vl * 0.5f, vr * 0.5f);
  }
}

void lead(mixer_s& m, double t0, double len, int note, float vel, float pan = 0.0f,
          float echo = 0.35f) {
  const float rel = 0.18f;
  size_t s0 = at_sample(t0), n = size_t((len + rel) * sr);
  float f = float(midi_hz(note));
  saw_s a, b;
  b.phase = 0.5f;
  svf_s lp;
  float sq = 0.0f;
  float gl, gr;
  pan_gains(pan, gl, gr);
  for (size_t i = 0; i < n; ++i) {
    float t = float(i) / sr;
    float vib =
        1.0f + 0.006f * std::sin(2.0f * float(pi_d) * 5.5f * t) * smoothstep(0.15f, 0.45f, t);
    float fr = f * vib;
    if ((i & 15) == 0) lp.set(1400.0f + 2600.0f * std::exp(-t * 6.0f), 1.4f);
    sq += fr * 0.5f / sr;
    if (sq >= 1.0f) sq -= 1.0f;
    float x = a.next(fr * 0.997f / sr) * 0.45f + b.next(fr * 1.003f / sr) * 0.45f +
              (sq < 0.5f ? 0.25f : -0.25f);
    float v = lp.run(x) * adsr(t, float(len), 0.012f, 0.2f, 0.7f, rel) * vel * 0.16f;
    m.music.add(s0 + i, v * gl, v * gr);
    m.echo_send.add(s0 + i, v * gl * echo, v * gr * echo);
    m.reverb_send.add(s0 + i, v * 0.3f, v * 0.3f);
  }
}

// Small FM bell; its envelopes run as per-sample decays.
void bell(mixer_s& m, double t0, int note, float vel, float pan, float len = 1.6f) {
  size_t s0 = at_sample(t0), n = size_t(len * sr);
  float f = float(midi_hz(note)), pc = 0, pm = 0;
  float gl, gr;
  pan_gains(pan, gl, gr);
  const float two_pi = 2.0f * float(pi_d);
  float amp = vel * 0.11f, index = 2.2f;
  const float amp_decay = std::exp(-3.2f / sr), index_decay = std::exp(-5.0f / sr);
  for (size_t i = 0; i < n; ++i) {
    pm += f * 3.5f / sr;
    if (pm >= 1.0f) pm -= 1.0f;
    pc += f / sr;
    if (pc >= 1.0f) pc -= 1.0f;
    float click = std::min(1.0f, float(i) * (800.0f / sr));
    float v = std::sin(two_pi * pc + index * std::sin(two_pi * pm)) * amp * click;
    amp *= amp_decay;
    index *= index_decay;
    m.music.add(s0 + i, v * gl, v * gr);
    m.echo_send.add(s0 + i, v * gl * 0.45f, v * gr * 0.45f);
    m.reverb_send.add(s0 + i, v * 0.4f, v * 0.4f);
  }
}

// Low D drone with a slowly moving filter.
void drone(mixer_s& m, double t0, double len, float vel) {
  size_t s0 = at_sample(t0), n = size_t(len * sr);
  saw_s a, b;
  svf_s lp;
  double ph = 0;
  float f = float(midi_hz(26)); // D1
  for (size_t i = 0; i < n; ++i) {
    float t = float(i) / sr;
    if ((i & 63) == 0) lp.set(180.0f + 120.0f * std::sin(t * 0.4f), 1.5f);
    ph += f / sr;
    float x = lp.run(a.next(f / sr) + b.next(f * 2.004f / sr) * 0.5f) +
              float(std::sin(2 * pi_d * ph)) * 0.6f;
    float env = smoothstep(0.0f, 3.0f, t) * (1.0f - smoothstep(float(len) - 2.5f, float(len), t));
    float v = x * env * vel * 0.2f;
    m.music.add(s0 + i, v, v);
  }
}

// ---------------------------------------------------------------- effects

// Ping-pong echo of a dotted eighth with a darkening feedback path.
void echo(const bus_s& in, bus_s& out) {
  const size_t d = size_t(step16 * 3.0 * sr);
  std::vector<float> bl(d, 0.0f), br(d, 0.0f);
  float lpl = 0, lpr = 0;
  size_t p = 0;
  for (size_t i = 0; i < total; ++i) {
    float yl = bl[p], yr = br[p];
    lpl += 0.35f * (yl - lpl);
    lpr += 0.35f * (yr - lpr);
    bl[p] = in.l[i] + lpr * 0.42f; // cross feedback: left echoes come back on the right
    br[p] = in.r[i] * 0.3f + lpl * 0.42f;
    out.l[i] += yl;
    out.r[i] += yr;
    if (++p == d) p = 0;
  }
}

struct comb_s {
  std::vector<float> buf;
  size_t p = 0;
  float store = 0;
  explicit comb_s(size_t n) : buf(n, 0.0f) {}
  float run(float x, float fb, float damp) {
    float y = buf[p];
    store = y * (1.0f - damp) + store * damp;
    buf[p] = x + store * fb;
    if (++p == buf.size()) p = 0;
    return y;
  }
};

struct allpass_s {
  std::vector<float> buf;
  size_t p = 0;
  explicit allpass_s(size_t n) : buf(n, 0.0f) {}
  float run(float x) {
    float b = buf[p];
    float y = b - x;
    buf[p] = x + b * 0.5f;
    if (++p == buf.size()) p = 0;
    return y;
  }
};

// A small room reverb: parallel damped combs into series all-passes, per channel.
void reverb(const bus_s& in, bus_s& out) {
  static const size_t combs[6] = {1116, 1188, 1277, 1356, 1422, 1557};
  static const size_t aps[3] = {556, 441, 341};
  const size_t spread = 23;
  for (int ch = 0; ch < 2; ++ch) {
    std::vector<comb_s> c;
    std::vector<allpass_s> a;
    for (size_t n : combs) c.emplace_back(n + (ch ? spread : 0));
    for (size_t n : aps) a.emplace_back(n + (ch ? spread : 0));
    const std::vector<float>& x = ch ? in.r : in.l;
    std::vector<float>& y = ch ? out.r : out.l;
    for (size_t i = 0; i < total; ++i) {
      float s = x[i] * 0.2f, acc = 0.0f;
      for (auto& cb : c) acc += cb.run(s, 0.86f, 0.3f);
      for (auto& ap : a) acc = ap.run(acc);
      y[i] += acc;
    }
  }
}

// ---------------------------------------------------------------- the score

struct note_s {
  int step, len, note;
};

// Chords and bass roots: Dm, Bb, Gm, A (harmonic minor dominant).
const int chord_main[4][4] = {
    {57, 62, 65, 69}, {58, 62, 65, 70}, {55, 62, 67, 70}, {57, 61, 64, 69}};
const int root_main[4] = {38, 34, 31, 33};
// In the break the middle two swap: Dm, Gm, Bb, A.
const int chord_break[4][4] = {
    {57, 62, 65, 69}, {55, 62, 67, 70}, {58, 62, 65, 70}, {57, 61, 64, 69}};

// Four-bar lead phrases, steps counted in sixteenths from the phrase start.
const std::vector<note_s> phrase_a = {
    {0, 4, 74},  {4, 2, 77},  {6, 2, 81},  {8, 6, 79},  {14, 2, 77}, {16, 4, 82},
    {20, 2, 81}, {22, 2, 77}, {24, 8, 74}, {32, 4, 79}, {36, 2, 82}, {38, 2, 86},
    {40, 4, 82}, {44, 4, 79}, {48, 6, 81}, {54, 2, 79}, {56, 4, 77}, {60, 4, 73},
};
const std::vector<note_s> phrase_b = {
    {0, 4, 86},  {4, 2, 84},  {6, 2, 81},  {8, 4, 82},  {12, 4, 81}, {16, 4, 77},
    {20, 2, 79}, {22, 2, 81}, {24, 6, 82}, {30, 2, 81}, {32, 4, 79}, {36, 2, 77},
    {38, 2, 74}, {40, 4, 79}, {44, 4, 82}, {48, 8, 81}, {56, 4, 76}, {60, 4, 73},
};
const std::vector<note_s> phrase_break = {
    {0, 8, 81},  {8, 8, 77},  {16, 8, 79}, {24, 8, 82},
    {32, 8, 77}, {40, 8, 74}, {48, 8, 76}, {56, 8, 73},
};

// Rolling bass line of one bar: (step, length, interval above the root).
const int bass_line[8][3] = {{0, 3, 0}, {3, 1, 0},  {4, 2, 12},  {6, 2, 0},
                             {8, 3, 0}, {11, 1, 0}, {12, 2, 12}, {14, 2, 7}};

double bar_time(int bar, double step = 0.0) { return bar * bar_len + step * step16; }

void compose(mixer_s& m) {
  rng_c rng(666u);
  auto human = [&](float v) { return v * (0.9f + 0.2f * rng.f()); };

  enum { intro, build, main_a, main_b, brk, drive, main_c, brk2, main_d, finale, end };
  auto section = [](int bar) {
    if (bar < 8) return intro;
    if (bar < 16) return build;
    if (bar < 32) return main_a;
    if (bar < 48) return main_b;
    if (bar < 56) return brk;
    if (bar < 72) return drive;
    if (bar < 88) return main_c;
    if (bar < 96) return brk2;
    if (bar < 112) return main_d;
    if (bar < 128) return finale;
    return end;
  };
  const int last_bar = 128;

  drone(m, 0.0, bar_time(16), 1.0f);
  drone(m, bar_time(48), bar_time(8), 0.9f);
  drone(m, bar_time(88), bar_time(8), 0.9f);

  for (int bar = 0; bar < last_bar; ++bar) {
    int sec = section(bar);
    bool quiet = sec == brk || sec == brk2;
    // sections that carry the arpeggio, and those with the full groove
    bool arp = sec == main_b || sec == finale || sec == main_d || (sec == main_c && bar >= 80);
    bool groove = sec == main_a || sec == main_b || sec == drive || sec == main_c ||
                  sec == main_d || sec == finale;
    int ci = bar % 4;
    const int* chord = quiet ? chord_break[ci] : chord_main[ci];
    int root = root_main[ci];
    double t = bar_time(bar);

    // pad: swells in the intro, brighter in the finale, low in the drive
    float pad_vel =
        sec == intro ? 0.4f + 0.6f * bar / 8.0f : (quiet ? 1.0f : (sec == drive ? 0.6f : 0.8f));
    float bright = sec == finale ? 0.8f : (quiet ? 0.5f : 0.3f + 0.02f * bar);
    bright = std::min(bright, 0.9f);
    for (int k = 0; k < 4; ++k) pad(m, t, bar_len, chord[k], pad_vel, bright);

    // bells in the intro and the breaks, arpeggio in the later main parts
    if ((sec == intro && bar >= 4) || quiet) {
      static const int order[4] = {3, 1, 2, 0};
      for (int b = 0; b < 4; ++b)
        bell(m, bar_time(bar, b * 4 + (b == 3 ? 2 : 0)), chord[order[b]] + 12, human(0.8f),
             b % 2 ? 0.5f : -0.5f);
    }
    if (arp) {
      static const int pat[8] = {0, 1, 2, 3, 2, 1, 2, 3};
      for (int s = 0; s < 16; ++s) {
        int nn = chord[pat[s % 8]] + 12 + (s >= 8 && sec == finale ? 12 : 0);
        bell(m, bar_time(bar, s), nn, human(s % 4 == 0 ? 0.55f : 0.35f), s % 2 ? 0.6f : -0.6f,
             1.0f);
      }
    }

    // bass from the build on, its filter opening through the build and the drive
    if (sec == build || groove) {
      float cutoff = sec == build ? 160.0f + 60.0f * (bar - 8) : (sec == finale ? 750.0f : 600.0f);
      if (sec == drive) cutoff = 450.0f + 40.0f * (bar - 56);
      for (auto& b : bass_line)
        bass(m, bar_time(bar, b[0]), b[1] * step16 * 0.92, root + b[2], human(0.9f), cutoff);
      if (sec == drive) // the pump: eighth notes an octave up on the off-beats
        for (int s = 2; s < 16; s += 4)
          bass(m, bar_time(bar, s), step16 * 1.6, root + 12, human(0.55f), cutoff);
    }

    // drums
    bool beat = groove || (sec == build && bar >= 12) || (sec == brk && bar >= 54) ||
                (sec == brk2 && bar >= 94);
    if (beat)
      for (int q = 0; q < 4; ++q) kick(m, bar_time(bar, q * 4), q == 0 ? 1.0f : 0.92f);
    bool backbeat = groove || (sec == build && bar >= 14);
    if (backbeat) {
      snare(m, bar_time(bar, 4), human(0.95f));
      snare(m, bar_time(bar, 12), human(1.0f));
      if (sec == main_b || sec == main_d || sec == finale) {
        snare(m, bar_time(bar, 7), human(0.25f), -0.2f); // ghost notes
        snare(m, bar_time(bar, 14), human(0.2f), 0.2f);
      }
    }
    if (sec == build || groove) {
      int every = (sec == build && bar < 12) ? 2 : 1;
      for (int s = 0; s < 16; s += every) {
        bool open = sec != build && s % 4 == 2;
        hat(m, bar_time(bar, s), human(s % 4 == 0 ? 0.5f : (s % 2 ? 0.35f : 0.75f)), open);
      }
    }
    // snare rolls into each new part
    if (sec != intro && bar % 8 == 7 && section(bar + 1) != sec) {
      for (int s = 8; s < 16; ++s)
        snare(m, bar_time(bar, s), 0.3f + 0.6f * (s - 8) / 8.0f, s % 2 ? 0.3f : -0.3f);
      if (bar == 15 || bar == 55 || bar == 95)
        for (int s = 0; s < 8; ++s) snare(m, bar_time(bar, 14 + s * 0.25), 0.7f + 0.04f * s);
    }

    // lead: phrases A and B in the main parts, slow line in the breaks
    if ((sec == main_a || sec == main_b || sec == main_c || sec == main_d || sec == finale) &&
        bar % 4 == 0) {
      int n4 = (bar / 4) % 2;
      const std::vector<note_s>& ph = n4 ? phrase_b : phrase_a;
      for (const note_s& nt : ph) {
        double nt0 = bar_time(bar, nt.step);
        double len = nt.len * step16 * 0.9;
        lead(m, nt0, len, nt.note - (sec == main_a || sec == main_c ? 12 : 0), human(0.9f));
        if (sec == finale) lead(m, nt0, len, nt.note + 12, human(0.4f), 0.4f, 0.5f);
      }
    }
    if (quiet && bar % 4 == 0)
      for (const note_s& nt : phrase_break)
        lead(m, bar_time(bar, nt.step), nt.len * step16 * 0.95, nt.note - 12, human(0.7f), -0.2f,
             0.6f);

    // accents: a crash on each part's downbeat and half-way through it
    if (groove && bar % 8 == 0) crash(m, t, 1.0f);
    if (quiet && bar % 8 == 0) crash(m, t, 0.7f);
  }
  riser(m, bar_time(6), bar_len * 2, 0.8f);
  riser(m, bar_time(14), bar_len * 2, 1.0f);
  riser(m, bar_time(54), bar_len * 2, 1.0f);
  riser(m, bar_time(70), bar_len * 2, 1.0f);
  riser(m, bar_time(94), bar_len * 2, 1.0f);
  riser(m, bar_time(126), bar_len * 2, 0.9f);

  // the end: one hit on the last bar and everything rings out
  double te = bar_time(last_bar);
  kick(m, te, 1.0f);
  crash(m, te, 1.2f);
  snare(m, te, 0.8f);
  bass(m, te, 3.5, 26 + 12, 1.0f, 300.0f);
  for (int k = 0; k < 4; ++k) pad(m, te, 3.0, chord_main[0][k] - 12 * (k == 0), 1.0f, 0.6f);
  lead(m, te, 2.5, 74, 0.7f, 0.0f, 0.6f);
  bell(m, te, 86, 0.9f, 0.0f);
}

// ---------------------------------------------------------------- mixdown and encoding

void mixdown(mixer_s& m, std::vector<float>& out_l, std::vector<float>& out_r) {
  bus_s wet;
  reverb(m.reverb_send, wet);
  bus_s echoed;
  echo(m.echo_send, echoed);

  // duck the music under every kick
  std::vector<float> duck(total, 1.0f);
  for (double k : m.kicks) {
    size_t s0 = at_sample(k), n = size_t(0.3 * sr);
    for (size_t i = 0; i < n && s0 + i < total; ++i) {
      float t = float(i) / sr;
      float d = 1.0f - 0.45f * std::exp(-t * 12.0f) * std::min(1.0f, t * 300.0f);
      duck[s0 + i] = std::min(duck[s0 + i], d);
    }
  }

  out_l.assign(total, 0.0f);
  out_r.assign(total, 0.0f);
  float peak = 1e-6f;
  for (size_t i = 0; i < total; ++i) {
    float l = m.drums.l[i] + m.music.l[i] * duck[i] + wet.l[i] * 0.9f + echoed.l[i] * 0.45f;
    float r = m.drums.r[i] + m.music.r[i] * duck[i] + wet.r[i] * 0.9f + echoed.r[i] * 0.45f;
    out_l[i] = l;
    out_r[i] = r;
    peak = std::max(peak, std::max(std::fabs(l), std::fabs(r)));
  }
  // normalise, soft-clip the peaks, fade the last second to silence
  float gain = 1.25f / peak;
  const float norm = 0.86f / std::tanh(1.25f);
  size_t fade_from = total - size_t(sr);
  for (size_t i = 0; i < total; ++i) {
    float f = i < fade_from ? 1.0f : 1.0f - float(i - fade_from) / float(total - fade_from);
    out_l[i] = std::tanh(out_l[i] * gain) * norm * f;
    out_r[i] = std::tanh(out_r[i] * gain) * norm * f;
  }
}

bool encode_ogg(const std::string& file, const std::vector<float>& l, const std::vector<float>& r) {
  FILE* f = fopen(file.c_str(), "wb");
  if (!f) {
    printf("reelgen: cannot write '%s'\n", file.c_str());
    return false;
  }
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 2, sr, 0.4f) != 0) {
    printf("reelgen: the vorbis encoder refused its settings\n");
    vorbis_info_clear(&vi);
    fclose(f);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "TITLE", "666");
  vorbis_comment_add_tag(&vc, "ARTIST", "QOR");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x0666); // fixed serial number: the same bytes every run
  ogg_page og;
  ogg_packet op;

  ogg_packet h0, h1, h2;
  vorbis_analysis_headerout(&vd, &vc, &h0, &h1, &h2);
  ogg_stream_packetin(&os, &h0);
  ogg_stream_packetin(&os, &h1);
  ogg_stream_packetin(&os, &h2);
  while (ogg_stream_flush(&os, &og) != 0) {
    fwrite(og.header, 1, size_t(og.header_len), f);
    fwrite(og.body, 1, size_t(og.body_len), f);
  }

  const size_t chunk = 4096;
  size_t pos = 0;
  bool eos = false;
  while (!eos) {
    size_t n = std::min(chunk, l.size() - pos);
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buf = vorbis_analysis_buffer(&vd, int(n));
      std::memcpy(buf[0], &l[pos], n * sizeof(float));
      std::memcpy(buf[1], &r[pos], n * sizeof(float));
      vorbis_analysis_wrote(&vd, int(n));
      pos += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (!eos && ogg_stream_pageout(&os, &og) != 0) {
          fwrite(og.header, 1, size_t(og.header_len), f);
          fwrite(og.body, 1, size_t(og.body_len), f);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
    if (n == 0 && !eos) { // encoder drained without an end page: flush what is left
      while (ogg_stream_flush(&os, &og) != 0) {
        fwrite(og.header, 1, size_t(og.header_len), f);
        fwrite(og.body, 1, size_t(og.body_len), f);
      }
      eos = true;
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  bool ok = fclose(f) == 0;
  if (!ok) printf("reelgen: cannot finish '%s'\n", file.c_str());
  return ok;
}

} // namespace

bool make_music(const std::string& file) {
  std::vector<float> l, r;
  {
    mixer_s m;
    compose(m);
    mixdown(m, l, r);
  }
  bool ok = encode_ogg(file, l, r);
  if (ok) printf("reelgen: 666.ogg (%.1f s, 44100 Hz stereo)\n", double(total) / sr);
  return ok;
}

} // namespace gen
