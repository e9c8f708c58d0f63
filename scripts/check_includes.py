#!/usr/bin/env python3
"""Fails when a source includes from a layer above its own, or uses a library that its place keeps out."""

import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

LAYERS = ["base", "serialization", "battle", "protocol", "platform", "engine", "client", "screens", "app"]

# The folders that each folder may include from.
ALLOWED = {layer: set(LAYERS[: index + 1]) for index, layer in enumerate(LAYERS)}
ALLOWED["platform"] -= {"battle", "protocol"}  # It knows nothing of the game.
ALLOWED["engine"] -= {"battle", "protocol"}
ALLOWED["server"] = ALLOWED["protocol"] | {"server"}
ALLOWED["tools"] = set(LAYERS) | {"tools"}

# (what is included, whether a file may include it, the rule in words)
RESTRICTED = [
    (r"SDL|GLES|EGL", lambda file: file.parts[0] == "platform", "only platform/ uses SDL and GL"),
    (r"boost/(asio|beast)", lambda file: file.suffix == ".cpp", "Asio and Beast stay out of headers"),
    (
        r"serialization/net/|base/Task\.h|(chrono|ctime|thread|mutex|random|unordered_map|unordered_set)$",
        lambda file: file.parts[0] != "battle",
        "the simulation has no socket, clock, thread or unordered container",
    ),
]

INCLUDE = re.compile(r'\s*#\s*include\s*(["<])([^">]+)')


def violations(file):
    layer = file.parts[0]
    for number, line in enumerate((ROOT / file).read_text(encoding="utf-8").splitlines(), 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        quote, included = match.groups()
        if quote == '"' and included.split("/")[0] not in ALLOWED[layer]:
            yield f"{file}:{number}: {layer}/ may not include {included}"
        for pattern, is_allowed, rule in RESTRICTED:
            if re.match(pattern, included) and not is_allowed(file):
                yield f"{file}:{number}: {included}: {rule}"


def main():
    files = [path for folder in ALLOWED for path in (ROOT / folder).rglob("*") if path.suffix in (".h", ".cpp")]
    found = [text for path in sorted(files) for text in violations(path.relative_to(ROOT))]
    for text in found:
        print(text, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
