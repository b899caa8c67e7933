#!/usr/bin/env python3
"""Checks that the product's sources can share a unity unit.

    python3 tools/check_unity.py [SOURCE_DIR]

The build compiles a folder's sources a dozen at a time in one unit, so a
using-directive at namespace scope in one source reaches every source after
it in the unit: names then clash or resolve differently from a plain build.
The test programs and the benchmarks are built the same way. This names
each `using namespace` that stands at namespace scope in any source of a
layer of cmake/Layers.txt (the library's, and the tests' and benchmarks'
folders, whatever their subfolders), with its file and line; inside a
function or a class body it is fine. Exits 1 when it found one.
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import check_layers  # noqa: E402

TOKEN = re.compile(r"\busing\s+namespace\s+[\w:]+\s*;|[{};]")
OPENS_NAMESPACE = re.compile(r'(\bnamespace(\s+[\w:]+)?|\bextern\s+"[^"]*")\s*$')


def namespace_scope_directives(text):
    """The line numbers of the using-directives that stand at namespace scope."""
    code = check_layers.without_comments(text)
    code = re.sub(r'"(?:\\.|[^"\\\n])*"', '""', code)
    scopes = []  # True for a namespace's braces, False for any other
    statement_start = 0
    found = []
    for match in TOKEN.finditer(code):
        token = match.group(0)
        if token == "{":
            scopes.append(bool(OPENS_NAMESPACE.search(code[statement_start:match.start()].strip())))
        elif token == "}":
            if scopes:
                scopes.pop()
        elif token != ";" and all(scopes):
            found.append(code.count("\n", 0, match.start()) + 1)
        statement_start = match.end()
    return found


def check_tree(root):
    with open(os.path.join(root, check_layers.TABLE), encoding="utf-8") as table:
        layers = check_layers.read_table(table.read())
    faults = []
    for path in check_layers.source_files(root):
        if check_layers.layer_of(path, layers) is None:
            continue  # the layer check refuses a source outside every layer
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            for line in namespace_scope_directives(source.read()):
                faults.append(f"{path}:{line}: a using-directive at namespace scope reaches the other sources of "
                              "its unity unit; qualify the names or put it inside the function")
    return faults


def main(argv):
    return check_layers.run_check(argv, check_tree, "using-directive(s) at namespace scope")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
