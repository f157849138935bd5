"""The background music: "Sanpo" (a walk), a cheerful oom-pah stroll for whistle, tuba, bassoon,
ukulele, glockenspiel and small percussion, synthesised here and encoded as Ogg Vorbis.

The piece is 32 bars of 4/4 at 128 beats a minute: exactly 60 seconds. It is rendered as one
period of a loop: every note tail and the reverb run past the end and wrap around onto the
start, so the last sample flows into the first exactly as any sample flows into the next.
"""

import os
import subprocess
import tempfile
import wave

import numpy as np

RATE = 22050                      # the game opens its audio device at this rate, in stereo
BPM = 128
BARS = 32
BEAT = 60.0 / BPM                 # seconds
LENGTH = int(round(BARS * 4 * BEAT * RATE))

NOTE_NAMES = {'C': 0, 'D': 2, 'E': 4, 'F': 5, 'G': 7, 'A': 9, 'B': 11}


def midi(name):
    """'C4' -> 60, 'G#4' -> 68, 'Bb3' -> 58."""
    step = NOTE_NAMES[name[0]]
    rest = name[1:]
    while rest and rest[0] in '#b':
        step += 1 if rest[0] == '#' else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + step


def hz(m):
    return 440.0 * 2 ** ((m - 69) / 12)


# ---------------------------------------------------------------- the score
# Melodies: per bar, (note, eighths) pairs that fill the bar's eight eighths; 'r' is a rest.

A_TUNE = [
    [('E5', 1), ('r', 1), ('E5', 1), ('F5', 1), ('G5', 2), ('E5', 2)],
    [('C5', 1), ('r', 1), ('C5', 1), ('D5', 1), ('E5', 2), ('C5', 2)],
    [('A5', 1), ('r', 1), ('A5', 1), ('G5', 1), ('F5', 2), ('A5', 2)],
    [('G5', 2), ('r', 1), ('E5', 1), ('C5', 2), ('E5', 2)],
    [('D5', 1), ('r', 1), ('D5', 1), ('E5', 1), ('F5', 2), ('D5', 2)],
    [('B4', 1), ('r', 1), ('B4', 1), ('C5', 1), ('D5', 2), ('G5', 2)],
    [('E5', 1), ('G5', 1), ('C6', 2), ('G5', 1), ('A5', 1), ('G5', 2)],
    [('F5', 1), ('E5', 1), ('D5', 2), ('G4', 2), ('r', 2)],
]
A_CHORDS = ['C', 'C', 'F', 'C', 'G7', 'G', 'C', 'G7']

A2_TUNE = A_TUNE[:6] + [
    [('D5', 1), ('r', 1), ('F5', 1), ('E5', 1), ('D5', 2), ('B4', 2)],
    [('C5', 2), ('E5', 1), ('G5', 1), ('C6', 2), ('r', 2)],
]
A2_CHORDS = ['C', 'C', 'F', 'C', 'G7', 'G', 'G7', 'C']

B_TUNE = [          # played by the bassoon an octave lower
    [('A4', 2), ('C5', 1), ('E5', 1), ('A5', 2), ('E5', 2)],
    [('E5', 1), ('D5', 1), ('C5', 1), ('B4', 1), ('A4', 2), ('r', 2)],
    [('D5', 2), ('F5', 1), ('A5', 1), ('F5', 2), ('D5', 2)],
    [('B4', 1), ('C5', 1), ('D5', 1), ('E5', 1), ('F5', 2), ('D5', 2)],
    [('E5', 2), ('G5', 1), ('E5', 1), ('C5', 2), ('E5', 2)],
    [('G#4', 2), ('B4', 1), ('D5', 1), ('E5', 2), ('G#4', 2)],
    [('A4', 1), ('C5', 1), ('F5', 2), ('A4', 1), ('C5', 1), ('F5', 2)],
    [('G5', 1), ('F5', 1), ('E5', 1), ('D5', 1), ('B4', 2), ('G4', 1), ('r', 1)],
]
B_CHORDS = ['Am', 'Am', 'Dm', 'G7', 'C', 'E7', 'F', 'G7']

CHORD_TONES = {   # root (bass octave) and the chord's pitch classes
    'C': ('C2', [0, 4, 7]), 'F': ('F2', [5, 9, 0]), 'G': ('G2', [7, 11, 2]),
    'G7': ('G2', [7, 11, 2, 5]), 'Am': ('A2', [9, 0, 4]), 'Dm': ('D2', [2, 5, 9]),
    'E7': ('E2', [4, 8, 11, 2]),
}

SECTIONS = [('A', A_TUNE, A_CHORDS), ('A2', A2_TUNE, A2_CHORDS), ('B', B_TUNE, B_CHORDS),
            ('A', A_TUNE, A_CHORDS)]


def at(bar, eighth=0.0):
    """Sample index of an eighth within a bar (bars from 0)."""
    return int(round((bar * 8 + eighth) * BEAT / 2 * RATE))


def tune_notes(tune, first_bar):
    """[(start sample, length in samples, midi)] of a melody, rests left out."""
    out = []
    for b, bar in enumerate(tune):
        assert sum(n for _, n in bar) == 8, f'bar {first_bar + b + 1} does not fill 4/4'
        e = 0
        for name, n in bar:
            if name != 'r':
                out.append((at(first_bar + b, e), at(0, n), midi(name)))
            e += n
    return out


# ---------------------------------------------------------------- instruments
# Each returns a mono array that starts at the note's onset; callers mix it in with wrap-around.

def envelope(n, attack, release, hold=None):
    """Linear attack, optional hold length, linear release; all in samples."""
    hold = n - attack - release if hold is None else hold
    env = np.concatenate([np.linspace(0, 1, max(attack, 1), endpoint=False),
                          np.ones(max(hold, 0)),
                          np.linspace(1, 0, max(release, 1))])
    return env[:n] if len(env) >= n else np.pad(env, (0, n - len(env)))


def additive(freq_track, amps):
    """Sum of harmonics of a (possibly moving) pitch; harmonics past Nyquist are left out."""
    phase = 2 * np.pi * np.cumsum(freq_track) / RATE
    out = np.zeros_like(freq_track)
    top = float(np.max(freq_track))
    for k, a in enumerate(amps, start=1):
        if k * top < RATE / 2 * 0.95:
            out += a * np.sin(k * phase)
    return out


def tuba(m, length):
    """Round brass 'oom': starts a little flat and slides up to pitch."""
    n = length + int(0.08 * RATE)
    t = np.arange(n) / RATE
    f = hz(m) * (1 - 0.035 * np.exp(-t / 0.03))
    tone = additive(f, [1.0, 0.55, 0.3, 0.14, 0.07])
    env = envelope(n, int(0.012 * RATE), int(0.08 * RATE)) * (0.75 + 0.25 * np.exp(-t / 0.12))
    return tone * env


def pluck(m, length=None, brightness=1.0):
    """A nylon string: harmonics that die away the faster the higher they are."""
    n = int(0.9 * RATE)
    t = np.arange(n) / RATE
    f0 = hz(m)
    out = np.zeros(n)
    for k in range(1, 14):
        if k * f0 > RATE / 2 * 0.9:
            break
        amp = (1.0 / k ** 1.3) * abs(np.sin(np.pi * k * 0.18)) * (brightness ** (k - 1))
        out += amp * np.sin(2 * np.pi * k * f0 * t) * np.exp(-t * (3.0 + 2.2 * (k - 1)))
    out *= envelope(n, int(0.002 * RATE), int(0.05 * RATE))
    return out


def glock(m):
    n = int(1.2 * RATE)
    t = np.arange(n) / RATE
    f = hz(m)
    partials = [(1.0, 1.0, 1.6), (2.76, 0.35, 4.0), (5.40, 0.18, 8.0)]
    out = sum(a * np.sin(2 * np.pi * f * r * t) * np.exp(-t * d) for r, a, d in partials
              if f * r < RATE / 2 * 0.9)
    return out * envelope(n, int(0.001 * RATE), int(0.02 * RATE))


def whistle_line(notes, total):
    """A whistled melody as one continuous breath: gliding pitch, growing vibrato, a little
    air. notes: [(start, length, midi)] sorted; returns a full-length array (wrapping)."""
    freq = np.zeros(total)
    amp = np.zeros(total)
    glide = int(0.03 * RATE)
    prev_f = None
    for start, length, m in notes:
        f = hz(m)
        sounding = int(length * 0.92)
        idx = (start + np.arange(sounding)) % total
        track = np.full(sounding, f)
        if prev_f is not None:
            g = min(glide, sounding)
            track[:g] = prev_f * (f / prev_f) ** (np.arange(g) / g)
        t = np.arange(sounding) / RATE
        vib = 1 + 0.007 * np.sin(2 * np.pi * 5.6 * t) * np.clip(t / 0.18, 0, 1)
        freq[idx] = track * vib
        amp[idx] = np.maximum(amp[idx], envelope(sounding, int(0.018 * RATE), int(0.03 * RATE)))
        prev_f = f
    # silent stretches keep the last pitch (the loop's last, before the first note), so the
    # phase never jumps
    held = np.where(freq > 0, np.arange(total), -1)
    held = np.maximum.accumulate(held)
    last_note = np.nonzero(freq > 0)[0][-1]
    freq = freq[np.where(held >= 0, held, last_note)]
    phase = 2 * np.pi * np.cumsum(freq) / RATE
    tone = np.sin(phase) + 0.06 * np.sin(2 * phase)
    rng = np.random.RandomState(77)
    air = np.convolve(rng.randn(total), np.ones(12) / 12, mode='same') * 0.025
    return (tone + air) * amp


def bassoon(m, length):
    """A reedy, slightly comic bassoon note."""
    n = int(length * 0.88)
    t = np.arange(n) / RATE
    f = hz(m) * (1 + 0.003 * np.sin(2 * np.pi * 4.8 * t) * np.clip(t / 0.2, 0, 1))
    tone = additive(f, [0.7, 0.9, 1.0, 0.55, 0.5, 0.32, 0.22, 0.15, 0.1, 0.07, 0.05])
    return tone * envelope(n, int(0.025 * RATE), int(0.05 * RATE)) * 0.55


def kick():
    n = int(0.22 * RATE)
    t = np.arange(n) / RATE
    f = 48 + 95 * np.exp(-t / 0.03)
    return np.sin(2 * np.pi * np.cumsum(f) / RATE) * np.exp(-t / 0.07)


def noise_burst(seed, n, decay, highpass=True):
    rng = np.random.RandomState(seed)
    x = rng.randn(n)
    if highpass:
        x = np.diff(x, prepend=0.0)
    return x * np.exp(-np.arange(n) / RATE / decay)


def shaker(seed):
    n = int(0.06 * RATE)
    x = noise_burst(seed, n, 0.018)
    return x * envelope(n, int(0.004 * RATE), int(0.01 * RATE)) * 0.5


def woodblock(high=True):
    n = int(0.12 * RATE)
    t = np.arange(n) / RATE
    f = 1250 if high else 880
    return (np.sin(2 * np.pi * f * t) + 0.5 * np.sin(2 * np.pi * f * 1.52 * t)) * np.exp(-t / 0.028)


def clap(seed):
    n = int(0.2 * RATE)
    x = np.zeros(n)
    for k, d in enumerate((0, 0.011, 0.022)):
        s = int(d * RATE)
        burst = noise_burst(seed + k, n - s, 0.006 if k < 2 else 0.05)
        x[s:] += burst * (0.7 if k < 2 else 1.0)
    x = np.convolve(x, [1, 0, -1], mode='same')     # a crude band: thins the lows and highs
    return x * 0.5


def slide_whistle(f0, f1, seconds):
    n = int(seconds * RATE)
    s = np.linspace(0, 1, n)
    f = f0 * (f1 / f0) ** (s * s * (3 - 2 * s))
    return np.sin(2 * np.pi * np.cumsum(f) / RATE) * envelope(n, int(0.03 * RATE), int(0.06 * RATE))


def boing():
    n = int(0.45 * RATE)
    t = np.arange(n) / RATE
    f = 150 + 260 * np.exp(-t / 0.07) + 18 * np.sin(2 * np.pi * 22 * t) * np.exp(-t / 0.2)
    return np.sin(2 * np.pi * np.cumsum(f) / RATE) * np.exp(-t / 0.16) * \
        envelope(n, int(0.003 * RATE), int(0.03 * RATE))


# ---------------------------------------------------------------- arrangement

class Mix:
    """A stereo loop buffer; everything added wraps around its end onto its start."""

    def __init__(self, n):
        self.buf = np.zeros((n, 2))

    def add(self, start, mono, gain, pan=0.0):
        theta = (pan + 1) * np.pi / 4
        n = len(self.buf)
        idx = (start + np.arange(len(mono))) % n
        np.add.at(self.buf[:, 0], idx, mono * gain * np.cos(theta))
        np.add.at(self.buf[:, 1], idx, mono * gain * np.sin(theta))


def voicing(chord):
    """Close ukulele voicing: the chord's tones between G3 and F#4, lowest first."""
    _, pcs = CHORD_TONES[chord]
    return sorted(m for m in range(55, 67) if m % 12 in pcs)


def arrange():
    mix = Mix(LENGTH)
    bar = 0
    for name, tune, chords in SECTIONS:
        melody = tune_notes(tune, bar)
        if name in ('A', 'A2'):
            mix.buf += np.stack([whistle_line(melody, LENGTH)] * 2, axis=1) * \
                np.array([0.22, 0.30])
            if bar == 24:                                  # the last A: glockenspiel doubles
                for start, length, m in melody:
                    mix.add(start, glock(m + 12), 0.09, 0.4)
        else:
            for start, length, m in melody:
                mix.add(start, bassoon(m - 12, length), 0.30, -0.25)
        for b, chord in enumerate(chords):
            bb = bar + b
            root = midi(CHORD_TONES[chord][0])
            fifth = root + 7 if root < midi('F2') else root - 5
            last_of_section = b == 7
            if name == 'B':                                # walking bass in quarters
                _, pcs = CHORD_TONES[chord]
                third = root + ((pcs[1] - pcs[0]) % 12)
                walk = [root, third, root + 7, third]
                for q, m in enumerate(walk):
                    mix.add(at(bb, 2 * q), tuba(m, at(0, 1.6)), 0.26)
            elif last_of_section and name == 'A':          # walk up into the next bar
                for q, m in enumerate([root, root + 2, root + 4, root + 7]):
                    mix.add(at(bb, 2 * q), tuba(m, at(0, 1.6)), 0.26)
            else:                                          # oom ... oom
                mix.add(at(bb, 0), tuba(root, at(0, 1.7)), 0.28)
                mix.add(at(bb, 4), tuba(fifth, at(0, 1.7)), 0.25)
            # pah on two and four, strummed down from the lowest string
            strums = [2, 6] if name != 'B' else [2, 3, 6, 7]
            for e in strums:
                for k, m in enumerate(voicing(chord)):
                    accent = 1.0 if e in (2, 6) else 0.6
                    mix.add(at(bb, e) + int(k * 0.012 * RATE), pluck(m), 0.10 * accent, 0.35)
            # percussion
            for e in (0, 4):
                mix.add(at(bb, e), kick(), 0.30)
            for e in range(8):
                mix.add(at(bb, e), shaker(bb * 8 + e), 0.035 if e % 2 == 0 else 0.055, -0.5)
            if name == 'B':
                for e in (2, 6):
                    mix.add(at(bb, e), clap(bb * 3 + e), 0.11, 0.15)
            elif b % 2 == 1:
                mix.add(at(bb, 7), woodblock(True), 0.09, -0.4)
                mix.add(at(bb, 7.5), woodblock(False), 0.07, -0.4)
        bar += len(chords)
    # the silly bits
    mix.add(at(7, 6), boing(), 0.16, 0.2)
    mix.add(at(15, 5), slide_whistle(hz(72), hz(86), 0.55), 0.15, 0.3)
    mix.add(at(23, 5), slide_whistle(hz(84), hz(67), 0.3), 0.13, 0.3)
    mix.add(at(23, 6.3), slide_whistle(hz(67), hz(88), 0.4), 0.13, 0.3)
    mix.add(at(31, 6), boing(), 0.14, -0.2)
    return mix.buf


def reverb_loop(dry, seconds=0.9, wet=0.16, seed=9):
    """A small garden-party room: circular convolution, so the reverb of the end of the loop
    falls onto its start."""
    n = len(dry)
    m = int(seconds * RATE)
    rng = np.random.RandomState(seed)
    t = np.arange(m) / RATE
    out = np.empty_like(dry)
    for ch in range(2):
        ir = rng.randn(m) * np.exp(-t / (seconds / 6.9))
        ir[: int(0.012 * RATE)] = 0.0                      # pre-delay
        ir = np.convolve(ir, np.ones(4) / 4, mode='same')  # duller tail
        ir /= np.sqrt(np.sum(ir ** 2))
        spectrum = np.fft.rfft(dry[:, ch]) * np.fft.rfft(ir, n)
        out[:, ch] = dry[:, ch] + wet * np.fft.irfft(spectrum, n)
    return out


def master(x, rms_db=-16.0, ceiling=0.9):
    """Gentle peak rounding, then a moderate level: background music under the game's beeps."""
    x = x / np.max(np.abs(x))
    x = np.tanh(1.2 * x) / np.tanh(1.2)
    x = x * (10 ** (rms_db / 20) / np.sqrt(np.mean(x ** 2)))
    return x * min(1.0, ceiling / np.max(np.abs(x)))


def quiet_start(x, window=64):
    """Rotates the loop by a few samples so it starts where both channels are near silence
    (the downbeat moves by under 3 ms); a loop has no seam to move, only a first sample."""
    cand = np.r_[np.arange(len(x) - window, len(x)), np.arange(window)]
    k = cand[np.argmin(np.abs(x[cand, 0]) + np.abs(x[cand, 1]))]
    return np.roll(x, -k, axis=0)


def seam_jump(x, near=RATE // 200):
    """The step across the loop point (last sample to first) over the largest step the wave
    takes within 5 ms on either side of it: above 1, the seam would click."""
    ring = np.concatenate([x[-near:], x[:near]]).astype(float)
    steps = np.abs(np.diff(ring, axis=0))
    seam = steps[near - 1]
    others = np.delete(steps, near - 1, axis=0).max(axis=0)
    return float(np.max(seam / others))


def render():
    """The whole loop as int16 stereo samples."""
    x = master(reverb_loop(arrange()))
    x = quiet_start(x)
    return np.clip(np.rint(x * 32767), -32768, 32767).astype(np.int16)


def write_wav(path, pcm):
    with wave.open(path, 'wb') as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.astype('<i2').tobytes())


def read_wav(path):
    with wave.open(path, 'rb') as w:
        assert w.getnchannels() == 2 and w.getsampwidth() == 2
        return np.frombuffer(w.readframes(w.getnframes()), '<i2').reshape(-1, 2), w.getframerate()


def encode(pcm, out_path, quality):
    """Encodes with oggenc (fixed stream serial, so the file is the same every time) and
    checks the decoded loop: exact length and a smooth seam."""
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, 'loop.wav')
        write_wav(wav, pcm)
        subprocess.run(['oggenc', '--quiet', '-q', str(quality), '--serial', '439146',
                        '-t', 'Sanpo', '-c', 'DESCRIPTION=nurubero background music, loops',
                        '-o', out_path, wav], check=True)
        back = os.path.join(tmp, 'back.wav')
        subprocess.run(['oggdec', '--quiet', '-o', back, out_path], check=True)
        decoded, rate = read_wav(back)
    if rate != RATE or len(decoded) != len(pcm):
        raise ValueError(f'decoded music is {len(decoded)} samples at {rate} Hz, '
                         f'expected {len(pcm)} at {RATE}')
    return decoded


def make(out_path, quality=3, max_bytes=600 * 1024):
    pcm = render()
    ratio = seam_jump(pcm.astype(float))
    if ratio > 1.0:
        raise ValueError(f'loop seam steps {ratio:.2f} times the largest step around it')
    decoded = encode(pcm, out_path, quality)
    decoded_ratio = seam_jump(decoded.astype(float))
    if decoded_ratio > 1.0:
        raise ValueError(f'encoded loop seam steps {decoded_ratio:.2f} times the steps around it')
    size = os.path.getsize(out_path)
    if size > max_bytes:
        raise ValueError(f'music is {size} bytes, over {max_bytes}')
    return {'bytes': size, 'seconds': len(pcm) / RATE, 'seam': ratio, 'seam_encoded': decoded_ratio}
