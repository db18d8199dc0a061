#!/usr/bin/env python3
"""Synthesises every sound of Ramparto into assets/sounds/.

Nothing is sampled or downloaded: each sound is built here from oscillators, noise, envelopes,
filters, plucked strings and a small reverb. Every random choice comes from a generator seeded with
the sound's file name, so a run writes the same bytes every time and changing one sound leaves the
others alone.

  tools/generate_sounds.py              write every WAV, sounds.json and README.md
  tools/generate_sounds.py --only coin.wav sword_hit.wav
                                        rewrite only those files (plus sounds.json and README.md)
  tools/generate_sounds.py --report     measure the files on disk and check them (exit 1 on a fault)
  tools/generate_sounds.py --verify     regenerate into a temporary folder and compare byte for byte

Standard library only, so it runs on a bare Debian python3.
"""

import argparse
import filecmp
import json
import math
import os
import random
import struct
import sys
import tempfile
import wave
import zlib

TAU = 2.0 * math.pi
FX_RATE = 44100  # effects keep their sparkle up to 20 kHz
MUSIC_RATE = 22050  # the loop is long; half rate keeps it small and is plenty for plucked strings
LN1000 = math.log(1000.0)  # a "t60" below is the time a sound takes to fall by 60 dB

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_OUT = os.path.join(ROOT, "assets", "sounds")


# ---------------------------------------------------------------------------------------------
# Signal building blocks. A signal is a plain list of floats in -1..1 at a given sample rate.
# ---------------------------------------------------------------------------------------------


def count(seconds, sr):
    return int(round(seconds * sr))


def zeros(n):
    return [0.0] * n


def hz(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def add(dst, src, at=0, gain=1.0):
    """Mixes src into dst from sample `at`, growing dst when src runs past its end."""
    end = at + len(src)
    if end > len(dst):
        dst.extend([0.0] * (end - len(dst)))
    for i, v in enumerate(src):
        dst[at + i] += v * gain
    return dst


def mul(x, y):
    return [a * b for a, b in zip(x, y)]


def scaled(x, g):
    return [v * g for v in x]


def curve(value, n):
    """A per-sample list from a constant or from a list already per sample."""
    if isinstance(value, (int, float)):
        return [float(value)] * n
    return value


def glide(a, b, n, exponential=True):
    """Moves from a to b over n samples; exponential suits pitches and cutoffs."""
    if n <= 1:
        return [float(b)] * max(n, 0)
    if exponential:
        k = math.log(b / a) / (n - 1)
        return [a * math.exp(k * i) for i in range(n)]
    step = (b - a) / (n - 1)
    return [a + step * i for i in range(n)]


def sweep(a, b, seconds, n, sr):
    """Exponential glide from a to b over `seconds`, then held at b for the rest of n samples."""
    m = min(n, count(seconds, sr))
    return glide(a, b, m) + [float(b)] * (n - m)


def points(pts, n, sr, exponential=False):
    """Piecewise curve through (seconds, value) points, held flat after the last one."""
    out = []
    for (t0, v0), (t1, v1) in zip(pts, pts[1:]):
        seg = count(t1, sr) - count(t0, sr)
        if seg <= 0:
            continue
        if exponential and v0 > 0 and v1 > 0:
            k = math.log(v1 / v0) / seg
            out.extend(v0 * math.exp(k * i) for i in range(seg))
        else:
            out.extend(v0 + (v1 - v0) * i / seg for i in range(seg))
    last = pts[-1][1]
    if len(out) < n:
        out.extend([float(last)] * (n - len(out)))
    return out[:n]


def perc(n, sr, attack, t60, start=0.0):
    """Linear attack, then an exponential fall of 60 dB in t60 seconds."""
    a = max(1, count(attack, sr))
    s = count(start, sr)
    r = math.exp(-LN1000 / (t60 * sr))
    out = [0.0] * n
    e = 1.0
    for i in range(s, n):
        j = i - s
        if j < a:
            out[i] = j / a
        else:
            out[i] = e
            e *= r
    return out


def fade(x, sr, fade_in=0.0, fade_out=0.0):
    """Raised-cosine fades so a sound starts and ends on silence."""
    n = len(x)
    a = min(n, count(fade_in, sr))
    for i in range(a):
        x[i] *= 0.5 - 0.5 * math.cos(math.pi * i / a)
    b = min(n, count(fade_out, sr))
    for i in range(b):
        x[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / b)
    if n:
        if a:
            x[0] = 0.0
        if b:
            x[-1] = 0.0
    return x


# --- oscillators -----------------------------------------------------------------------------


def phases(freq, n, sr, phase=0.0):
    """Phase in cycles (0..1) for a constant or per-sample frequency."""
    f = curve(freq, n)
    out = [0.0] * n
    p = phase
    inv = 1.0 / sr
    for i in range(n):
        out[i] = p
        p += f[i] * inv
        if p >= 1.0:
            p -= math.floor(p)
    return out


def sine(freq, n, sr, phase=0.0):
    if isinstance(freq, (int, float)):
        w = TAU * freq / sr
        p0 = TAU * phase
        return [math.sin(p0 + w * i) for i in range(n)]
    sin = math.sin
    return [sin(TAU * p) for p in phases(freq, n, sr, phase)]


def _blep(t, dt):
    # Smooths a unit step spread over one sample; removes most aliasing from saw and pulse.
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def saw(freq, n, sr, phase=0.0):
    f = curve(freq, n)
    ph = phases(f, n, sr, phase)
    return [2.0 * p - 1.0 - _blep(p, f[i] / sr) for i, p in enumerate(ph)]


def pulse(freq, n, sr, duty=0.5, phase=0.0):
    f = curve(freq, n)
    ph = phases(f, n, sr, phase)
    out = [0.0] * n
    for i, p in enumerate(ph):
        dt = f[i] / sr
        v = 1.0 if p < duty else -1.0
        q = p - duty
        if q < 0.0:
            q += 1.0
        out[i] = v + _blep(p, dt) - _blep(q, dt)
    return out


def triangle(freq, n, sr, phase=0.0):
    return [1.0 - 4.0 * abs(p - 0.5) for p in phases(freq, n, sr, phase + 0.25)]


# --- noise -----------------------------------------------------------------------------------


def white(n, rng):
    r = rng.random
    return [r() * 2.0 - 1.0 for _ in range(n)]


def pink(n, rng):
    # Three leaky integrators approximating a 1/f spectrum (a softer hiss than white noise).
    r = rng.random
    b0 = b1 = b2 = 0.0
    out = [0.0] * n
    for i in range(n):
        w = r() * 2.0 - 1.0
        b0 = 0.99765 * b0 + w * 0.0990460
        b1 = 0.96300 * b1 + w * 0.2965164
        b2 = 0.57000 * b2 + w * 1.0526913
        out[i] = (b0 + b1 + b2 + w * 0.1848) * 0.25
    return out


def brown(n, rng):
    r = rng.random
    y = 0.0
    out = [0.0] * n
    for i in range(n):
        y = (y + 0.02 * (r() * 2.0 - 1.0)) / 1.02
        out[i] = y * 3.5
    return out


def wander(n, sr, rng, rate, depth):
    """Slow random curve around 0 (±depth): jitter for pitch and roughness for growls."""
    step = max(1, count(1.0 / rate, sr))
    knots = [rng.uniform(-depth, depth) for _ in range(n // step + 3)]
    out = [0.0] * n
    for i in range(n):
        k, frac = divmod(i, step)
        t = frac / step
        t = t * t * (3.0 - 2.0 * t)
        out[i] = knots[k] + (knots[k + 1] - knots[k]) * t
    return out


# --- filters ---------------------------------------------------------------------------------


def lowpass1(x, fc, sr):
    a = 1.0 - math.exp(-TAU * fc / sr)
    y = 0.0
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        y += a * (v - y)
        out[i] = y
    return out


def highpass1(x, fc, sr):
    lp = lowpass1(x, fc, sr)
    return [a - b for a, b in zip(x, lp)]


def svf(x, fc, q, sr, mode="low"):
    """Two-pole state-variable filter (trapezoidal); fc and q may change every sample."""
    n = len(x)
    const_f = isinstance(fc, (int, float))
    const_q = isinstance(q, (int, float))
    limit = 0.45 * sr
    tan = math.tan
    pi_sr = math.pi / sr

    def coeffs(f, qq):
        g = tan(min(max(f, 10.0), limit) * pi_sr)
        k = 1.0 / qq
        a1 = 1.0 / (1.0 + g * (g + k))
        return k, a1, g * a1, g * g * a1

    if const_f and const_q:
        k, a1, a2, a3 = coeffs(fc, q)
    ic1 = ic2 = 0.0
    out = [0.0] * n
    want = {"low": 0, "band": 1, "high": 2, "notch": 3}[mode]
    for i in range(n):
        if not (const_f and const_q):
            k, a1, a2, a3 = coeffs(fc if const_f else fc[i], q if const_q else q[i])
        v0 = x[i]
        v3 = v0 - ic2
        v1 = a1 * ic1 + a2 * v3
        v2 = ic2 + a2 * ic1 + a3 * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        if want == 0:
            out[i] = v2
        elif want == 1:
            out[i] = v1
        elif want == 2:
            out[i] = v0 - k * v1 - v2
        else:
            out[i] = v0 - k * v1
    return out


def formants(x, sr, bands):
    """Parallel band-passes (freq, q, gain): a crude vocal tract for grunts and roars."""
    out = zeros(len(x))
    for f, q, g in bands:
        add(out, svf(x, f, q, sr, "band"), 0, g)
    return out


def soft_clip(x, drive):
    norm = 1.0 / math.tanh(drive)
    th = math.tanh
    return [th(drive * v) * norm for v in x]


# --- voices ----------------------------------------------------------------------------------


def modes(partials, n, sr, attack=0.001):
    """Sum of exponentially decaying sines (freq, amplitude, t60): bells, metal, wood."""
    out = [0.0] * n
    sin = math.sin
    for f, amp, t60 in partials:
        if f >= 0.45 * sr or amp == 0.0:
            continue
        w = TAU * f / sr
        r = math.exp(-LN1000 / (t60 * sr))
        e = amp
        for i in range(n):
            out[i] += e * sin(w * i)
            e *= r
            if e < 1e-5:
                break
    a = max(1, count(attack, sr))
    for i in range(min(a, n)):
        out[i] *= i / a
    return out


def bell(freq, n, sr, t60=1.0, attack=0.002, bright=1.0):
    """Near-harmonic chime: the fundamental rings longest."""
    ratios = [(1.0, 1.0, 1.0), (2.0, 0.45, 0.6), (3.0, 0.2, 0.4), (4.16, 0.12, 0.3), (5.43, 0.06, 0.2)]
    return modes([(freq * r, a * (bright if r > 1 else 1.0), t60 * t) for r, a, t in ratios], n, sr, attack)


def glass(freq, n, sr, t60=0.6, attack=0.002):
    """Inharmonic glassy ring (free-bar ratios) for ice and sparkles."""
    ratios = [(1.0, 1.0, 1.0), (2.76, 0.5, 0.7), (5.40, 0.25, 0.45), (8.93, 0.12, 0.3)]
    return modes([(freq * r, a, t60 * t) for r, a, t in ratios], n, sr, attack)


def pluck(freq, n, sr, rng, t60=1.5, bright=0.6, pos=0.18, hold=None, release=0.08, attack=0.002):
    """Karplus-Strong string. A noise burst circulates in a delay line one period long;
    averaging neighbours damps the highs like a real string, and a one-pole all-pass tunes the
    fractional part of the period so notes stay in tune. After `hold` samples the string is
    damped by the finger and dies within `release` seconds. The short attack stands for the
    plectrum leaving the string; without it every note starts with a click."""
    period = sr / freq
    size = max(2, int(period - 0.6))
    d = period - 0.5 - size
    c = (1.0 - d) / (1.0 + d)
    a = 0.12 + 0.88 * bright
    y = 0.0
    exc = []
    for _ in range(size):
        y += a * ((rng.random() * 2.0 - 1.0) - y)
        exc.append(y)
    m = max(1, int(round(pos * size)))
    buf = [exc[i] - (exc[i - m] if i >= m else 0.0) for i in range(size)]
    mean = sum(buf) / size
    buf = [v - mean for v in buf]
    gain = 10.0 ** (-3.0 / (t60 * freq))
    damped = 10.0 ** (-3.0 / (release * freq))
    hold = n if hold is None else min(hold, n)
    out = [0.0] * n
    idx = 0
    prev = ax = ay = 0.0
    for i in range(n):
        if i == hold:
            gain = damped
        s = buf[idx]
        out[i] = s
        avg = 0.5 * (s + prev)
        prev = s
        ay = c * avg + ax - c * ay
        ax = avg
        buf[idx] = gain * ay
        idx += 1
        if idx == size:
            idx = 0
    a = min(n, max(1, count(attack, sr)))
    for i in range(a):
        out[i] *= i / a
    return out


def brass(freq, n, sr, attack=0.03, release=0.08, bright=6.0, vibrato=0.0, detune=1.003):
    """Horn: two band-limited saws through a low-pass that opens with the breath, a small pitch
    scoop on the attack and a vibrato that starts late, as players do."""
    env_pts = [(0.0, 0.0), (attack, 1.15), (attack + 0.08, 0.85)]
    env = points(env_pts, n, sr)
    r = min(n, count(release, sr))
    for i in range(r):
        env[n - 1 - i] *= i / r
    scoop = points([(0.0, 0.97), (attack + 0.02, 1.0)], n, sr)
    vib = [0.0] * n
    if vibrato:
        start = count(0.18, sr)
        for i in range(start, n):
            depth = vibrato * min(1.0, (i - start) / (0.2 * sr))
            vib[i] = depth * math.sin(TAU * 5.5 * (i - start) / sr)
    f = [freq * scoop[i] * (1.0 + vib[i]) for i in range(n)]
    tone = saw(f, n, sr)
    add(tone, saw([v * detune for v in f], n, sr, 0.3))
    cutoff = [freq * (1.2 + bright * e) for e in env]
    out = svf(tone, cutoff, 0.9, sr, "low")
    return [o * e * 0.5 for o, e in zip(out, env)]


def recorder(freq, n, sr, rng, attack=0.04, release=0.07):
    """Wooden flute: nearly pure tone with a little second harmonic, breath and late vibrato."""
    env = points([(0.0, 0.0), (attack, 1.0), (attack + 0.1, 0.82)], n, sr)
    r = min(n, count(release, sr))
    for i in range(r):
        env[n - 1 - i] *= i / r
    start = count(0.25, sr)
    f = [freq] * n
    for i in range(start, n):
        depth = 0.004 * min(1.0, (i - start) / (0.3 * sr))
        f[i] = freq * (1.0 + depth * math.sin(TAU * 4.8 * (i - start) / sr))
    ph = phases(f, n, sr)
    sin = math.sin
    tone = [sin(TAU * p) + 0.18 * sin(2 * TAU * p) + 0.06 * sin(3 * TAU * p) for p in ph]
    breath = svf(white(n, rng), freq * 2.0, 1.5, sr, "band")
    return [(t + 0.12 * b) * e for t, b, e in zip(tone, breath, env)]


def drum(n, sr, rng, f0=95.0, f1=55.0, drop=0.06, t60=0.5, slap=0.4, slap_fc=800.0):
    """Skin drum: a sine whose pitch falls as the head relaxes, an upper mode and a noise slap."""
    f = points([(0.0, f0), (drop, f1)], n, sr, exponential=True)
    body = mul(sine(f, n, sr), perc(n, sr, 0.001, t60))
    over = mul(sine([v * 1.52 for v in f], n, sr), perc(n, sr, 0.001, t60 * 0.4))
    hit = mul(svf(white(n, rng), slap_fc, 0.8, sr, "low"), perc(n, sr, 0.0005, 0.05))
    out = add(body, over, 0, 0.35)
    return add(out, hit, 0, slap)


def impulses(n, sr, rng, rate, t_end=None, decay=None):
    """Sparse random clicks (crackle, debris). `rate` per second, thinning out with `decay`."""
    out = [0.0] * n
    end = n if t_end is None else min(n, count(t_end, sr))
    p = rate / sr
    for i in range(end):
        q = p if decay is None else p * math.exp(-i / (decay * sr))
        if rng.random() < q:
            out[i] = rng.uniform(0.3, 1.0) * (1 if rng.random() < 0.5 else -1)
    return out


def grains(n, sr, rng, rate, t_end, decay, lo, hi):
    """Scattered short noise bursts (falling stones, debris), thinning out with `decay`."""
    out = [0.0] * n
    t = 0.0
    while True:
        t += rng.expovariate(rate)
        if t >= t_end:
            return out
        fade_by = math.exp(-t / decay)
        if rng.random() > fade_by:
            continue
        gn = count(rng.uniform(0.004, 0.018), sr)
        g = svf(white(gn, rng), rng.uniform(lo, hi), 2.0, sr, "band")
        g = mul(g, perc(gn, sr, 0.0005, gn / sr))
        add(out, g[:max(0, n - count(t, sr))], count(t, sr), rng.uniform(0.3, 1.0) * math.sqrt(fade_by))


def echo(x, sr, delay, feedback, repeats=4):
    d = count(delay, sr)
    out = list(x) + [0.0] * (d * repeats)
    g = 1.0
    for k in range(1, repeats + 1):
        g *= feedback
        add(out, x, d * k, g)
    return out


# Freeverb's delay lengths (samples at 44.1 kHz), mutually prime so the echoes do not pile up.
COMBS = [1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617]
ALLPASSES = [556, 441, 341, 225]


def reverb(x, sr, room=0.82, damp=0.3, tail=1.5):
    """Schroeder-Moorer reverb: damped feedback combs in parallel, then all-pass diffusers.
    Returns the wet signal only, `tail` seconds longer than the input."""
    n = len(x) + count(tail, sr)
    src = list(x) + [0.0] * (n - len(x))
    out = [0.0] * n
    scale = sr / 44100.0
    keep = 1.0 - damp
    for length in COMBS:
        size = max(1, int(length * scale))
        buf = [0.0] * size
        idx = 0
        store = 0.0
        for i in range(n):
            o = buf[idx]
            store = o * keep + store * damp
            buf[idx] = src[i] + store * room
            out[i] += o
            idx += 1
            if idx == size:
                idx = 0
    for length in ALLPASSES:
        size = max(1, int(length * scale))
        buf = [0.0] * size
        idx = 0
        for i in range(n):
            b = buf[idx]
            v = out[i]
            buf[idx] = v + b * 0.5
            out[i] = b - v
            idx += 1
            if idx == size:
                idx = 0
    g = 1.0 / len(COMBS)
    return [v * g for v in out]


def with_reverb(x, sr, wet, **kw):
    w = reverb(x, sr, **kw)
    return add(list(x), w, 0, wet)


def compress(x, sr, threshold_db, ratio, attack, release):
    """Feed-forward compressor on a peak follower: above the threshold, level rises 1/ratio."""
    up = 1.0 - math.exp(-1.0 / (attack * sr))
    down = 1.0 - math.exp(-1.0 / (release * sr))
    thr = 10.0 ** (threshold_db / 20.0)
    slope = 1.0 - 1.0 / ratio
    env = 0.0
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        a = abs(v)
        env += (up if a > env else down) * (a - env)
        out[i] = v * ((thr / env) ** slope if env > thr else 1.0)
    return out


def limit(x, sr, ceiling, window=0.005):
    """Look-ahead limiter that never lets a sample past `ceiling`: the gain each sample needs,
    its minimum over ±window, then a box average over the same span (every average then
    includes the sample's own need, so it stays under it) so the gain moves without clicks."""
    n = len(x)
    w = max(1, count(window, sr))
    need = [min(1.0, ceiling / abs(v)) if v else 1.0 for v in x]
    # Sliding minimum over [i - w, i + w] with a monotonic queue.
    low = [1.0] * n
    q = []
    head = 0
    for j in range(n + w):
        if j < n:
            while len(q) > head and need[q[-1]] >= need[j]:
                q.pop()
            q.append(j)
        i = j - w
        if i >= 0:
            while q[head] < i - w:
                head += 1
            low[i] = need[q[head]]
        if head > 4096:
            q = q[head:]
            head = 0
    gain = [0.0] * n
    acc = 0.0
    span = 2 * w + 1
    padded = [low[0]] * w + low + [low[-1]] * w
    for j in range(span):
        acc += padded[j]
    for i in range(n):
        gain[i] = acc / span
        if i + span < len(padded):
            acc += padded[i + span] - padded[i]
    return [v * g for v, g in zip(x, gain)]


def peak(x):
    return max((abs(v) for v in x), default=0.0)


def normalise(x, peak_db):
    p = peak(x)
    if p == 0.0:
        return x
    g = 10.0 ** (peak_db / 20.0) / p
    return [v * g for v in x]


def loudest(x, sr, window=0.05):
    """RMS of the loudest 50 ms: closer to how loud a short sound feels than its peak."""
    win = max(1, count(window, sr))
    best = 0.0
    for s in range(0, max(1, len(x) - win + 1), max(1, win // 2)):
        seg = x[s:s + win]
        best = max(best, sum(v * v for v in seg) / len(seg))
    return math.sqrt(best)


# Dense effects (a clang, an explosion) reach their peak with far more energy than sparse ones;
# capping the loudest 50 ms keeps them from standing out when everything peaks at the same level.
LOUD_CAP_DB = -9.0


def finish(x, sr, peak_db, fade_in=0.001, fade_out=0.03):
    """Common last steps of an effect: remove DC, fade both ends, set the level."""
    y = highpass1(x, 20.0, sr)
    fade(y, sr, fade_in, fade_out)
    y = normalise(y, peak_db)
    over = db(loudest(y, sr)) - LOUD_CAP_DB
    if over > 0:
        y = scaled(y, 10.0 ** (-over / 20.0))
    return y


def at(seconds, sr):
    return count(seconds, sr)


# ---------------------------------------------------------------------------------------------
# The sounds. Each builder returns float samples; the registry below gives file, level and role.
# ---------------------------------------------------------------------------------------------

SOUNDS = []


class Sound:
    def __init__(self, file, build, role, peak_db, rate, about, sfx=None, name=None):
        self.file = file
        self.build = build
        self.role = role  # "fx", "ui" or "music": sets the level range the checks expect
        self.peak_db = peak_db
        self.rate = rate
        self.about = about
        self.sfx = sfx
        self.name = name


def sound(file, about, sfx=None, name=None, role="fx", peak_db=-3.0, rate=FX_RATE):
    def register(fn):
        SOUNDS.append(Sound(file, fn, role, peak_db, rate, about, sfx, name))
        return fn

    return register


# --- interface blips -------------------------------------------------------------------------


def blip(freqs, step, length, sr, shape_t60=0.08):
    out = zeros(count(length, sr))
    for k, f in enumerate(freqs):
        n = count(length - k * step, sr)
        tone = add(sine(f, n, sr), sine(2 * f, n, sr), 0, 0.15)
        add(out, mul(tone, perc(n, sr, 0.003, shape_t60)), at(k * step, sr))
    return out


@sound("ui_select.wav", "soft rising blip", sfx=0, role="ui", peak_db=-9.0)
def ui_select(rng, sr):
    n = count(0.1, sr)
    f = points([(0.0, 1100.0), (0.025, 1480.0)], n, sr, exponential=True)
    tone = add(sine(f, n, sr), sine([2 * v for v in f], n, sr), 0, 0.12)
    return mul(tone, perc(n, sr, 0.003, 0.09))


@sound("ui_confirm.wav", "two quick notes upwards", sfx=3, role="ui", peak_db=-9.0)
def ui_confirm(rng, sr):
    return blip([880.0, 1318.5], 0.07, 0.24, sr, 0.12)


@sound("ui_open.wav", "upward bloop", sfx=5, role="ui", peak_db=-10.0)
def ui_open(rng, sr):
    n = count(0.16, sr)
    f = glide(480.0, 1050.0, n)
    tone = add(sine(f, n, sr), triangle([2 * v for v in f], n, sr), 0, 0.1)
    return mul(tone, points([(0.0, 0.0), (0.012, 1.0), (0.16, 0.0)], n, sr))


@sound("ui_close.wav", "downward bloop", sfx=6, role="ui", peak_db=-10.0)
def ui_close(rng, sr):
    n = count(0.16, sr)
    f = glide(1050.0, 480.0, n)
    tone = add(sine(f, n, sr), triangle([2 * v for v in f], n, sr), 0, 0.1)
    return mul(tone, points([(0.0, 0.0), (0.012, 1.0), (0.16, 0.0)], n, sr))


@sound("ui_tock.wav", "wooden tock", sfx=9, role="ui", peak_db=-9.0)
def ui_tock(rng, sr):
    n = count(0.12, sr)
    wood = modes([(1040.0, 1.0, 0.06), (2620.0, 0.35, 0.035), (3930.0, 0.15, 0.02)], n, sr)
    tick = mul(svf(white(n, rng), 4000.0, 1.0, sr, "band"), perc(n, sr, 0.0003, 0.006))
    return add(wood, tick, 0, 0.4)


@sound("click.wav", "button click: short soft tick", name="click", role="ui", peak_db=-12.0)
def click(rng, sr):
    n = count(0.05, sr)
    tick = mul(svf(white(n, rng), 3200.0, 1.4, sr, "band"), perc(n, sr, 0.0003, 0.012))
    body = mul(sine(1750.0, n, sr), perc(n, sr, 0.0005, 0.025))
    return add(tick, body, 0, 0.5)


# --- numbered effects ------------------------------------------------------------------------


@sound("stun_cast.wav", "stun spell: electric zap and buzz", sfx=1)
def stun_cast(rng, sr):
    n = count(0.85, sr)
    jitter = wander(n, sr, rng, 40.0, 0.08)
    f = [118.0 * (1.0 + j) for j in jitter]
    buzz = add(pulse(f, n, sr, 0.3), saw([v * 2.01 for v in f], n, sr), 0, 0.5)
    buzz = svf(buzz, glide(3200.0, 900.0, n), 2.2, sr, "band")
    # Current flickers: random gates 6-20 ms long between half and full level.
    gate = [0.0] * n
    i = 0
    while i < n:
        span = rng.randint(count(0.006, sr), count(0.02, sr))
        level = rng.uniform(0.45, 1.0)
        for j in range(i, min(n, i + span)):
            gate[j] = level
        i += span
    gate = lowpass1(gate, 300.0, sr)
    shape = points([(0.0, 0.0), (0.008, 1.0), (0.45, 0.7), (0.85, 0.0)], n, sr)
    buzz = [b * g * s for b, g, s in zip(buzz, gate, shape)]
    zn = count(0.16, sr)
    zap = mul(sine(glide(3600.0, 220.0, zn), zn, sr), perc(zn, sr, 0.001, 0.16))
    zap = mul(zap, [0.6 + 0.4 * v for v in sine(1250.0, zn, sr)])
    crackle = svf(impulses(n, sr, rng, 180.0, decay=0.4), 3500.0, 1.5, sr, "band")
    out = add(scaled(buzz, 1.2), zap, 0, 0.7)
    add(out, crackle, 0, 1.6)
    return soft_clip(out, 1.6)


@sound("mine_place.wav", "mine placed: metallic clunk, then an arming click", sfx=2)
def mine_place(rng, sr):
    n = count(0.5, sr)
    clunk = modes([(182.0, 0.6, 0.14), (413.0, 0.6, 0.18), (737.0, 0.55, 0.15),
                   (1131.0, 0.45, 0.11), (1694.0, 0.3, 0.08), (2460.0, 0.15, 0.05)], n, sr)
    thud = mul(sine(glide(95.0, 58.0, n), n, sr), perc(n, sr, 0.001, 0.12))
    knock = mul(svf(white(n, rng), 1800.0, 0.7, sr, "low"), perc(n, sr, 0.0005, 0.03))
    out = add(clunk, thud, 0, 0.5)
    add(out, knock, 0, 0.8)
    for t, g in ((0.26, 0.9), (0.30, 0.65)):
        cn = count(0.04, sr)
        c = modes([(3150.0, 1.0, 0.025), (5060.0, 0.5, 0.015)], cn, sr)
        add(c, mul(svf(white(cn, rng), 6000.0, 0.8, sr, "high"), perc(cn, sr, 0.0002, 0.004)), 0, 0.6)
        add(out, c, at(t, sr), g)
    return out


@sound("ice_cast.wav", "ice spell: crystalline shimmer", sfx=4)
def ice_cast(rng, sr):
    n = count(1.3, sr)
    out = zeros(n)
    scale = [hz(m) for m in (86, 88, 90, 93, 95, 98, 100, 102, 105)]  # D lydian-ish, high
    for k in range(18):
        t = 0.04 * k + rng.uniform(0.0, 0.03)
        f = scale[min(len(scale) - 1, int(k / 2) + rng.randint(-1, 1))] * rng.uniform(0.997, 1.003)
        ln = n - at(t, sr)
        add(out, glass(f, ln, sr, rng.uniform(0.25, 0.6), 0.003), at(t, sr), rng.uniform(0.25, 0.5))
    air = svf(white(n, rng), glide(1800.0, 7500.0, n), 2.5, sr, "band")
    air = mul(air, points([(0.0, 0.0), (0.3, 1.0), (1.3, 0.0)], n, sr))
    add(out, air, 0, 0.35)
    return with_reverb(out, sr, 0.4, room=0.8, tail=0.0)[:n]


@sound("level_start.wav", "a level starts: short bright horn fanfare", sfx=7)
def level_start(rng, sr):
    n = count(1.7, sr)
    out = zeros(n)
    notes = [(0.0, 69, 0.12), (0.13, 74, 0.12), (0.26, 78, 0.12), (0.39, 81, 0.95)]
    for t, m, d in notes:
        add(out, brass(hz(m), count(d, sr), sr, attack=0.025, vibrato=0.004 if d > 0.5 else 0.0),
            at(t, sr), 1.0)
    for m in (74, 78):  # the held note becomes a D major chord
        add(out, brass(hz(m), count(0.95, sr), sr, attack=0.03, bright=4.0), at(0.39, sr), 0.45)
    add(out, drum(count(0.8, sr), sr, rng, 110.0, 82.0, 0.05, 0.6, 0.25), at(0.39, sr), 0.7)
    return with_reverb(out, sr, 0.22, room=0.78, tail=0.0)[:n]


@sound("rampage_start.wav", "rampage starts: war drums and a rising roar", sfx=8)
def rampage_start(rng, sr):
    n = count(1.5, sr)
    out = zeros(n)
    for t, v in ((0.0, 0.7), (0.25, 0.55), (0.5, 0.8), (0.62, 0.6), (0.75, 1.0)):
        add(out, drum(count(0.7, sr), sr, rng, 100.0, 52.0, 0.07, 0.55, 0.5, 900.0), at(t, sr), v)
    whoosh = svf(pink(n, rng), points([(0.0, 250.0), (0.2, 250.0), (1.25, 2600.0)], n, sr, True),
                 1.6, sr, "band")
    whoosh = mul(whoosh, points([(0.0, 0.0), (0.2, 0.05), (1.2, 1.0), (1.5, 0.0)], n, sr))
    add(out, whoosh, 0, 1.6)
    f = [v * (1.0 + j) for v, j in zip(points([(0.0, 70.0), (0.3, 70.0), (1.2, 118.0)], n, sr, True),
                                          wander(n, sr, rng, 25.0, 0.05))]
    growl = formants(saw(f, n, sr), sr, [(650.0, 4.0, 1.0), (1080.0, 5.0, 0.7), (2450.0, 6.0, 0.3)])
    growl = mul(growl, points([(0.0, 0.0), (0.3, 0.0), (1.15, 1.0), (1.5, 0.0)], n, sr))
    add(out, growl, 0, 0.9)
    return soft_clip(out, 1.4)


@sound("heal_cast.wav", "heal spell: soft rising chime", sfx=10)
def heal_cast(rng, sr):
    n = count(1.4, sr)
    out = zeros(n)
    for k, m in enumerate((74, 78, 81, 86)):
        t = 0.12 * k
        add(out, bell(hz(m), n - at(t, sr), sr, 0.9, 0.008, 0.6), at(t, sr), 0.6 + 0.1 * k)
    pad_env = points([(0.0, 0.0), (0.5, 1.0), (1.4, 0.0)], n, sr)
    pad = add(sine(hz(74), n, sr), sine(hz(81), n, sr), 0, 0.7)
    add(out, mul(pad, pad_env), 0, 0.15)
    air = mul(svf(white(n, rng), glide(1500.0, 4200.0, n), 3.0, sr, "band"), pad_env)
    add(out, air, 0, 0.12)
    return with_reverb(out, sr, 0.35, room=0.82, tail=0.0)[:n]


@sound("meteor_cast.wav", "meteor spell: deep falling whoosh over a rumble", sfx=11)
def meteor_cast(rng, sr):
    n = count(1.5, sr)
    whoosh = svf(white(n, rng), glide(3200.0, 220.0, n), 2.2, sr, "low")
    whoosh = mul(whoosh, points([(0.0, 0.0), (0.7, 1.0), (1.1, 0.8), (1.5, 0.0)], n, sr))
    rumble = svf(brown(n, rng), 140.0, 0.7, sr, "low")
    wobble = [0.7 + 0.3 * w for w in wander(n, sr, rng, 9.0, 1.0)]
    rumble = mul(mul(rumble, wobble), points([(0.0, 0.0), (0.4, 0.3), (1.2, 1.0), (1.5, 0.0)], n, sr))
    sub = sine(glide(62.0, 38.0, n), n, sr)
    sub = mul(sub, points([(0.0, 0.0), (0.6, 0.2), (1.2, 0.8), (1.5, 0.0)], n, sr))
    crackle = svf(impulses(n, sr, rng, 60.0, 1.1), 2500.0, 1.2, sr, "band")
    out = add(scaled(whoosh, 0.9), rumble, 0, 1.6)
    add(out, sub, 0, 0.5)
    add(out, crackle, 0, 0.5)
    return soft_clip(out, 1.2)


@sound("bomber_cast.wav", "bomber spell: propeller drone passing, falling bomb whistle", sfx=12)
def bomber_cast(rng, sr):
    n = count(1.6, sr)
    doppler = points([(0.0, 1.07), (0.5, 1.04), (0.8, 1.0), (1.1, 0.95), (1.6, 0.93)], n, sr)
    f = [84.0 * d for d in doppler]
    engine = add(saw(f, n, sr), pulse([v * 0.5 for v in f], n, sr, 0.3), 0, 0.6)
    engine = svf(engine, 1100.0, 0.8, sr, "low")
    blades = [0.65 + 0.35 * v for v in sine([27.0 * d for d in doppler], n, sr)]
    wind = svf(pink(n, rng), 600.0, 1.0, sr, "band")
    drone = add(mul(engine, blades), wind, 0, 0.8)
    drone = mul(drone, points([(0.0, 0.0), (0.65, 1.0), (1.3, 0.3), (1.6, 0.0)], n, sr))
    wn = count(0.95, sr)
    wf = [v * (1.0 + 0.006 * math.sin(TAU * 6.0 * i / sr)) for i, v in enumerate(glide(2300.0, 650.0, wn))]
    whistle = add(sine(wf, wn, sr), svf(white(wn, rng), 1500.0, 6.0, sr, "band"), 0, 0.15)
    whistle = mul(whistle, points([(0.0, 0.0), (0.1, 0.6), (0.85, 1.0), (0.95, 0.0)], wn, sr))
    out = add(soft_clip(drone, 1.8), whistle, at(0.6, sr), 0.5)
    return out[:n]


@sound("kill_mark.wav", "kill progress mark: short positive two-note sting", sfx=13)
def kill_mark(rng, sr):
    n = count(0.65, sr)
    out = zeros(n)
    for t, m, t60 in ((0.0, 81, 0.3), (0.11, 86, 0.55)):
        ln = n - at(t, sr)
        tone = svf(pulse(hz(m), ln, sr, 0.25), hz(m) * 5.0, 0.8, sr, "low")
        tone = add(mul(tone, perc(ln, sr, 0.003, t60)), bell(hz(m), ln, sr, t60 * 1.2), 0, 0.5)
        add(out, tone, at(t, sr))
    return with_reverb(out, sr, 0.2, room=0.7, tail=0.0)[:n]


# --- game sounds -----------------------------------------------------------------------------


@sound("coin.wav", "gold coin: bright two-step ding", name="coin")
def coin(rng, sr):
    n = count(0.6, sr)
    out = zeros(n)
    for t, f, g in ((0.0, 1975.5, 0.7), (0.07, 2637.0, 1.0)):
        ln = n - at(t, sr)
        ding = modes([(f, 1.0, 0.45), (2.01 * f, 0.45, 0.25), (3.0 * f, 0.2, 0.15), (4.95 * f, 0.1, 0.08)],
                     ln, sr, 0.0008)
        add(out, ding, at(t, sr), g)
    return out


@sound("gem.wav", "gem pickup: glassy four-note sparkle", sfx=20)
def gem(rng, sr):
    n = count(0.8, sr)
    out = zeros(n)
    for k, m in enumerate((88, 92, 95, 100)):
        t = 0.055 * k
        add(out, glass(hz(m), n - at(t, sr), sr, 0.5), at(t, sr), 0.7 + 0.1 * k)
    return with_reverb(out, sr, 0.25, room=0.75, tail=0.0)[:n]


@sound("sword_hit.wav", "sword hit: metallic clang with a noisy edge", name="swordHit")
def sword_hit(rng, sr):
    n = count(0.55, sr)
    base = 820.0
    partials = []
    for r, a, t60 in ((1.0, 1.0, 0.45), (1.52, 0.7, 0.38), (2.27, 0.55, 0.3), (3.1, 0.4, 0.22),
                      (3.97, 0.3, 0.16), (5.2, 0.2, 0.12), (6.8, 0.12, 0.08)):
        f = base * r * rng.uniform(0.99, 1.01)
        partials.append((f, a, t60))
        partials.append((f * 1.004, a * 0.6, t60))  # a close twin makes the ring shimmer
    out = modes(partials, n, sr, 0.0005)
    edge = mul(svf(white(n, rng), 2600.0, 0.7, sr, "high"), perc(n, sr, 0.0003, 0.05))
    scrape = mul(svf(white(n, rng), 5200.0, 2.0, sr, "band"), perc(n, sr, 0.002, 0.14))
    thump = mul(sine(160.0, n, sr), perc(n, sr, 0.0005, 0.06))
    add(out, edge, 0, 1.4)
    add(out, scrape, 0, 0.6)
    add(out, thump, 0, 0.5)
    return soft_clip(out, 1.3)


@sound("spear_throw.wav", "spear throw: whoosh", name="spearThrow")
def spear_throw(rng, sr):
    n = count(0.45, sr)
    centre = points([(0.0, 350.0), (0.15, 1400.0), (0.45, 600.0)], n, sr, exponential=True)
    air = svf(pink(n, rng), centre, 1.3, sr, "band")
    high = svf(white(n, rng), [2.2 * c for c in centre], 2.0, sr, "band")
    env = [math.sin(math.pi * min(1.0, i / n)) ** 2 for i in range(n)]
    env = [e * (0.85 + 0.15 * math.sin(TAU * 17.0 * i / sr)) for i, e in enumerate(env)]  # it spins
    out = add(air, high, 0, 0.25)
    return mul(out, env)


@sound("arrow_shot.wav", "arrow shot: bow twang and a swish flying off", name="arrowShot")
def arrow_shot(rng, sr):
    n = count(0.5, sr)
    twang = pluck(150.0, n, sr, rng, t60=0.28, bright=0.9, pos=0.5)
    twang = add(twang, mul(sine(glide(165.0, 140.0, n), n, sr), perc(n, sr, 0.001, 0.15)), 0, 0.5)
    snap = mul(svf(white(n, rng), 1500.0, 1.2, sr, "band"), perc(n, sr, 0.0003, 0.02))
    swish = svf(white(n, rng), points([(0.0, 4200.0), (0.45, 1700.0)], n, sr, True), 2.2, sr, "band")
    swish = mul(swish, points([(0.0, 0.0), (0.02, 0.0), (0.08, 1.0), (0.45, 0.0)], n, sr))
    out = add(scaled(twang, 0.8), snap, 0, 0.8)
    add(out, swish, 0, 1.1)
    return out


def creak(n, sr, rng, rate0, rate1, resonances):
    """Stick-slip: a wobbly train of tiny impulses ringing wooden resonances."""
    rate = glide(rate0, rate1, n)
    train = [0.0] * n
    t = 0.0
    for i in range(n):
        t += rate[i] / sr
        if t >= 1.0:
            t -= 1.0 + rng.uniform(-0.25, 0.25)
            train[i] = rng.uniform(0.5, 1.0)
    out = zeros(n)
    for f, q, g in resonances:
        add(out, svf(train, f, q, sr, "band"), 0, g)
    return out


@sound("catapult_fire.wav", "catapult fire: wooden thunk, creak of the frame", name="catapultFire")
def catapult_fire(rng, sr):
    n = count(0.9, sr)
    wood = modes([(112.0, 1.0, 0.2), (247.0, 0.7, 0.13), (421.0, 0.5, 0.09), (688.0, 0.3, 0.06),
                  (1153.0, 0.15, 0.035)], n, sr, 0.0008)
    knock = mul(svf(white(n, rng), 650.0, 0.8, sr, "low"), perc(n, sr, 0.0005, 0.08))
    low = mul(sine(glide(72.0, 48.0, n), n, sr), perc(n, sr, 0.001, 0.16))
    # The arm striking its crossbar: the bright part of the knock that small speakers keep.
    clack = modes([(835.0, 1.0, 0.12), (1370.0, 0.6, 0.08), (2210.0, 0.3, 0.05)], n, sr, 0.0005)
    out = add(scaled(wood, 0.6), knock, 0, 0.8)
    add(out, low, 0, 0.3)
    add(out, clack, 0, 0.6)
    out = soft_clip(out, 2.2)  # a blunt hit: round off the first few milliseconds
    cn = count(0.6, sr)
    cr = creak(cn, sr, rng, 55.0, 32.0, [(640.0, 14.0, 1.0), (1290.0, 11.0, 0.6), (2050.0, 9.0, 0.3)])
    cr = mul(cr, points([(0.0, 0.0), (0.1, 1.0), (0.45, 0.6), (0.6, 0.0)], cn, sr))
    add(out, cr, at(0.14, sr), 1.5)
    swing = svf(pink(count(0.35, sr), rng), 800.0, 1.2, sr, "band")
    swing = mul(swing, points([(0.0, 0.0), (0.12, 1.0), (0.35, 0.0)], len(swing), sr))
    add(out, swing, at(0.04, sr), 0.5)
    return out


@sound("catapult_impact.wav", "catapult stone lands: explosion with a low boom", name="catapultImpact")
def catapult_impact(rng, sr):
    n = count(1.3, sr)
    burst = svf(white(n, rng), sweep(6500.0, 240.0, 0.8, n, sr), 0.9, sr, "low")
    burst = mul(burst, perc(n, sr, 0.002, 1.0))
    boom = sine(sweep(78.0, 32.0, 0.45, n, sr), n, sr)
    boom = mul(add(boom, sine(156.0, n, sr), 0, 0.15), perc(n, sr, 0.002, 0.95))
    debris = grains(n, sr, rng, 70.0, 0.9, 0.3, 900.0, 4000.0)
    crunch = mul(svf(white(n, rng), 900.0, 0.8, sr, "band"), perc(n, sr, 0.002, 0.35))
    out = add(burst, boom, 0, 0.7)
    add(out, crunch, 0, 0.9)
    add(out, debris, 0, 0.9)
    out = soft_clip(out, 1.8)
    out = echo(out, sr, 0.19, 0.28, 2)[:n]  # the blast comes back off the far side of the field
    return with_reverb(out, sr, 0.15, room=0.7, tail=0.0)[:n]


@sound("castle_hit.wav", "castle hit: heavy thud and crumbling stone", sfx=14)
def castle_hit(rng, sr):
    n = count(0.8, sr)
    thud = mul(sine(sweep(66.0, 38.0, 0.3, n, sr), n, sr), perc(n, sr, 0.001, 0.55))
    body = mul(svf(brown(n, rng), 260.0, 0.8, sr, "low"), perc(n, sr, 0.001, 0.3))
    crack = mul(svf(white(n, rng), 1200.0, 1.0, sr, "band"), perc(n, sr, 0.0005, 0.05))
    crumble = grains(n, sr, rng, 90.0, 0.6, 0.25, 700.0, 3200.0)
    # Phone speakers barely play the thud; the ring of the struck stone carries the hit there.
    stone = modes([(310.0, 1.0, 0.14), (523.0, 0.7, 0.1), (861.0, 0.5, 0.07), (1337.0, 0.3, 0.05)], n, sr, 0.001)
    out = add(scaled(thud, 0.4), body, 0, 0.4)
    add(out, stone, 0, 0.8)
    add(out, crack, 0, 1.3)
    add(out, crumble, 0, 1.0)
    return soft_clip(out, 1.6)


@sound("enemy_death.wav", "enemy dies: cartoon grunt falling in pitch, with a squelch", sfx=15)
def enemy_death(rng, sr):
    n = count(0.5, sr)
    f = [v * (1.0 + 0.06 * math.sin(TAU * 9.0 * i / sr)) for i, v in enumerate(glide(330.0, 105.0, n))]
    voice = formants(saw(f, n, sr), sr, [(520.0, 4.0, 1.0), (920.0, 5.0, 0.6), (2400.0, 6.0, 0.2)])
    voice = mul(voice, points([(0.0, 0.0), (0.015, 1.0), (0.3, 0.8), (0.5, 0.0)], n, sr))
    sq_n = count(0.18, sr)
    squelch = svf(white(sq_n, rng), glide(1600.0, 200.0, sq_n), 6.0, sr, "low")
    squelch = mul(squelch, perc(sq_n, sr, 0.002, 0.14))
    out = add(voice, squelch, 0, 0.8)
    return out


def growl(n, sr, rng, contour, rough=0.3):
    f = [v * (1.0 + j) for v, j in zip(points(contour, n, sr, True), wander(n, sr, rng, 18.0, 0.04))]
    src = add(saw(f, n, sr), pulse([v * 0.5 for v in f], n, sr, 0.4), 0, 0.5)
    texture = [1.0 - rough + rough * w for w in wander(n, sr, rng, 35.0, 1.0)]
    src = mul(src, texture)
    throat = formants(src, sr, [(700.0, 4.0, 1.0), (1150.0, 5.0, 0.7), (2600.0, 6.0, 0.25)])
    add(throat, svf(src, 380.0, 0.8, sr, "low"), 0, 0.35)
    breath = svf(pink(n, rng), 1200.0, 1.0, sr, "band")
    add(throat, breath, 0, 0.25)
    return throat


@sound("boss_roar.wav", "boss roar: long low growl", sfx=16)
def boss_roar(rng, sr):
    n = count(1.5, sr)
    g = growl(n, sr, rng, [(0.0, 62.0), (0.5, 88.0), (1.0, 78.0), (1.5, 55.0)], 0.35)
    g = mul(g, points([(0.0, 0.0), (0.15, 1.0), (1.1, 0.85), (1.5, 0.0)], n, sr))
    return with_reverb(soft_clip(g, 2.0), sr, 0.15, room=0.7, tail=0.0)[:n]


@sound("boss_hit.wav", "boss hit: short hurt growl over a thud", sfx=17)
def boss_hit(rng, sr):
    n = count(0.7, sr)
    gn = count(0.5, sr)
    g = growl(gn, sr, rng, [(0.0, 72.0), (0.12, 92.0), (0.5, 52.0)], 0.4)
    g = mul(g, points([(0.0, 0.0), (0.03, 1.0), (0.3, 0.7), (0.5, 0.0)], gn, sr))
    out = add(zeros(n), soft_clip(g, 2.0), 0, 1.0)
    thud = mul(sine(glide(90.0, 45.0, n), n, sr), perc(n, sr, 0.001, 0.3))
    add(out, thud, 0, 0.8)
    return out


@sound("win.wav", "win jingle: quick rising horn call onto a held major chord, drum and sparkle", sfx=18)
def win(rng, sr):
    """Short enough to be over before the reward has counted up: the window talks, the jingle cheers."""
    n = count(1.7, sr)
    out = zeros(n)
    hold = 0.36  # the call lands here on the top note
    for t, m in ((0.0, 74), (0.09, 78), (0.18, 81), (0.27, 85)):
        add(out, brass(hz(m), count(0.1, sr), sr, attack=0.012, release=0.03, bright=5.5), at(t, sr), 0.7)
        add(out, bell(hz(m + 12), count(0.5, sr), sr, 0.35, 0.002, 0.7), at(t, sr), 0.16)
    add(out, brass(hz(86), count(0.95, sr), sr, attack=0.02, release=0.3, bright=5.0, vibrato=0.004),
        at(hold, sr), 0.85)
    for m in (62, 66, 69, 74):  # D major under the top note
        add(out, brass(hz(m), count(0.95, sr), sr, attack=0.04, release=0.3, bright=3.0), at(hold, sr), 0.3)
    add(out, drum(count(0.7, sr), sr, rng, 120.0, 75.0, 0.05, 0.6, 0.3), at(hold, sr), 0.7)
    for k in range(6):
        t = hold + 0.05 + 0.06 * k
        add(out, glass(hz(98 + (k * 5) % 9), n - at(t, sr), sr, 0.35), at(t, sr), 0.1)
    return with_reverb(out, sr, 0.22, room=0.78, tail=0.0)[:n]


@sound("level_failed.wav", "loss jingle: three falling muted-horn steps onto a low wavering minor note",
       sfx=19)
def level_failed(rng, sr):
    n = count(2.0, sr)
    out = zeros(n)
    steps = ((0.0, 67, 0.26), (0.3, 66, 0.26), (0.6, 65, 0.26))
    for t, m, d in steps:
        add(out, brass(hz(m), count(d, sr), sr, attack=0.03, release=0.08, bright=1.8), at(t, sr), 0.9)
    # The last note wavers as it fades: the classic "wah-wah".
    last = count(1.05, sr)
    sag = brass(hz(64), last, sr, attack=0.04, release=0.45, bright=1.6, vibrato=0.012)
    add(out, sag, at(0.9, sr), 1.0)
    for m in (52, 55):  # E minor, low and soft
        add(out, brass(hz(m), count(1.05, sr), sr, attack=0.12, release=0.45, bright=1.2), at(0.9, sr), 0.35)
    add(out, drum(count(0.6, sr), sr, rng, 70.0, 45.0, 0.08, 0.5, 0.1), at(0.9, sr), 0.45)
    return with_reverb(out, sr, 0.28, room=0.8, tail=0.0)[:n]


@sound("tower_build.wav", "tower built: hammering, then a stone set in place", name="towerBuild")
def tower_build(rng, sr):
    n = count(1.3, sr)
    out = zeros(n)
    for t, base in ((0.0, 620.0), (0.27, 585.0), (0.54, 650.0)):
        hn = count(0.25, sr)
        b = base * rng.uniform(0.98, 1.02)
        hit = modes([(b, 1.0, 0.07), (b * 2.3, 0.5, 0.05), (b * 3.9, 0.25, 0.03), (2950.0, 0.25, 0.09)],
                    hn, sr, 0.0005)
        add(hit, mul(svf(white(hn, rng), 3000.0, 0.8, sr, "band"), perc(hn, sr, 0.0003, 0.015)), 0, 0.8)
        add(out, hit, at(t, sr))
    sn = count(0.45, sr)
    stone = modes([(150.0, 1.0, 0.18), (330.0, 0.6, 0.12), (560.0, 0.3, 0.08)], sn, sr, 0.001)
    add(stone, mul(svf(brown(sn, rng), 400.0, 0.7, sr, "low"), perc(sn, sr, 0.002, 0.2)), 0, 0.8)
    add(out, stone, at(0.85, sr), 0.6)
    return soft_clip(out, 2.0)


@sound("chest_open.wav", "chest opens: lid creak, then a sparkle", sfx=21)
def chest_open(rng, sr):
    n = count(1.4, sr)
    out = zeros(n)
    cn = count(0.3, sr)
    lid = creak(cn, sr, rng, 30.0, 70.0, [(720.0, 12.0, 1.0), (1480.0, 10.0, 0.5)])
    add(out, mul(lid, points([(0.0, 0.0), (0.05, 1.0), (0.3, 0.3)], cn, sr)), 0, 0.7)
    add(out, modes([(210.0, 1.0, 0.1), (480.0, 0.5, 0.06)], count(0.2, sr), sr), at(0.3, sr), 0.5)
    pent = [hz(m) for m in (81, 83, 85, 88, 90, 93, 95, 97, 100, 102, 105)]
    for k in range(12):
        t = 0.32 + 0.05 * k + rng.uniform(0.0, 0.015)
        f = pent[min(len(pent) - 1, k)]
        add(out, bell(f, n - at(t, sr), sr, 0.5, 0.002, 0.7), at(t, sr), rng.uniform(0.25, 0.4))
    shimmer = svf(white(n, rng), 6000.0, 1.0, sr, "high")
    add(out, mul(shimmer, points([(0.0, 0.0), (0.32, 0.0), (0.7, 1.0), (1.4, 0.0)], n, sr)), 0, 0.06)
    return with_reverb(out, sr, 0.3, room=0.8, tail=0.0)[:n]


@sound("spell_blast.wav", "spell explodes: magical blast with a falling zap and shimmer", name="spellBlast")
def spell_blast(rng, sr):
    n = count(1.2, sr)
    boom = mul(sine(sweep(92.0, 40.0, 0.5, n, sr), n, sr), perc(n, sr, 0.002, 0.75))
    burst = svf(white(n, rng), glide(3200.0, 380.0, n), 1.5, sr, "band")
    burst = mul(burst, perc(n, sr, 0.002, 0.7))
    zn = count(0.5, sr)
    zap = svf(saw(glide(900.0, 120.0, zn), zn, sr), 2500.0, 0.8, sr, "low")
    zap = mul(mul(zap, sine(330.0, zn, sr)), perc(zn, sr, 0.003, 0.5))
    out = add(scaled(boom, 0.6), burst, 0, 1.4)
    add(out, zap, 0, 0.5)
    for k in range(6):
        t = 0.1 + 0.06 * k
        add(out, glass(hz(93 + 2 * k), n - at(t, sr), sr, 0.45), at(t, sr), 0.08)
    out = soft_clip(out, 1.5)
    return with_reverb(out, sr, 0.3, room=0.8, tail=0.0)[:n]


@sound("ice_freeze.wav", "ice freeze: crackling ice forming, then a glassy ring", sfx=22)
def ice_freeze(rng, sr):
    n = count(1.0, sr)
    out = zeros(n)
    for _ in range(36):
        t = rng.random() ** 1.6 * 0.6
        cn = count(0.03, sr)
        c = svf([1.0] + [0.0] * (cn - 1), rng.uniform(2800.0, 7500.0), 8.0, sr, "band")
        add(out, c, at(t, sr), rng.uniform(0.4, 1.0) * (1 if rng.random() < 0.5 else -1) * 1.3)
    ring = modes([(2410.0, 0.5, 0.6), (3707.0, 0.4, 0.5), (5230.0, 0.3, 0.4), (6950.0, 0.2, 0.3)],
                 n - at(0.35, sr), sr, 0.02)
    add(out, ring, at(0.35, sr), 0.8)
    hiss = svf(white(n, rng), 5000.0, 0.7, sr, "high")
    hiss = mul(hiss, points([(0.0, 0.0), (0.3, 1.0), (1.0, 0.0)], n, sr))
    add(out, hiss, 0, 0.2)
    return soft_clip(out[:n], 1.5)


@sound("poison_hiss.wav", "poison: hiss with bubbles", name="poisonHiss")
def poison_hiss(rng, sr):
    n = count(1.1, sr)
    hiss = svf(white(n, rng), 5200.0, 0.8, sr, "band")
    flutter = [0.8 + 0.2 * w for w in wander(n, sr, rng, 20.0, 1.0)]
    hiss = mul(mul(hiss, flutter), points([(0.0, 0.0), (0.08, 1.0), (0.7, 0.8), (1.1, 0.0)], n, sr))
    out = scaled(hiss, 0.6)
    for _ in range(9):
        t = rng.uniform(0.05, 0.85)
        bn = count(rng.uniform(0.03, 0.06), sr)
        f0 = rng.uniform(220.0, 380.0)
        b = mul(sine(glide(f0, f0 * 2.6, bn), bn, sr), perc(bn, sr, 0.002, 0.05))
        add(out, b, at(t, sr), rng.uniform(0.4, 0.8))
    return soft_clip(out[:n], 1.5)


# --- music -----------------------------------------------------------------------------------

# D dorian, 3/4 at 100 beats a minute: 24 bars in three sections (A, B, A'), 43.2 s.
BPM = 100
CHORDS = {"Dm": (50, (0, 3, 7)), "C": (48, (0, 4, 7)), "G": (55, (0, 4, 7)),
          "Am": (57, (0, 3, 7)), "F": (53, (0, 4, 7))}
PROGRESSION = (["Dm", "C", "G", "Dm", "Dm", "C", "Am", "Dm"]
               + ["F", "C", "G", "Dm", "F", "C", "G", "Am"]
               + ["Dm", "C", "G", "Dm", "Dm", "C", "Am", "Dm"])
# Melody as (midi note, beats) bar by bar; None rests.
TUNE_A = [[(74, 1.5), (72, 0.5), (69, 1)], [(67, 1), (64, 1), (67, 1)], [(71, 1.5), (69, 0.5), (67, 1)],
          [(69, 2), (72, 1)], [(74, 1.5), (76, 0.5), (77, 1)], [(76, 1), (74, 0.5), (72, 0.5), (67, 1)],
          [(69, 1), (72, 1), (76, 1)], [(74, 3)]]
TUNE_B = [[(77, 1.5), (76, 0.5), (74, 1)], [(72, 1), (76, 1), (79, 1)], [(79, 1.5), (77, 0.5), (74, 1)],
          [(74, 1), (69, 2)], [(65, 1), (69, 1), (72, 1)], [(76, 1.5), (74, 0.5), (72, 1)],
          [(71, 1), (74, 1), (79, 1)], [(76, 2), (72, 1)]]
TUNE_A2 = TUNE_A[:6] + [[(72, 1), (71, 1), (69, 1)], [(74, 2), (72, 1)]]


def loop_freq(f, length_s):
    """Nearest frequency with a whole number of cycles in the loop, so sustained tones join."""
    return round(f * length_s) / length_s


def fold(x, length):
    """Wraps everything past the loop's end onto its start: ringing notes and reverb tails that
    cross the seam sound at the top of the next pass, exactly as when the loop repeats."""
    out = x[:length] + [0.0] * max(0, length - len(x))
    for i in range(length, len(x)):
        out[i % length] += x[i]
    return out


def circular(filter_fn, x, looks_ahead=False):
    """Runs a filter as if the signal repeated forever: filter two passes and keep the second,
    so its state at the top is what the end left. A filter that looks ahead also needs the pass
    after, or the end of the kept pass would see silence coming."""
    n = len(x)
    if looks_ahead:
        return filter_fn(x + x + x)[n:2 * n]
    return filter_fn(x + x)[n:]


@sound("music_loop.wav", "background music: lute tune over harp, drone and frame drum (seamless loop)",
       name="music", role="music", peak_db=-6.0, rate=MUSIC_RATE)
def music(rng, sr):
    beat = count(60.0 / BPM, sr)
    bar = 3 * beat
    bars = len(PROGRESSION)
    length = bars * bar
    length_s = length / sr
    total = length + count(3.0, sr)
    dry = zeros(total)
    send = zeros(total)

    def place(sig, start, gain, wet):
        add(dry, sig, start, gain)
        add(send, sig, start, gain * wet)

    # Melody: lute in A and A', recorder in B, the recorder doubling softly in A'.
    tunes = [TUNE_A, TUNE_B, TUNE_A2]
    for section, tune in enumerate(tunes):
        for b, notes in enumerate(tune):
            pos = (section * 8 + b) * bar
            for m, beats in notes:
                dur = int(beats * beat)
                if m is not None:
                    accent = 1.0 if pos % bar == 0 else 0.85
                    accent *= rng.uniform(0.92, 1.0)
                    if section != 1:
                        ring = dur + count(0.12, sr)
                        s = pluck(hz(m), ring, sr, rng, t60=2.2, bright=0.45, pos=0.2, hold=dur, release=0.1)
                        place(s, pos, 0.55 * accent, 0.35)
                    if section >= 1:
                        s = recorder(hz(m), dur + count(0.03, sr), sr, rng)
                        place(s, pos, (0.11 if section == 1 else 0.05) * accent, 0.45)
                pos += dur

    # Harp: broken chords in eighths that ring to the end of the bar.
    pattern = (0, 7, 12, None, 12, 7)
    for b, name in enumerate(PROGRESSION):
        root, triad = CHORDS[name]
        third = triad[1]
        for k, step in enumerate(pattern):
            note = root + (third + 12 if step is None else step)
            start = b * bar + k * beat // 2
            hold = (b + 1) * bar - start
            s = pluck(hz(note), hold + count(0.15, sr), sr, rng, t60=1.4, bright=0.6, pos=0.12,
                      hold=hold, release=0.12)
            place(s, start, (0.16 if k == 0 else 0.12) * rng.uniform(0.9, 1.0), 0.4)
        # Bass string on the downbeat, an octave under the harp.
        s = pluck(hz(root - 12), bar + count(0.2, sr), sr, rng, t60=2.8, bright=0.35, pos=0.3,
                  hold=bar, release=0.15)
        place(s, b * bar, 0.32, 0.2)

    # Frame drum: light in A, fuller in B and A', with a fill into each phrase end.
    for b in range(bars):
        section = b // 8
        hits = [(0.0, "doum", 0.9)]
        if section == 0:
            hits.append((2.0, "tek", 0.35))
        else:
            hits += [(1.0, "tek", 0.45), (2.0, "tek", 0.55)]
        if b % 4 == 3 and section > 0:
            hits.append((2.5, "tek", 0.4))
        if b == bars - 1:
            hits += [(2.0, "doum", 0.5), (2.5, "doum", 0.6)]
        for t, kind, v in hits:
            v *= rng.uniform(0.9, 1.0)
            start = b * bar + int(t * beat)
            if kind == "doum":
                s = drum(count(0.5, sr), sr, rng, 105.0, 68.0, 0.045, 0.35, 0.3, 1100.0)
                place(s, start, 0.24 * v, 0.25)
            else:
                tn = count(0.12, sr)
                s = add(mul(svf(white(tn, rng), 2400.0, 1.2, sr, "band"), perc(tn, sr, 0.0008, 0.07)),
                        mul(sine(310.0, tn, sr), perc(tn, sr, 0.001, 0.05)), 0, 0.3)
                place(s, start, 0.3 * v, 0.3)

    # Drone on D and A: whole cycles per loop, a slow swell four times a pass.
    drone = zeros(length)
    for f, g, det in ((hz(50), 1.0, 4), (hz(57), 0.6, 3)):
        f0 = loop_freq(f, length_s)
        for fx, gx in ((f0, g), (f0 + det / length_s, g * 0.7)):  # slow beating between twins
            w = TAU * fx / sr
            for h, gh in ((1, 1.0), (2, 0.4), (3, 0.22), (4, 0.1), (5, 0.05)):
                wh = w * h
                amp = gx * gh
                for i in range(length):
                    drone[i] += amp * math.sin(wh * i)
    swell = TAU * 4.0 / length
    drone = [v * (0.75 + 0.25 * math.sin(swell * i)) for i, v in enumerate(drone)]
    add(dry, drone, 0, 0.03)
    add(send, drone, 0, 0.03 * 0.3)

    wet = reverb(send, sr, room=0.84, damp=0.35, tail=3.0)
    mix = add(list(dry), wet, 0, 0.5)
    loop = fold(mix, length)
    loop = circular(lambda s: highpass1(s, 25.0, sr), loop)
    # Downbeats stack drum, bass, harp and tune; a slow compressor evens them with the rest.
    loop = circular(lambda s: compress(s, sr, -14.0, 3.0, 0.004, 0.15), normalise(loop, 0.0))
    # Plucked attacks are sharp spikes over a quiet body; shaving them lets the loop sit at a
    # moderate loudness under its peak level instead of sounding thin.
    loop = circular(lambda s: limit(s, sr, 10.0 ** (-5.0 / 20.0)), normalise(loop, 0.0), looks_ahead=True)
    # A gentle top cut keeps a 40-second loop easy on the ear over many repeats.
    loop = circular(lambda s: lowpass1(s, 6500.0, sr), loop)
    return loop


# ---------------------------------------------------------------------------------------------
# Writing
# ---------------------------------------------------------------------------------------------


def seed_of(name):
    return zlib.crc32(name.encode("utf-8"))


def to_pcm(samples):
    ints = [max(-32767, min(32767, int(round(v * 32767.0)))) for v in samples]
    return struct.pack("<%dh" % len(ints), *ints)


def write_wav(path, samples, sr):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(sr)
        w.writeframes(to_pcm(samples))


def render(snd):
    rng = random.Random(seed_of(snd.file))
    samples = snd.build(rng, snd.rate)
    if snd.role == "music":
        return normalise(samples, snd.peak_db)
    return finish(samples, snd.rate, snd.peak_db)


def manifest():
    """Logical name → file. "sfx" is the audio manager's numbered list, without holes."""
    data = {"sfx": {}}
    for s in sorted((s for s in SOUNDS if s.sfx is not None), key=lambda s: s.sfx):
        data["sfx"][str(s.sfx)] = s.file
    for s in SOUNDS:
        if s.name is not None:
            data[s.name] = s.file
    return data


def write_manifest(out_dir):
    with open(os.path.join(out_dir, "sounds.json"), "w", encoding="utf-8", newline="\n") as f:
        json.dump(manifest(), f, indent=2)
        f.write("\n")


def readme(out_dir):
    rows = []
    total = 0
    numbered = sorted((s for s in SOUNDS if s.sfx is not None), key=lambda s: s.sfx)
    named = [s for s in SOUNDS if s.sfx is None and s.role != "music"]
    for s in numbered + named + [s for s in SOUNDS if s.role == "music"]:
        path = os.path.join(out_dir, s.file)
        size = os.path.getsize(path) if os.path.exists(path) else 0
        total += size
        secs = measure(path)["seconds"] if size else 0.0
        key = "sfx %d" % s.sfx if s.sfx is not None else s.name
        kb = (size + 512) // 1024
        rows.append("| %s | `%s` | %.2f s | %d kB | %s |" % (key, s.file, secs, kb, s.about))
    return README_TEMPLATE.format(rows="\n".join(rows), total_kb=(total + 512) // 1024)


README_TEMPLATE = """# Sounds

Every file here is synthesised by `tools/generate_sounds.py` (Python standard library only):
oscillators, noise, envelopes, filters, Karplus-Strong plucked strings and a small reverb. Nothing
is recorded or downloaded. The script seeds its random generator from each file name, so running it
again writes the same bytes. This README's table is written by the same script; edit the
descriptions there.

Format: 16-bit PCM mono WAV. Effects at 44.1 kHz, the music at 22.05 kHz. Effects peak at about
-3 dBFS, interface blips and the click lower (-9 to -12 dBFS), the music at -6 dBFS.

`sounds.json` maps logical names to files (relative to this folder): `"sfx"` is the audio
manager's numbered effect list (keys "0" to "22", no holes), `"music"` the background loop, and the
other keys the sounds that units, pickups, buttons and windows play from their own sources. The game
plays effects 1, 2, 4, 7, 8 and 10 to 22; numbers 0, 3, 5, 6 and 9 hold quiet interface blips so that
every number loads something.

## Regenerate and check

```sh
tools/generate_sounds.py                 # rewrite every file, sounds.json and this README
tools/generate_sounds.py --only coin.wav # rewrite one sound
tools/check_sounds                       # measure the committed files; non-zero exit on a fault
tools/check_sounds --verify              # also regenerate into a temp folder and compare bytes
```

The check prints each file's duration, peak, RMS and loudest 50 ms, and fails when a file clips,
has DC offset, does not start and end on silence (effects), leaves its level range, or (for the
music) jumps at the loop seam. CTest runs `tools/check_sounds` as the test `sounds.check`.

## Files

| Name | File | Length | Size | What it is |
|---|---|---|---|---|
{rows}

Total: {total_kb} kB.

## Music loop

D dorian in 3/4 at 100 beats a minute, 24 bars (A, B, A'): a lute tune (Karplus-Strong) over harp
broken chords, a bass string, a soft D-A drone and a frame drum; a recorder carries the B section.
Notes and reverb that ring past the last bar are folded onto the first, and the drone uses whole
cycles per pass, so the file loops without a seam: play it with loops = -1. Its first sample
continues the last one rather than starting from silence, so a short fade-in on the very first
play (`Mix_FadeInMusic(music, -1, 100)`) avoids a faint tick.
"""


# ---------------------------------------------------------------------------------------------
# Measuring and checking
# ---------------------------------------------------------------------------------------------

LIMITS = {
    # role: (min seconds, max seconds, lowest peak dBFS, highest peak dBFS, quietest loudest-50-ms)
    "fx": (0.05, 3.0, -8.0, -2.0, -24.0),
    "ui": (0.03, 0.5, -15.0, -6.0, -36.0),
    "music": (30.0, 60.0, -8.0, -4.5, -24.0),
}
MAX_DC = 0.002  # about -54 dBFS of offset
EDGE = 0.001  # first/last sample of an effect, about -60 dBFS
TAIL_DB = -30.0  # the last 2 ms of an effect must have faded to this
SEAM_RATIO = 1.5  # the join may be at most this much sharper than its neighbourhood
MAX_TOTAL_BYTES = 8 * 1024 * 1024


def db(v):
    return 20.0 * math.log10(v) if v > 0 else -math.inf


def read_wav(path):
    with wave.open(path, "rb") as w:
        info = (w.getnchannels(), w.getsampwidth(), w.getframerate())
        raw = w.readframes(w.getnframes())
    ints = struct.unpack("<%dh" % (len(raw) // 2), raw)
    return info, ints


def measure(path):
    (channels, width, sr), ints = read_wav(path)
    n = len(ints)
    x = [v / 32768.0 for v in ints]
    m = {"channels": channels, "width": width, "rate": sr, "frames": n, "seconds": n / sr if sr else 0}
    if not n:
        return m
    m["peak"] = max(abs(v) for v in x)
    m["full_scale"] = sum(1 for v in ints if v >= 32767 or v <= -32768)
    m["rms"] = math.sqrt(sum(v * v for v in x) / n)
    m["dc"] = sum(x) / n
    m["loudest"] = loudest(x, sr)
    m["first"] = x[0]
    m["last"] = x[-1]
    m["tail"] = max(abs(v) for v in x[-max(1, count(0.002, sr)):])
    # Loop seam: the step and the bend from the last sample into the first, against the
    # largest ones in the 1 ms before it. A seamless loop's join looks like its neighbours; a
    # cut shows as a step or a kink several times larger.
    w = max(3, count(0.001, sr))
    if n > 2 * w + 2:
        ring = x[-w:] + x[:w]
        steps = [abs(ring[i + 1] - ring[i]) for i in range(len(ring) - 1)]
        bends = [abs(ring[i + 1] - 2.0 * ring[i] + ring[i - 1]) for i in range(1, len(ring) - 1)]
        m["seam_step"] = steps[w - 1]
        # Only the side before the join counts as "nearby": the first bar's notes start right
        # after it, and their attacks would excuse any jump.
        m["local_step"] = max(steps[:w - 1])
        m["seam_bend"] = bends[w - 2]  # how far the first sample lands from the line through the last two
        m["local_bend"] = max(bends[:w - 2])
    return m


def check(snd, m):
    """Names of the checks a measured file fails."""
    bad = []
    lo_s, hi_s, lo_db, hi_db, faint_db = LIMITS[snd.role]
    if (m["channels"], m["width"], m["rate"]) != (1, 2, snd.rate):
        bad.append("format %d ch / %d bit / %d Hz" % (m["channels"], 8 * m["width"], m["rate"]))
    if not m["frames"]:
        return bad + ["empty"]
    if not lo_s <= m["seconds"] <= hi_s:
        bad.append("length %.2f s outside %.2f-%.2f" % (m["seconds"], lo_s, hi_s))
    if m["full_scale"]:
        bad.append("clipped (%d samples at full scale)" % m["full_scale"])
    if not lo_db <= db(m["peak"]) <= hi_db:
        bad.append("peak %.1f dBFS outside %.1f..%.1f" % (db(m["peak"]), lo_db, hi_db))
    if db(m["loudest"]) < faint_db:
        bad.append("loudest 50 ms %.1f dBFS under %.1f: mostly silence" % (db(m["loudest"]), faint_db))
    if snd.role == "fx" and db(m["loudest"]) > LOUD_CAP_DB + 0.5:
        bad.append("loudest 50 ms %.1f dBFS over %.1f" % (db(m["loudest"]), LOUD_CAP_DB))
    if abs(m["dc"]) > MAX_DC:
        bad.append("DC offset %.4f" % m["dc"])
    if snd.role == "music":
        if "seam_step" not in m:
            bad.append("too short to loop")
        else:
            if m["seam_step"] > SEAM_RATIO * max(m["local_step"], 1e-4):
                bad.append("loop seam step %.4f against %.4f nearby" % (m["seam_step"], m["local_step"]))
            if m["seam_bend"] > SEAM_RATIO * max(m["local_bend"], 1e-4):
                bad.append("loop seam kink %.4f against %.4f nearby" % (m["seam_bend"], m["local_bend"]))
    else:
        if abs(m["first"]) > EDGE or abs(m["last"]) > EDGE:
            bad.append("does not start/end at zero (%.4f / %.4f)" % (m["first"], m["last"]))
        if db(m["tail"]) > TAIL_DB:
            bad.append("no fade-out (last 2 ms peak %.1f dBFS)" % db(m["tail"]))
    return bad


def report(out_dir, quiet=False):
    faults = []
    try:
        with open(os.path.join(out_dir, "sounds.json"), encoding="utf-8") as f:
            on_disk = json.load(f)
    except (OSError, ValueError) as e:
        on_disk = None
        faults.append("sounds.json: unreadable (%s)" % e)
    if on_disk is not None and on_disk != manifest():
        faults.append("sounds.json: differs from the generator's list (run tools/generate_sounds.py)")
    try:
        with open(os.path.join(out_dir, "README.md"), encoding="utf-8") as f:
            if f.read() != readme(out_dir):
                faults.append("README.md: out of date (run tools/generate_sounds.py)")
    except OSError:
        faults.append("README.md: missing")
    sfx = manifest()["sfx"]
    if sorted(int(k) for k in sfx) != list(range(len(sfx))):
        faults.append("sounds.json: numbered effects have holes")
    known = {s.file for s in SOUNDS}
    for extra in sorted(f for f in os.listdir(out_dir) if f.endswith(".wav") and f not in known):
        faults.append("%s: not produced by the generator" % extra)

    total = 0
    lines = ["%-22s %7s %8s %8s %8s %8s  %s" % ("file", "seconds", "kB", "peak", "rms", "loud50", "result")]
    for snd in SOUNDS:
        path = os.path.join(out_dir, snd.file)
        if not os.path.exists(path):
            faults.append("%s: missing" % snd.file)
            continue
        size = os.path.getsize(path)
        total += size
        m = measure(path)
        bad = check(snd, m)
        faults.extend("%s: %s" % (snd.file, b) for b in bad)
        extra = ""
        if snd.role == "music":
            extra = " (seam step %.4f / bend %.4f; nearby up to %.4f / %.4f)" % (
                m.get("seam_step", 0), m.get("seam_bend", 0), m.get("local_step", 0), m.get("local_bend", 0))
        lines.append("%-22s %7.2f %8d %8.1f %8.1f %8.1f  %s%s" % (
            snd.file, m["seconds"], (size + 512) // 1024, db(m.get("peak", 0)), db(m.get("rms", 0)),
            db(m.get("loudest", 0)), "ok" if not bad else "FAIL", extra))
    if total > MAX_TOTAL_BYTES:
        faults.append("total size %d bytes over %d" % (total, MAX_TOTAL_BYTES))
    if not quiet:
        print("\n".join(lines))
        print("total %d files, %.2f MB" % (len(SOUNDS), total / 1048576.0))
    for f in faults:
        print("FAULT " + f)
    if not quiet or faults:
        print("%d fault(s)" % len(faults))
    return not faults


def generate(out_dir, only=None, verbose=True):
    os.makedirs(out_dir, exist_ok=True)
    wanted = set(only or [])
    unknown = wanted - {s.file for s in SOUNDS}
    if unknown:
        raise SystemExit("unknown sound(s): " + ", ".join(sorted(unknown)))
    for snd in SOUNDS:
        if wanted and snd.file not in wanted:
            continue
        write_wav(os.path.join(out_dir, snd.file), render(snd), snd.rate)
        if verbose:
            print("wrote", snd.file)
    write_manifest(out_dir)
    with open(os.path.join(out_dir, "README.md"), "w", encoding="utf-8", newline="\n") as f:
        f.write(readme(out_dir))


def verify(out_dir):
    """Regenerates everything into a temporary folder and compares it with out_dir byte for byte."""
    with tempfile.TemporaryDirectory() as tmp:
        generate(tmp, verbose=False)
        names = sorted(os.listdir(tmp))
        same, diff, missing = filecmp.cmpfiles(out_dir, tmp, names, shallow=False)
    for name in diff + missing:
        print("FAULT %s: differs from a fresh run of the generator" % name)
    print("verify: %d identical, %d differ" % (len(same), len(diff) + len(missing)))
    return not diff and not missing


def main(argv=None):
    ap = argparse.ArgumentParser(description="Synthesise and check Ramparto's sounds.")
    ap.add_argument("--out", default=DEFAULT_OUT, help="output folder (default: assets/sounds)")
    ap.add_argument("--only", nargs="+", metavar="FILE", help="rewrite only these files")
    ap.add_argument("--report", action="store_true", help="measure and check the files on disk")
    ap.add_argument("--verify", action="store_true", help="regenerate in a temp folder and compare bytes")
    ap.add_argument("--quiet", action="store_true", help="with --report: print faults only")
    args = ap.parse_args(argv)
    if not (args.report or args.verify):
        generate(args.out, args.only)
        return 0
    ok = True
    if args.report:
        ok = report(args.out, args.quiet) and ok
    if args.verify:
        ok = verify(args.out) and ok
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
