#!/usr/bin/env python3
"""Writes the seed corpus under fuzz/corpus/: for every export of each family
a few calls (default, unmasked and other control words, small and bad counts),
and for the WAV input good, truncated, garbage and hostile files. Deterministic,
so running it again gives the same files."""
import pathlib
import random
import re
import struct

HERE = pathlib.Path(__file__).resolve().parent
FAMILIES = {
    "vector_math": "VectorMathTarget.cpp",
    "vector_manipulation": "VectorManipulationTarget.cpp",
    "fourier": "FourierTarget.cpp",
    "filtering": "FilteringTarget.cpp",
    "oscillators": "OscillatorsTarget.cpp",
}


def export_count(source):
    text = (HERE / source).read_text()
    table = text[text.index("const Export kExports[] = {"):]
    table = table[: table.index("\n};")]
    return len(re.findall(r"^    (?:KORVA_FUZZ_\w+\(|\{\")", table, re.M))


# Header bytes: export, control-word selector, MXCSR selector, module-word
# selector, flags, two raw bytes. Selectors index the harness's lists.
SETTINGS = [
    (0, 0, 0, 0),      # Linux default word, default MXCSR, module word = caller's
    (7, 64, 0, 1),     # 0x1332 (unmasked), hostile MXCSR, masked flags before
    (1, 200, 130, 0),  # Windows default (53-bit), MXCSR from the input, another module word
    (3, 90, 0, 1),     # toward zero, hostile MXCSR
]


def family_seeds(rng, count):
    for index in range(count):
        for k, (cw, mxcsr, module, flags) in enumerate(SETTINGS):
            header = bytes([index, cw, mxcsr, module, flags, rng.randrange(256), rng.randrange(256)])
            # Small values keep counts and parameters low; the third setting
            # asks for bad counts (mode bytes of 200 and more).
            body = bytearray(rng.randrange(0, 120 if k != 2 else 256) for _ in range(96))
            if k == 2:
                body[0] = 200 + rng.randrange(56)
            yield f"{index:03d}-{k}", header + bytes(body)


def wav(channels=2, rate=48000, bits=16, fmt_tag=1, frames=16, data=None, data_size=None,
        riff_size=None, fmt_size=16):
    block = channels * bits // 8
    if data is None:
        data = bytes((i * 37) & 0xFF for i in range(frames * block))
    fmt = struct.pack("<HHIIHH", fmt_tag, channels, rate, rate * block, block, bits)
    fmt = fmt[:fmt_size] + bytes(max(0, fmt_size - len(fmt)))
    body = b"WAVE" + b"fmt " + struct.pack("<I", fmt_size) + fmt
    body += b"data" + struct.pack("<I", len(data) if data_size is None else data_size) + data
    return b"RIFF" + struct.pack("<I", len(body) if riff_size is None else riff_size) + body


def wav_seeds():
    floats = struct.pack("<32f", *[(i - 16) / 17.0 for i in range(32)])
    good = wav()
    yield "stereo16", good
    yield "mono16", wav(channels=1)
    yield "stereo-float", wav(bits=32, fmt_tag=3, data=floats)
    yield "mono-float", wav(channels=1, bits=32, fmt_tag=3, data=floats)
    yield "three-channels", wav(channels=3, frames=4)
    yield "no-channels", wav(channels=0, data=b"")
    yield "rate-zero", wav(rate=0)
    yield "empty-data", wav(data=b"")
    yield "truncated-data", wav(data_size=4096)
    yield "truncated-header", good[:30]
    yield "huge-riff", wav(riff_size=0xFFFFFFFF)
    yield "huge-data", wav(data_size=0xFFFFFFF0)
    yield "short-fmt", wav(fmt_size=8)
    yield "odd-bits", wav(bits=12)
    yield "garbage", bytes(random.Random(7).randrange(256) for _ in range(200))
    yield "not-riff", b"RIFX" + good[4:]


def main():
    rng = random.Random(20261225)
    for family, source in FAMILIES.items():
        folder = HERE / "corpus" / family
        folder.mkdir(parents=True, exist_ok=True)
        for name, data in family_seeds(rng, export_count(source)):
            (folder / name).write_bytes(data)
    folder = HERE / "corpus" / "wav_input"
    folder.mkdir(parents=True, exist_ok=True)
    for k, (name, data) in enumerate(wav_seeds()):
        # The first byte picks the block size the file is read in.
        (folder / name).write_bytes(bytes([k * 7 % 64]) + data)


if __name__ == "__main__":
    main()
