#!/usr/bin/env python3
"""Reads what SDL's disk audio driver wrote (44.1 kHz, 16-bit, stereo) and says how loud the mix
got and whether it clipped anywhere.

  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/tmp/mix.raw build/release/doges --autoplay --seconds 60 \
      --dev --data-dir /tmp/d
  python3 tools/audio/mix_check.py /tmp/mix.raw
"""
import array
import math
import sys

RATE = 44100 * 2  # samples per second, both channels


def main(path):
    d = array.array('h')
    with open(path, 'rb') as f:
        d.frombytes(f.read())
    if not d:
        print('no sound was written')
        return 1
    peak = max(abs(x) for x in d)
    clipped = sum(1 for x in d if x >= 32767 or x <= -32768)
    seconds = [s for s in range(len(d) // RATE)
               if max(abs(x) for x in d[s * RATE:(s + 1) * RATE]) >= 32767]
    print(f'{len(d) // RATE} s, peak {20 * math.log10(max(peak, 1) / 32768):.1f} dBFS, '
          f'{clipped} clipped samples' + (f' in seconds {seconds}' if seconds else ''))
    return 1 if clipped else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
