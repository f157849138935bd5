"""Checks, entry by entry, that the art generator's catalogue (tools/artgen/catalogue.py) and the
game's (printed by catalogue_dump) agree: the same sheet files and sizes (the game's sheet just
holds its sprites), the same sprite numbers, and for every sprite the same rectangle and drawing
offsets. Prints every disagreement; exit status 1
when there is one.

usage: python3 catalogue_agreement.py CATALOGUE_DUMP ARTGEN_DIRECTORY
"""

import subprocess
import sys


def game_catalogue(dump):
    """{sheet: (file, (width, height), {sprite: (x, y, w, h, offsetX, offsetY)})} from the dump."""
    text = subprocess.run([dump], check=True, capture_output=True, text=True, timeout=60).stdout
    sheets = {}
    for line in text.splitlines():
        words = line.split()
        if words[0] == "sheet":
            sheets[int(words[1])] = (words[2], (int(words[4]), int(words[5])), {})
        elif words[0] == "sprite":
            sheet, number, *entry = (int(word) for word in words[1:])
            sheets[sheet][2][number] = tuple(entry)
        else:
            sys.exit(f"catalogue_agreement: unexpected line from {dump}: {line!r}")
    return sheets


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    dump, artgen = sys.argv[1:]
    sys.path.insert(0, artgen)
    import catalogue  # the generator's

    game = game_catalogue(dump)
    drawn = {n: (name, (width, height), table) for n, (name, width, height, table) in enumerate(catalogue.SHEETS)}
    problems = []
    if sorted(game) != sorted(drawn):
        problems.append(f"sheets: the game has {sorted(game)}, the generator {sorted(drawn)}")
    for sheet in sorted(set(game) & set(drawn)):
        game_file, game_size, game_table = game[sheet]
        drawn_file, drawn_size, drawn_table = drawn[sheet]
        if game_file != drawn_file:
            problems.append(f"sheet {sheet}: file {game_file} in the game, {drawn_file} in the generator")
        if game_size != drawn_size:
            problems.append(f"sheet {sheet}: {game_size[0]} x {game_size[1]} in the game, "
                            f"{drawn_size[0]} x {drawn_size[1]} in the generator")
        for number in sorted(set(game_table) | set(drawn_table)):
            ours, theirs = game_table.get(number), drawn_table.get(number)
            if ours != theirs:
                problems.append(f"sheet {sheet} sprite {number}: (x, y, w, h, offsetX, offsetY) "
                                f"{ours} in the game, {theirs} in the generator")
    for problem in problems:
        print(problem)
    compared = sum(len(table) for _, _, table in game.values())
    print(f"catalogue_agreement: {compared} sprites of {len(game)} sheets compared, "
          f"{len(problems)} disagreements")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
