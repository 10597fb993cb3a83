#!/usr/bin/env python3
"""Fails when a game folder includes a header from a folder above it.

The layers, lowest first: platform < content < localisation < board < play < flow <
interface < app. platform/backend/ counts as platform. A folder may include its own
headers and those of any folder below it; tests/, bench/, fuzz/ and tools/ may include
anything. The game folders above platform include no SDL or emscripten header either.

  check-layers.py [--root DIR] [--list]

There is no list of exceptions: an include that points up is fixed, not let through.
--list prints every offending include as "including/file -> included/header".
"""
import argparse
import os
import re
import sys

LAYERS = ["platform", "content", "localisation", "board", "play", "flow", "interface", "app"]
RANK = {name: i for i, name in enumerate(LAYERS)}
# The game layers proper: only platform/backend/ talks to SDL or the browser.
NO_FRONT_END = {"content", "localisation", "board", "play", "flow", "interface"}
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
FRONT_END_HEADER = re.compile(r"^(SDL2?/|SDL[_.]|emscripten[/.])")


def layer_of(relative_path):
    first = relative_path.replace(os.sep, "/").split("/", 1)[0]
    return first if first in RANK else None


def resolve(root, including, target):
    """The repository path an include names: next to the including file first, then from the root."""
    beside = os.path.normpath(os.path.join(os.path.dirname(including), target))
    if os.path.isfile(os.path.join(root, beside)):
        return beside.replace(os.sep, "/")
    return os.path.normpath(target).replace(os.sep, "/")


def scan(root):
    """Yields (problem kind, including file, included header) for every include that breaks the order."""
    for layer in LAYERS:
        for directory, _, files in os.walk(os.path.join(root, layer)):
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/")
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                    for line in f:
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        bracket, target = m.groups()
                        if bracket == "<":
                            if layer in NO_FRONT_END and FRONT_END_HEADER.match(target):
                                yield "front end", path, target
                            continue
                        header = resolve(root, path, target)
                        above = layer_of(header)
                        if above is not None and RANK[above] > RANK[layer]:
                            yield "upward", path, header


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--list", action="store_true")
    args = parser.parse_args()
    root = os.path.abspath(args.root)

    problems = sorted(set(scan(root)))
    if args.list:
        for kind, source, header in problems:
            print(f"{source} -> {header}" if kind == "upward" else f"{source} -> <{header}>  # front end")
        return 0

    failures = problems
    for kind, source, header in failures:
        if kind == "upward":
            print(f"{source} includes {header}, which is in {layer_of(header)}/, above {layer_of(source)}/")
        else:
            print(f"{source} includes <{header}>: only platform/backend/ talks to the front end")
    if failures:
        print(f"{len(failures)} include(s) break the layer order: " + " < ".join(LAYERS))
        return 1
    print("layers in order: " + " < ".join(LAYERS))
    return 0


if __name__ == "__main__":
    sys.exit(main())
