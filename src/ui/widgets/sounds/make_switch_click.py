#!/usr/bin/env python3
"""Writes switch_click.wav, the click a ToggleSwitch makes when pressed.

A 30 ms tone of two partials that dies away quickly, with a short rise so that it starts
without a pop. Run it again after changing a figure; the WAV beside it is its output.
"""
import math
import pathlib
import struct
import wave

SAMPLE_RATE = 44100
LENGTH_S = 0.030
RISE_S = 0.0008
DECAY_S = 0.006
PARTIALS = ((1750.0, 0.7), (3100.0, 0.3))  # frequency in Hz, share of the peak
PEAK = 0.45  # of full scale: a click, not a beep


def sample(t: float) -> float:
    envelope = min(1.0, t / RISE_S) * math.exp(-t / DECAY_S)
    tone = sum(share * math.sin(2.0 * math.pi * freq * t) for freq, share in PARTIALS)
    return PEAK * envelope * tone


def main() -> None:
    count = int(SAMPLE_RATE * LENGTH_S)
    frames = b"".join(
        struct.pack("<h", round(32767 * sample(i / SAMPLE_RATE))) for i in range(count)
    )
    out = pathlib.Path(__file__).with_name("switch_click.wav")
    with wave.open(str(out), "wb") as wav:
        wav.setnchannels(1)
        wav.setsampwidth(2)
        wav.setframerate(SAMPLE_RATE)
        wav.writeframes(frames)


if __name__ == "__main__":
    main()
