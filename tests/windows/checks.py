#!/usr/bin/env python3
"""Checks on what the Windows build shows and plays under Wine (for wine_cases.sh).

usage:
  checks.py script PGM
      The text of a message box, in a screenshot of its client area (an 8-bit binary PGM), is drawn
      in real glyphs: its characters have several different shapes, none making up more than a
      third of them. Text drawn as empty boxes, or turned into question marks on the way, repeats
      one shape (or two: a question mark's hook and dot).
  checks.py sound RAW
      RAW, 16-bit samples as SDL's disk audio driver writes them, is not silence.
Exits 0 when the check holds, 1 when it does not (with a line on what was seen), 2 on a bad file.
"""
import collections
import sys

INK = 96  # grey levels below this are ink on a box's light background
BUTTON_RUN = 30  # a straight dark run at least this long is the OK button's border, not text


def read_pgm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, position = [], 0
    while len(fields) < 4:
        while data[position : position + 1].isspace():
            position += 1
        if data[position : position + 1] == b"#":
            position = data.index(b"\n", position)
            continue
        end = position
        while not data[end : end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    magic, width, height, maxval = fields[0], int(fields[1]), int(fields[2]), int(fields[3])
    if magic != b"P5" or maxval > 255:
        raise ValueError(f"{path}: not an 8-bit binary PGM")
    pixels = data[position + 1 : position + 1 + width * height]
    if len(pixels) != width * height:
        raise ValueError(f"{path}: truncated")
    return [pixels[y * width : (y + 1) * width] for y in range(height)]


def longest_run(row):
    best = run = 0
    for ink in row:
        run = run + 1 if ink else 0
        best = max(best, run)
    return best


def bands(rows):
    """Runs of consecutive rows holding ink: (first, end) pairs."""
    found, start = [], None
    for y, row in enumerate(rows + [[False]]):
        if any(row) and start is None:
            start = y
        elif not any(row) and start is not None:
            found.append((start, y))
            start = None
    return found


def glyph_shapes(rows):
    """The shapes of the text's characters: within each line, the runs of columns holding ink,
    each cropped to its inked rows. (A character with a gap between its strokes gives a shape
    for each part; that only adds shapes.)"""
    shapes = []
    for top, end in bands(rows):
        line = rows[top:end]
        if any(longest_run(row) >= BUTTON_RUN for row in line):
            continue  # the button
        columns = [tuple(row[x] for row in line) for x in range(len(line[0]))]
        start = None
        for x, column in enumerate(columns + [()]):
            if any(column) and start is None:
                start = x
            elif not any(column) and start is not None:
                cell = columns[start:x]
                used = [y for y in range(len(line)) if any(c[y] for c in cell)]
                shapes.append(tuple(tuple(c[used[0] : used[-1] + 1]) for c in cell))
                start = None
    return shapes


def check_script(path):
    rows = [[value < INK for value in row] for row in read_pgm(path)]
    shapes = glyph_shapes(rows)
    counts = collections.Counter(shapes)
    commonest = counts.most_common(1)[0][1] if counts else 0
    print(f"script: {len(shapes)} inked cells, {len(counts)} different shapes, "
          f"the commonest {commonest} times")
    # Question marks come in two parts, hook and dot, and empty boxes in one: a few shapes, each
    # repeated for every character.
    return len(counts) >= 4 and 3 * commonest <= len(shapes)


def check_sound(path):
    with open(path, "rb") as f:
        data = f.read()
    count = len(data) // 2
    if count == 0:
        print("sound: the file is empty")
        return False
    # The byte order the game asks for is not the point: silence is zero in either.
    loudest = 0.0
    for order in ("big", "little"):
        values = [int.from_bytes(data[2 * i : 2 * i + 2], order, signed=True)
                  for i in range(0, count, 7)]
        rms = (sum(v * v for v in values) / len(values)) ** 0.5
        loudest = max(loudest, rms)
    audible = sum(1 for i in range(0, count, 7) if data[2 * i : 2 * i + 2] != b"\0\0")
    share = audible / len(range(0, count, 7))
    print(f"sound: {count} samples, root mean square {loudest:.0f}, {100 * share:.0f} % not zero")
    return loudest > 100 and share > 0.1


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("script", "sound"):
        print(__doc__, file=sys.stderr)
        return 2
    try:
        held = (check_script if sys.argv[1] == "script" else check_sound)(sys.argv[2])
    except (OSError, ValueError) as error:
        print(f"checks: {error}", file=sys.stderr)
        return 2
    return 0 if held else 1


if __name__ == "__main__":
    sys.exit(main())
