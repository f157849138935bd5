#!/usr/bin/python3
"""Makes the web folder's generated files: the file:// program.

usage: pack.py file-program TEMPLATE PROGRAM.js PROGRAM.wasm PROGRAM.data OUT.js

file-program: TEMPLATE (file-program.js) with the wasm and the data in base64 in place of its
  markers, followed by PROGRAM.js unchanged: one script that fetches nothing.
"""
import base64
import os
import sys


def file_program(template, program, wasm, data, out):
    text = open(template, encoding="utf-8").read()
    for marker, path in (("@WASM_BASE64@", wasm), ("@DATA_BASE64@", data)):
        if text.count(marker) != 1:
            sys.exit(f"pack.py: {template} must hold {marker} once")
        text = text.replace(marker, base64.b64encode(open(path, "rb").read()).decode("ascii"))
    with open(out, "w", encoding="utf-8") as file:
        file.write(text)
        file.write("\n")
        file.write(open(program, encoding="utf-8").read())


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    command, args = sys.argv[1], sys.argv[2:]
    if command == "file-program" and len(args) == 5:
        file_program(*args)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
