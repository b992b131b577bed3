"""Sound effects and music, synthesised with the standard library only (44100 Hz, 16-bit mono WAV;
the two-minute music of normal play at 22050 Hz to keep it small).

Effects peak at about -3.5 dBFS, music at -9 dBFS so that it sits under the effects.
Loops are a whole number of beats long, note tails are wrapped round to the start so the loop
is seamless, and the first and last samples are zero.
"""

import array
import io
import math
import random
import sys
import wave

SR = 44100
TAU = 2 * math.pi
FX_PEAK = 10 ** (-3.5 / 20)
MUSIC_PEAK = 10 ** (-9.0 / 20)


# ---------------------------------------------------------------- basics

def buf(seconds):
    return [0.0] * int(round(seconds * SR))


def mix_into(dst, src, at=0, gain=1.0, wrap=False):
    n = len(dst)
    for i, v in enumerate(src):
        j = at + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dst[j] += v * gain


def midi(n):
    return 440.0 * 2 ** ((n - 69) / 12.0)


def env_exp(n, attack=0.004, decay=0.2):
    a = max(1, int(attack * SR))
    out = []
    for i in range(n):
        if i < a:
            out.append(i / a)
        else:
            out.append(math.exp(-(i - a) / (decay * SR)))
    return out


def tone(freq, seconds, partials=((1, 1.0),), attack=0.004, decay=0.2, vib=0.0, vib_rate=5.5, glide=None):
    """Additive tone with exponential decay; glide = end frequency for a pitch sweep."""
    n = int(seconds * SR)
    e = env_exp(n, attack, decay)
    out = [0.0] * n
    ph = [0.0] * len(partials)
    for i in range(n):
        t = i / SR
        f = freq if glide is None else freq * (glide / freq) ** (i / n)
        if vib:
            f *= 1 + vib * math.sin(TAU * vib_rate * t)
        s = 0.0
        for k, (mult, amp) in enumerate(partials):
            ph[k] += TAU * f * mult / SR
            s += amp * math.sin(ph[k])
        out[i] = s * e[i]
    fade_tail(out, 0.004)
    return out


def fade_tail(x, seconds):
    m = min(len(x), int(seconds * SR))
    for i in range(m):
        x[len(x) - 1 - i] *= i / m


def fade_head(x, seconds):
    m = min(len(x), int(seconds * SR))
    for i in range(m):
        x[i] *= i / m


def noise(seconds, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1, 1) for _ in range(int(seconds * SR))]


class Biquad:
    """RBJ cookbook filters."""

    def __init__(self, kind, f0, q=0.707):
        w = TAU * f0 / SR
        alpha = math.sin(w) / (2 * q)
        c = math.cos(w)
        if kind == "lp":
            b0, b1, b2 = (1 - c) / 2, 1 - c, (1 - c) / 2
        elif kind == "hp":
            b0, b1, b2 = (1 + c) / 2, -(1 + c), (1 + c) / 2
        else:  # band pass, 0 dB peak
            b0, b1, b2 = alpha, 0.0, -alpha
        a0, a1, a2 = 1 + alpha, -2 * c, 1 - alpha
        self.b = (b0 / a0, b1 / a0, b2 / a0)
        self.a = (a1 / a0, a2 / a0)
        self.z = [0.0, 0.0, 0.0, 0.0]

    def run(self, x):
        b0, b1, b2 = self.b
        a1, a2 = self.a
        x1, x2, y1, y2 = self.z
        out = []
        for v in x:
            y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1 = x1, v
            y2, y1 = y1, y
            out.append(y)
        self.z = [x1, x2, y1, y2]
        return out


def filt(x, kind, f0, q=0.707):
    return Biquad(kind, f0, q).run(x)


def pluck(freq, seconds, seed, bright=0.5, decay=0.996):
    """Karplus-Strong plucked string."""
    rng = random.Random(seed)
    p = max(2, int(SR / freq))
    line = [rng.uniform(-1, 1) for _ in range(p)]
    # soften the excitation
    for _ in range(int(3 * (1 - bright)) + 1):
        line = [(line[i] + line[i - 1]) * 0.5 for i in range(p)]
    n = int(seconds * SR)
    out = [0.0] * n
    idx = 0
    for i in range(n):
        v = line[idx]
        nxt = line[(idx + 1) % p]
        line[idx] = decay * (bright * v + (1 - bright) * 0.5 * (v + nxt))
        out[i] = v
        idx = (idx + 1) % p
    fade_head(out, 0.002)
    fade_tail(out, 0.01)
    return out


def normalise(x, peak):
    m = max(1e-9, max(abs(v) for v in x))
    k = peak / m
    return [v * k for v in x]


def wav_bytes(x, rate=SR):
    a = array.array("h", [max(-32767, min(32767, int(round(v * 32767)))) for v in x])
    if sys.byteorder == "big":
        a.byteswap()
    bio = io.BytesIO()
    with wave.open(bio, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(a.tobytes())
    return bio.getvalue()


def finish_fx(x):
    fade_head(x, 0.001)
    fade_tail(x, 0.006)
    x = normalise(x, FX_PEAK)
    x[0] = 0.0
    x[-1] = 0.0
    return x


# ---------------------------------------------------------------- barks

def _bp_coeffs(f0, q):
    w = TAU * f0 / SR
    alpha = math.sin(w) / (2 * q)
    c = math.cos(w)
    a0 = 1 + alpha
    return (alpha / a0, 0.0, -alpha / a0, -2 * c / a0, (1 - alpha) / a0)


def sweep_bp(x, f_of_t, q, block=64):
    """Band pass whose centre follows f_of_t(t in 0..1), coefficients updated every block."""
    n = len(x)
    out = [0.0] * n
    x1 = x2 = y1 = y2 = 0.0
    for s0 in range(0, n, block):
        b0, b1, b2, a1, a2 = _bp_coeffs(f_of_t(s0 / n), q)
        for i in range(s0, min(n, s0 + block)):
            v = x[i]
            y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1 = x1, v
            y2, y1 = y1, y
            out[i] = y
    return out


def bark(f_start, f_peak, f_end, seconds, formants, breath=0.25, growl=0.0, seed=1, jitter=0.03):
    """One bark: a jittery pulse source with a fast rise and falling pitch, through gliding formants
    (a rounded 'w' onset opening into the vowel and closing again), plus a burst of breath noise."""
    rng = random.Random(seed)
    n = int(seconds * SR)
    src = [0.0] * n
    ph = 0.0
    sub = 0.0
    jit = 0.0
    jit_target = 0.0
    for i in range(n):
        t = i / n
        if t < 0.18:
            f = f_start + (f_peak - f_start) * (t / 0.18)
        else:
            f = f_peak * (f_end / f_peak) ** (((t - 0.18) / 0.82) ** 0.8)
        if i % 48 == 0:
            jit_target = rng.gauss(0, jitter)
        jit += (jit_target - jit) * 0.05
        f *= 1 + jit
        ph += f / SR
        if ph >= 1.0:
            ph -= 1.0
        v = (1 - ph) ** 3 - 0.25
        if growl:
            sub += f * 0.5 / SR
            v *= 1 + growl * math.sin(TAU * sub) + growl * 0.5 * rng.uniform(-1, 1)
        src[i] = v

    def glide(t):
        return 0.72 + 0.28 * min(1.0, t / 0.2) - 0.12 * max(0.0, (t - 0.55) / 0.45)

    out = [0.0] * n
    for f0, q, gain in formants:
        y = sweep_bp(src, lambda t, f0=f0: f0 * glide(t), q)
        for i in range(n):
            out[i] += y[i] * gain
    nz = sweep_bp(noise(seconds, seed + 99), lambda t: formants[0][0] * 1.5 * glide(t), 1.0)
    nz = filt(nz, "lp", 6000)
    peak_src = max(abs(v) for v in out) or 1
    peak_nz = max(abs(v) for v in nz) or 1
    a = int(0.006 * SR)
    for i in range(n):
        t = i / n
        e = i / a if i < a else math.exp(-(t - a / n) / 0.42) * (1 - t) ** 0.7
        br = breath * (1.5 if t < 0.12 else 0.7)
        out[i] = (out[i] / peak_src * (1 - breath * 0.4) + nz[i] / peak_nz * br) * e
    # gentle saturation for a harsher, bark-like edge
    pk = max(abs(v) for v in out) or 1
    return [math.tanh(2.2 * v / pk) for v in out]


def bark_set():
    small = dict(formants=[(1100, 4, 1.0), (2400, 6, 0.6), (3800, 7, 0.3)], breath=0.25, jitter=0.025)
    medium = dict(formants=[(650, 3.5, 1.0), (1300, 5, 0.6), (2600, 6, 0.25)], breath=0.33, jitter=0.035)
    large = dict(formants=[(430, 3.2, 1.0), (950, 4.5, 0.65), (2100, 5, 0.22)], breath=0.4, growl=0.3, jitter=0.045)
    out = {}

    def single(prm, f0, f1, f2, dur, seed, tail=0.1):
        x = buf(dur + tail)
        mix_into(x, bark(f0, f1, f2, dur, seed=seed, **prm))
        return finish_fx(x)

    def double(prm, barks, seed):
        total = sum(d + gap for (_, _, _, d, gap) in barks) + 0.1
        x = buf(total)
        at = 0
        for k, (f0, f1, f2, d, gap) in enumerate(barks):
            mix_into(x, bark(f0, f1, f2, d, seed=seed + k, **prm), int(at * SR))
            at += d + gap
        return finish_fx(x)

    out["Doge_S_1"] = single(small, 760, 1150, 620, 0.13, 11)
    out["Doge_S_2"] = double(small, [(820, 1250, 700, 0.09, 0.06), (900, 1350, 640, 0.11, 0.0)], 12)
    out["Doge_M_1"] = single(medium, 330, 420, 230, 0.22, 21)
    out["Doge_M_2"] = double(medium, [(350, 450, 260, 0.15, 0.08), (380, 470, 240, 0.17, 0.0)], 22)
    out["Doge_L_1"] = single(large, 170, 205, 105, 0.34, 31, 0.14)
    out["Doge_L_2"] = double(large, [(180, 215, 120, 0.24, 0.1), (175, 205, 100, 0.3, 0.0)], 32)
    return out


# ---------------------------------------------------------------- interface and reward effects

BELL = ((1, 1.0), (2.0, 0.45), (3.01, 0.22), (4.2, 0.12), (5.4, 0.06))
COIN = ((1, 1.0), (2.76, 0.5), (5.4, 0.25), (8.9, 0.1))
MARIMBA = ((1, 1.0), (4.0, 0.28), (9.9, 0.06))


def seq(notes, total, partials=BELL, decay=0.25, gain=1.0):
    x = buf(total)
    for t, n, g in notes:
        mix_into(x, tone(midi(n), min(total - t, decay * 5), partials, 0.003, decay), int(t * SR), g * gain)
    return x


def fx_set():
    out = {}
    # confirming blip: two quick rising tones
    x = buf(0.2)
    mix_into(x, tone(midi(84), 0.12, ((1, 1), (2, 0.2)), 0.002, 0.04), 0)
    mix_into(x, tone(midi(91), 0.14, ((1, 1), (2, 0.2)), 0.002, 0.05), int(0.05 * SR))
    out["ButtonYes"] = finish_fx(x)
    # soft descending boop
    x = buf(0.24)
    mix_into(x, tone(midi(79), 0.2, ((1, 1), (3, 0.15)), 0.003, 0.06, glide=midi(70)), 0)
    out["ButtonNo"] = finish_fx(x)
    # ka-ching: click + bright bell chord
    x = buf(0.7)
    clk = filt(noise(0.03, 5), "hp", 2500)
    fade_tail(clk, 0.02)
    mix_into(x, clk, 0, 0.6)
    for k, n in enumerate((88, 92, 95)):
        mix_into(x, tone(midi(n), 0.65, COIN, 0.002, 0.18), int((0.035 + 0.03 * k) * SR), 0.5)
    out["ShopMoneyBuy"] = finish_fx(x)
    # coin pickup
    x = seq([(0, 83, 0.8), (0.07, 88, 1.0)], 0.42, COIN, 0.09)
    out["AddMoney"] = finish_fx(x)
    # cascade of coins for a money reward
    notes = [(i * 0.06, n, 0.8) for i, n in enumerate((76, 79, 83, 86, 88, 91, 95))]
    notes += [(0.5, 88, 0.7), (0.5, 92, 0.6), (0.5, 95, 0.7), (0.5, 100, 0.4)]
    x = seq(notes, 1.2, COIN, 0.14)
    sh = filt(noise(1.2, 9), "hp", 6000)
    for i in range(len(sh)):
        t = i / SR
        sh[i] *= 0.12 * math.exp(-((t - 0.55) / 0.3) ** 2)
    mix_into(x, sh)
    out["RewardAdMoney"] = finish_fx(x)
    # magical boost: upward sweep and sparkles
    x = buf(1.0)
    mix_into(x, tone(midi(72), 0.6, ((1, 1), (2, 0.3)), 0.05, 0.3, glide=midi(96)), 0, 0.5)
    for i, n in enumerate((84, 88, 91, 96, 100, 103)):
        mix_into(x, tone(midi(n), 0.4, BELL, 0.002, 0.08), int((0.12 + 0.08 * i) * SR), 0.45)
    out["RewardAdOthers"] = finish_fx(x)
    # upgrades: rising arpeggios in three colours
    up = {"Upgrade_1": ((72, 76, 79, 84), ((1, 1), (2, 0.5), (3, 0.33), (4, 0.25)), 0.07),
          "Upgrade_2": ((74, 78, 81, 86), COIN, 0.1),
          "Upgrade_3": ((69, 73, 76, 81), MARIMBA, 0.12)}
    for name, (ns, parts, dec) in up.items():
        x = buf(0.6)
        if name == "Upgrade_1":
            wh = filt(noise(0.35, 4), "bp", 1800, 0.8)
            for i in range(len(wh)):
                wh[i] *= math.sin(math.pi * i / len(wh)) * 0.35
            mix_into(x, wh)
        if name == "Upgrade_3":
            mix_into(x, filt(noise(0.015, 6), "bp", 3000, 3), 0, 0.6)
        for i, n in enumerate(ns):
            mix_into(x, tone(midi(n), 0.4, parts, 0.003, dec), int(i * 0.065 * SR), 0.7)
        mix_into(x, tone(midi(ns[-1] + 12), 0.3, BELL, 0.003, 0.1), int(0.27 * SR), 0.35)
        out[name] = finish_fx(x)
    # level up fanfare
    x = buf(1.5)
    brass = ((1, 1.0), (2, 0.55), (3, 0.35), (4, 0.22), (5, 0.12))
    for i, (t, n, d) in enumerate(((0, 72, 0.13), (0.13, 76, 0.13), (0.26, 79, 0.13), (0.39, 84, 0.5))):
        mix_into(x, tone(midi(n), d + 0.3, brass, 0.01, 0.18 if i < 3 else 0.45, vib=0.004), int(t * SR), 0.55)
    for n in (72, 76, 79):
        mix_into(x, tone(midi(n), 0.9, brass, 0.02, 0.4), int(0.39 * SR), 0.25)
    for i, n in enumerate((96, 100, 103, 108)):
        mix_into(x, tone(midi(n), 0.3, BELL, 0.002, 0.08), int((0.45 + i * 0.05) * SR), 0.25)
    out["LevelUp"] = finish_fx(x)
    # an offer is available: ding-ding
    x = seq([(0, 88, 1.0), (0.16, 93, 1.0)], 0.8, BELL, 0.18)
    out["Available"] = finish_fx(x)
    # rabbit: boing and a squeak
    x = buf(0.55)
    b = tone(midi(62), 0.4, ((1, 1), (2, 0.25)), 0.004, 0.2, vib=0.06, vib_rate=14, glide=midi(79))
    mix_into(x, b)
    mix_into(x, tone(midi(96), 0.12, ((1, 1),), 0.005, 0.05, glide=midi(100)), int(0.33 * SR), 0.35)
    out["Rabbit"] = finish_fx(x)
    return out


# ---------------------------------------------------------------- music

def kick(seed=0):
    n = int(0.28 * SR)
    out = []
    ph = 0.0
    for i in range(n):
        t = i / SR
        f = 48 + 110 * math.exp(-t / 0.035)
        ph += TAU * f / SR
        out.append(math.sin(ph) * math.exp(-t / 0.09))
    fade_head(out, 0.0015)
    fade_tail(out, 0.01)
    return out


def snare(seed):
    n = noise(0.2, seed)
    n = filt(filt(n, "bp", 1900, 0.7), "hp", 600)
    body = tone(190, 0.2, ((1, 1),), 0.001, 0.04)
    out = []
    for i in range(len(n)):
        t = i / SR
        out.append(n[i] * math.exp(-t / 0.05) * 1.3 + body[i] * 0.5)
    fade_tail(out, 0.01)
    return out


def hat(seed, length=0.05):
    n = filt(filt(noise(length + 0.02, seed), "hp", 7000), "hp", 7000)
    out = [v * math.exp(-(i / SR) / (length * 0.35)) for i, v in enumerate(n)]
    fade_head(out, 0.0008)
    fade_tail(out, 0.005)
    return out


def shaker(seed):
    n = filt(noise(0.09, seed), "bp", 5500, 1.5)
    out = [v * math.sin(math.pi * i / len(n)) ** 2 for i, v in enumerate(n)]
    return out


CHORDS_NORMAL = [(48, (60, 64, 67)), (45, (57, 60, 64)), (41, (57, 60, 65)), (43, (55, 59, 62)),
                 (48, (60, 64, 67)), (45, (57, 60, 64)), (41, (57, 60, 65)), (43, (55, 59, 62))]
# melody: (beat, midi note, length in beats); 8 bars of 4 beats
MELODY_NORMAL = [
    (0, 76, 0.5), (0.5, 79, 0.5), (1, 81, 0.5), (1.5, 79, 0.5), (2, 76, 1), (3, 72, 0.5), (3.5, 74, 0.5),
    (4, 76, 0.5), (4.5, 72, 0.5), (5, 69, 1), (6, 72, 0.5), (6.5, 74, 0.5), (7, 76, 1),
    (8, 77, 0.5), (8.5, 76, 0.5), (9, 74, 0.5), (9.5, 72, 0.5), (10, 69, 1), (11, 72, 1),
    (12, 74, 0.5), (12.5, 76, 0.5), (13, 79, 1), (14, 74, 1.5),
    (16, 76, 0.5), (16.5, 79, 0.5), (17, 84, 0.5), (17.5, 81, 0.5), (18, 79, 1), (19, 76, 0.5), (19.5, 79, 0.5),
    (20, 81, 0.5), (20.5, 79, 0.5), (21, 76, 1), (22, 72, 0.5), (22.5, 74, 0.5), (23, 76, 1),
    (24, 77, 0.5), (24.5, 81, 0.5), (25, 79, 0.5), (25.5, 77, 0.5), (26, 76, 1), (27, 74, 1),
    (28, 72, 0.5), (28.5, 74, 0.5), (29, 76, 0.5), (29.5, 74, 0.5), (30, 72, 1.25),
]


def song(bpm, transpose, bright, hats_16, seed):
    beats = 32
    spb = SR * 60.0 / bpm
    n = int(round(beats * spb))
    mel, bass, chords, drums = [0.0] * n, [0.0] * n, [0.0] * n, [0.0] * n
    beat = 60.0 / bpm
    lead_parts = MARIMBA if not bright else ((1, 1.0), (2, 0.35), (3, 0.3), (4, 0.22), (5, 0.1))
    for b, note, ln in MELODY_NORMAL:
        dur = ln * beat
        x = tone(midi(note + transpose), dur + 0.25, lead_parts, 0.004, 0.16 + 0.1 * ln, vib=0.003)
        mix_into(mel, x, int(round(b * spb)), 0.55, wrap=True)
        if bright:
            # a sparkly echo one octave up, an eighth later
            mix_into(mel, tone(midi(note + transpose + 12), 0.2, BELL, 0.003, 0.06), int(round((b + 0.5) * spb)), 0.12,
                     wrap=True)
    for bar, (root, triad) in enumerate(CHORDS_NORMAL):
        b0 = bar * 4
        for k, bb in enumerate((0, 1.5, 2, 3.5) if bright else (0, 2, 2.5)):
            nn = root + (7 if k % 2 else 0) + transpose
            mix_into(bass, pluck(midi(nn), 0.5 * beat * 2, seed + bar * 10 + k, 0.35, 0.997), int(round((b0 + bb) * spb)), 0.9,
                     wrap=True)
        for k, bb in enumerate((1, 3) if not bright else (0.5, 1.5, 2.5, 3.5)):
            for j, nn in enumerate(triad):
                mix_into(chords, pluck(midi(nn + transpose), 0.45, seed + bar * 31 + k * 7 + j, 0.6, 0.993),
                         int(round((b0 + bb) * spb + j * 0.012 * SR)), 0.28, wrap=True)
    kk, sn = kick(), snare(seed + 500)
    for bt in range(beats):
        if bt % 2 == 0:
            mix_into(drums, kk, int(round(bt * spb)), 0.9, wrap=True)
        else:
            mix_into(drums, sn, int(round(bt * spb)), 0.35, wrap=True)
        subs = 4 if hats_16 else 2
        for s in range(subs):
            h = hat(seed + bt * 8 + s, 0.04 if s % 2 else 0.06)
            mix_into(drums, h, int(round((bt + s / float(subs)) * spb)), 0.22 if s % 2 == 0 else 0.14, wrap=True)
        if bright and bt % 4 == 3:
            mix_into(drums, shaker(seed + bt), int(round((bt + 0.5) * spb)), 0.3, wrap=True)
    out = [mel[i] + bass[i] * 0.8 + chords[i] + drums[i] * 0.8 for i in range(n)]
    out = filt(out, "hp", 30)
    return loop_finish(out)


CHORDS_B = [(41, (57, 60, 65)), (43, (55, 59, 62)), (40, (55, 59, 64)), (45, (57, 60, 64)),
            (41, (57, 60, 65)), (43, (55, 59, 62)), (48, (55, 60, 64)), (43, (55, 59, 62))]
PENTATONIC = (0, 2, 4, 7, 9)


def make_melody(chords, seed, density=0.7, low=69, high=86):
    """An 8-bar tune over `chords`: chord tones on the strong beats, C-major pentatonic steps
    between them, a held note closing every second bar and a long last note."""
    rng = random.Random(seed)
    scale = [n for n in range(low, high + 1) if n % 12 in PENTATONIC]
    out = []
    cur = rng.choice([n for n in scale if 74 <= n <= 79])
    for bar, (_, triad) in enumerate(chords):
        b0 = bar * 4
        tones = sorted({t + 12 * k for t in triad for k in (1, 2) if low <= t + 12 * k <= high})
        t = 0.0
        last_bar = bar == len(chords) - 1
        while t < 4:
            if last_bar and t >= 2:
                out.append((b0 + t, min(tones, key=lambda n: abs(n - cur)), 4 - t - 0.25))
                break
            if bar % 2 == 1 and t >= 3:
                out.append((b0 + t, cur, 1))
                break
            strong = t in (0.0, 2.0)
            if strong:
                cur = min(tones, key=lambda n: abs(n - cur) + rng.random() * 3)
            else:
                i = min(range(len(scale)), key=lambda k: abs(scale[k] - cur))
                # steps lean back toward the middle of the range
                steps = (-2, -1, -1, 1) if i > len(scale) * 0.65 else (-1, 1, 1, 2) if i < len(scale) * 0.35 \
                    else (-2, -1, -1, 1, 1, 2)
                i = max(0, min(len(scale) - 1, i + rng.choice(steps)))
                cur = scale[i]
            ln = 0.5 if rng.random() < density else 1.0
            if rng.random() > 0.12 or strong:
                out.append((b0 + t, cur, ln))
            t += ln
    return out


def phrase(out, at_beat, spb, beat, melody, chords, lead, drums, seed, echo=False, hats_16=False,
           lead_gain=0.55, pad=False):
    """One 8-bar phrase of the long song mixed into `out` from beat `at_beat` (tails wrap round
    the end of the song, so the whole song loops seamlessly)."""
    mel, bass, chd, drm = [0.0] * len(out), None, None, None
    off = at_beat * spb

    def put(buf_, x, b, g):
        mix_into(buf_, x, int(round(off + b * spb)), g, wrap=True)

    for b, note, ln in melody:
        put(mel, tone(midi(note), ln * beat + 0.25, lead, 0.004, 0.16 + 0.1 * ln, vib=0.003), b, lead_gain)
        if echo:
            put(mel, tone(midi(note + 12), 0.2, BELL, 0.003, 0.06), b + 0.5, 0.12)
    acc = [0.0] * len(out)
    for bar, (root, triad) in enumerate(chords):
        b0 = bar * 4
        for k, bb in enumerate((0, 2, 2.5) if not pad else (0,)):
            nn = root + (7 if k % 2 else 0)
            put(acc, pluck(midi(nn), beat * (3.5 if pad else 1), seed + bar * 10 + k, 0.35, 0.997), b0 + bb, 0.72)
        for k, bb in enumerate((1, 3) if not pad else (0, 2)):
            for j, nn in enumerate(triad):
                x = pluck(midi(nn), 0.9 if pad else 0.45, seed + bar * 31 + k * 7 + j, 0.6, 0.996 if pad else 0.993)
                mix_into(acc, x, int(round(off + (b0 + bb) * spb + j * 0.012 * SR)), 0.28, wrap=True)
    kk, sn = kick(), snare(seed + 500)
    for bt in range(32):
        last_bar = bt >= 28
        if drums == "none":
            continue
        if drums == "half":
            if bt % 4 == 0:
                put(acc, kk, bt, 0.6)
            if bt % 2 == 1:
                put(acc, shaker(seed + bt), bt + 0.5, 0.25)
            continue
        if bt % 2 == 0:
            put(acc, kk, bt, 0.72)
        elif drums != "light":
            put(acc, sn, bt, 0.28)
        subs = 4 if hats_16 else 2
        for sb in range(subs):
            put(acc, hat(seed + bt * 8 + sb, 0.04 if sb % 2 else 0.06), bt + sb / float(subs),
                0.18 if sb % 2 == 0 else 0.11)
        if drums == "fill" and last_bar and bt % 2 == 1:
            # a snare run into the next phrase
            for sb in (0.25, 0.5, 0.75):
                put(acc, sn, bt + sb, 0.16 + 0.06 * sb)
    for i in range(len(out)):
        out[i] += mel[i] + acc[i]


def long_song(bpm=108, seed=100):
    """The music of normal play: seven 8-bar phrases (about two minutes at 108 beats a minute),
    each a variation of one tune and one set of instruments, so the loop is heard whole before
    it repeats: A (light drums), A, B, A with its echo, a breakdown, B' and A with a fill."""
    spb = SR * 60.0 / bpm
    beat = 60.0 / bpm
    plan = [
        (MELODY_NORMAL, CHORDS_NORMAL, MARIMBA, "light", dict()),
        (MELODY_NORMAL, CHORDS_NORMAL, MARIMBA, "full", dict()),
        (make_melody(CHORDS_B, seed + 1), CHORDS_B, BELL, "full", dict(lead_gain=0.45)),
        (MELODY_NORMAL, CHORDS_NORMAL, MARIMBA, "full", dict(echo=True, hats_16=True)),
        (make_melody(CHORDS_NORMAL, seed + 2, density=0.35), CHORDS_NORMAL, BELL, "half",
         dict(pad=True, lead_gain=0.4)),
        (make_melody(CHORDS_B, seed + 3), CHORDS_B, MARIMBA, "full", dict(hats_16=True)),
        (MELODY_NORMAL, CHORDS_NORMAL, MARIMBA, "fill", dict(echo=True)),
    ]
    n = int(round(32 * len(plan) * spb))
    out = [0.0] * n
    for k, (mel, chords, lead, drums, extra) in enumerate(plan):
        phrase(out, 32 * k, spb, beat, mel, chords, lead, drums, seed + 40 * k, **extra)
    out = filt(out, "hp", 30)
    return loop_finish(out)


def half_rate(x):
    """x at half the sample rate (a low-pass first, so nothing folds back)."""
    y = filt(filt(x, "lp", 9000), "lp", 9000)
    return y[::2]


def loop_finish(x):
    m = int(0.0015 * SR)
    for i in range(m):
        k = i / m
        x[i] *= k
        x[len(x) - 1 - i] *= k
    x = normalise(x, MUSIC_PEAK)
    x[0] = 0.0
    x[-1] = 0.0
    return x


def countdown_loop():
    bpm = 120
    beats = 4
    spb = SR * 60.0 / bpm
    n = int(round(beats * spb))
    x = [0.0] * n
    for bt in range(beats):
        f = 1900 if bt % 2 == 0 else 1400
        click = tone(f, 0.06, ((1, 1), (2.3, 0.4)), 0.0005, 0.012)
        wood = filt(noise(0.03, 70 + bt), "bp", f * 0.8, 4)
        fade_tail(wood, 0.02)
        mix_into(x, click, int(round(bt * spb)), 0.8, wrap=True)
        mix_into(x, wood, int(round(bt * spb)), 0.5, wrap=True)
    # a soft pulse underneath to keep the urgency
    for bt in range(beats):
        mix_into(x, tone(110, 0.25, ((1, 1), (2, 0.3)), 0.01, 0.08), int(round(bt * spb)), 0.25, wrap=True)
    return loop_finish(x)


def generate(root, man):
    effects = {}
    effects.update(bark_set())
    effects.update(fx_set())
    for name in sorted(effects):
        x = effects[name]
        man.write("sound/%s.wav" % name, wav_bytes(x), dict(seconds=round(len(x) / SR, 3), peak_dbfs=-3.5))
    music = {"PowerUp": song(140, 2, True, True, 200), "CountDown": countdown_loop()}
    for name, x in music.items():
        man.write("bgm_stage1/%s.wav" % name, wav_bytes(x),
                  dict(seconds=round(len(x) / SR, 3), peak_dbfs=-9, loop=True))
    # The music of normal play runs two minutes before it repeats: kept small at half the rate.
    x = half_rate(long_song())
    x[0] = x[-1] = 0.0
    man.write("bgm_stage1/Normal.wav", wav_bytes(x, SR // 2),
              dict(seconds=round(len(x) / (SR // 2), 3), peak_dbfs=-9, loop=True, rate=SR // 2))
