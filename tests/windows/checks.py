#!/usr/bin/env python3
"""Checks on what the Windows build shows and plays under Wine (for wine_cases.sh).

usage:
  checks.py script PGM
      The text of a message box, in a screenshot of its client area (an 8-bit binary PGM), is drawn
      in real glyphs: its characters have several different shapes, none making up more than a
      third of them. Text drawn as empty boxes, or turned into question marks on the way, repeats
      one shape (or two: a question mark's hook and dot).
  checks.py inside PGM
      The box's text, in the same screenshot, lies wholly inside it: its ink keeps a margin of
      background from every edge. A box shrunk below its text, with its controls moved out to the
      left, cuts the text at the edge.
  checks.py caption TITLE REFERENCE
      TITLE and REFERENCE are screenshots (binary PPM) of the window manager's title bars of a box
      and of a window much wider than its caption, titled the same: the caption is drawn whole in
      the box's title bar, as wide as in the wide one's. A caption that does not fit is cut short
      (with an ellipsis) by the window manager and comes out narrower.
  checks.py sound RAW
      RAW, 16-bit samples as SDL's disk audio driver writes them, is not silence.
Exits 0 when the check holds, 1 when it does not (with a line on what was seen), 2 on a bad file.
"""
import collections
import sys

INK = 96  # grey levels below this are ink on a box's light background
BUTTON_RUN = 30  # a straight dark run at least this long is the OK button's border, not text


def read_netpbm(path, magic_wanted):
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
    if magic != magic_wanted or maxval > 255:
        raise ValueError(f"{path}: not an 8-bit binary {magic_wanted.decode()} file")
    channels = 3 if magic == b"P6" else 1
    row = width * channels
    pixels = data[position + 1 : position + 1 + row * height]
    if len(pixels) != row * height:
        raise ValueError(f"{path}: truncated")
    return [pixels[y * row : (y + 1) * row] for y in range(height)]


def read_pgm(path):
    """Rows of grey levels."""
    return read_netpbm(path, b"P5")


def read_ppm(path):
    """Rows of (red, green, blue) pixels."""
    rows = read_netpbm(path, b"P6")
    return [[tuple(row[x : x + 3]) for x in range(0, len(row), 3)] for row in rows]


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


MARGIN = 2  # background columns and rows that must separate a box's text from its edges


def check_inside(path):
    rows = [[value < INK for value in row] for row in read_pgm(path)]
    text = [row if longest_run(row) < BUTTON_RUN else [False] * len(row) for row in rows]
    inked_rows = [y for y, row in enumerate(text) if any(row)]
    if not inked_rows:
        print("inside: no text in the box")
        return False
    inked_columns = [x for x in range(len(text[0])) if any(row[x] for row in text)]
    left, right = inked_columns[0], len(text[0]) - 1 - inked_columns[-1]
    top = inked_rows[0]
    print(f"inside: the text's ink is {left} px from the left edge, {right} px from the right, "
          f"{top} px from the top of a {len(text[0])} x {len(text)} box")
    return min(left, right, top) >= MARGIN


LARGE_GAP = 24  # columns: wider gaps in a title bar part the caption from the icon and buttons


def ink_columns(pixels):
    """Columns of a title bar that differ from their row's background (its commonest colour)."""
    inked = set()
    for row in pixels:
        background = collections.Counter(row).most_common(1)[0][0]
        for x, pixel in enumerate(row):
            if sum(abs(a - b) for a, b in zip(pixel, background)) > 96:
                inked.add(x)
    return sorted(inked)


def caption_span(columns, width):
    """In a title bar much wider than its caption: the caption's first and last inked columns,
    the last column of what stands left of it (the icon; -1 for none) and the first of what
    stands right of it (the buttons; width for none)."""
    edges = [-1] + columns + [width]
    gaps = [(edges[i + 1] - edges[i], i) for i in range(len(edges) - 1)]
    left = max((g for g in gaps if edges[g[1]] < width // 2), default=None)
    right = max((g for g in gaps if edges[g[1] + 1] > width // 2), default=None)
    if left is None or right is None or left[0] < LARGE_GAP or right[0] < LARGE_GAP:
        raise ValueError("the reference title bar shows no caption standing apart")
    first, last = edges[left[1] + 1], edges[right[1]]
    return first, last, edges[left[1]], edges[right[1] + 1]


def check_caption(title_path, reference_path):
    reference = read_ppm(reference_path)
    reference_width = len(reference[0])
    first, last, icon_end, buttons = caption_span(ink_columns(reference), reference_width)
    wanted = last - first + 1
    title = read_ppm(title_path)
    width = len(title[0])
    right_part = reference_width - buttons  # the buttons' columns and the padding after them
    drawn = [x for x in ink_columns(title) if icon_end < x < width - right_part]
    span = drawn[-1] - drawn[0] + 1 if drawn else 0
    print(f"caption: drawn {span} px wide in a title bar of {width} px; whole it is {wanted} px")
    return abs(span - wanted) <= 2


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
    checks = {"script": check_script, "inside": check_inside, "caption": check_caption,
              "sound": check_sound}
    arguments = {"script": 1, "inside": 1, "caption": 2, "sound": 1}
    if len(sys.argv) < 2 or sys.argv[1] not in checks or len(sys.argv) != 2 + arguments[sys.argv[1]]:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        held = checks[sys.argv[1]](*sys.argv[2:])
    except (OSError, ValueError) as error:
        print(f"checks: {error}", file=sys.stderr)
        return 2
    return 0 if held else 1


if __name__ == "__main__":
    sys.exit(main())
