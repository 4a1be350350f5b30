#!/usr/bin/env python3
"""Checks that the host's source folders include each other one way only.

window/ sits on top and dispatches to input/, render/ and services/; those
three stand on registry/, which stands on the portable core/. A folder may
include its own headers and those of the folders below it, never those of a
folder beside or above it. Prints every include that breaks the rule and the
folder dependencies found, and exits non-zero on a break.

Usage: include_layers.py <canvas_host/src>
"""
import pathlib
import re
import sys

ALLOWED = {
    "window": {"input", "render", "services", "registry", "core"},
    "input": {"registry", "core"},
    "render": {"registry", "core"},
    "services": {"registry", "core"},
    "registry": {"core"},
    "core": set(),
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/')


def main():
    src = pathlib.Path(sys.argv[1])
    found = {}
    breaks = []
    for path in sorted(src.glob("*/*")):
        folder = path.parent.name
        if path.suffix not in (".cpp", ".h"):
            continue
        if folder not in ALLOWED:
            breaks.append(f"{path}: folder {folder}/ is not in the layer table")
            continue
        for number, line in enumerate(path.read_text().splitlines(), 1):
            match = INCLUDE.match(line)
            if not match or match.group(1) == folder or match.group(1) == "orvo":
                continue
            target = match.group(1)
            found.setdefault(folder, set()).add(target)
            if target not in ALLOWED[folder]:
                breaks.append(f"{path}:{number}: {folder}/ must not include {target}/")
    for folder in ALLOWED:
        print(f"{folder}/ -> {', '.join(sorted(found.get(folder, ()))) or '(none)'}")
    for line in breaks:
        print(line)
    return 1 if breaks else 0


if __name__ == "__main__":
    sys.exit(main())
