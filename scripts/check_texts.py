#!/usr/bin/env python3
"""Fails when a source asks `Lang` for a key that content/texts/ lacks.

Only keys that are written out in the call are seen. Those built from a number or a name are checked in tests/e2e/.
"""

import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

FOLDERS = ["engine", "client", "screens", "app"]

# The arguments that are keys: the first of `Get`, and all of `GetConcat`.
KEY_ARGUMENTS = re.compile(r"Lang::(?:Get\(([^(),]*)|GetConcat\(([^()]*))")
# A literal that nothing is added to.
WHOLE_KEY = re.compile(r'"([^"\s]+)"(?!\s*\+)')


def known_keys():
    texts = (path.read_text(encoding="utf-8") for path in (ROOT / "content/texts").glob("*.txt"))
    return {line.split("=")[0].strip() for text in texts for line in text.splitlines() if "=" in line}


def missing_keys(file, known):
    source = (ROOT / file).read_text(encoding="utf-8")
    for call in KEY_ARGUMENTS.finditer(source):
        for key in WHOLE_KEY.findall(call.group(call.lastindex)):
            if key not in known:
                number = source.count("\n", 0, call.start()) + 1
                yield f'{file}:{number}: there is no text for "{key}"'


def main():
    known = known_keys()
    files = [path for folder in FOLDERS for path in (ROOT / folder).rglob("*") if path.suffix in (".h", ".cpp")]
    found = [text for path in sorted(files) for text in missing_keys(path.relative_to(ROOT), known)]
    for text in found:
        print(text, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
