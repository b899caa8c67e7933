#!/usr/bin/env python3
"""Checks that each class, struct, union and enum is defined once in a program.

    python3 tools/check_types.py [SOURCE_DIR]

Two sources that each define a type of one name in one namespace break the
one-definition rule: the compiler sees each alone, the linker keeps one
copy of their inline members, and a program may then run one type's code on
the other's data, which shows only as wrong values or a crash at run time.
The library's sources (every layer of cmake/Layers.txt) are one program; a
test program is its folder under tests/ (a subsystem's, subfolders and all,
but for a subfolder with a CMakeLists.txt of its own, which is a program of
its own) with tests/support, on top of the library. A type inside an anonymous namespace or a file's own namespace
(`...Internal`) is the file's alone and is left out; a definition repeated
in one file (a header's guard) is not counted twice. Names each type
defined in more than one source, with its places. Exits 1 when it found one.
"""

import collections
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import check_layers  # noqa: E402

TOKEN = re.compile(r"[{};]")
OPENS_NAMESPACE = re.compile(r"\bnamespace(\s+([\w:]+))?\s*$")
DEFINES_TYPE = re.compile(
    r"^(?:template\s*<[^;{}]*>\s*)?(?:struct|class|union|enum(?:\s+class|\s+struct)?)\s+"
    r"(?:\[\[[^\]]*\]\]\s*)?(\w+)(?:\s+final)?\s*(?::(?!:)[^{;]*)?$")


def shared_type_definitions(text):
    """(qualified name, line) of each type the source defines for the whole program."""
    code = check_layers.without_comments(text)
    code = re.sub(r'"(?:\\.|[^"\\\n])*"', '""', code)
    scopes = []  # the enclosing namespaces' names; None for any other braces
    statement_start = 0
    found = []
    for match in TOKEN.finditer(code):
        token = match.group(0)
        statement = code[statement_start:match.start()].strip()
        if token == "{":
            namespace = OPENS_NAMESPACE.search(statement)
            if namespace:
                scopes.append(namespace.group(2) or "")
            else:
                definition = DEFINES_TYPE.match(statement)
                if definition and all(s and not s.endswith("Internal") for s in scopes):
                    found.append(("::".join(scopes + [definition.group(1)]),
                                  code.count("\n", 0, match.start()) + 1))
                scopes.append(None)
        elif token == "}" and scopes:
            scopes.pop()
        statement_start = match.end()
    return found


def definitions_of(root, paths):
    """Each qualified name with the places that define it, once per file."""
    places = collections.defaultdict(dict)
    for path in paths:
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            for name, line in shared_type_definitions(source.read()):
                places[name].setdefault(path, line)
    return places


def clashes(places, label):
    faults = []
    for name, files in sorted(places.items()):
        if len(files) > 1:
            where = ", ".join(f"{path}:{line}" for path, line in sorted(files.items()))
            faults.append(f"{label}: {name} is defined in {len(files)} sources ({where}); rename one or keep it in "
                          "its file's own namespace")
    return faults


def check_tree(root):
    with open(os.path.join(root, check_layers.TABLE), encoding="utf-8") as table:
        layers = check_layers.read_table(table.read())
    library, tests = [], collections.defaultdict(list)
    for path in check_layers.source_files(root):
        parts = path.split("/")
        if parts[0] == "tests" and len(parts) > 2:
            tests[test_program(root, parts)].append(path)
            continue
        layer = check_layers.layer_of(path, layers)
        if layer is not None and layer.library != "-":
            library.append(path)
    shared = definitions_of(root, library)
    faults = clashes(shared, "the library")
    support = definitions_of(root, tests.pop("support", []))
    faults += clashes(merged(shared, support, only=support), "tests/support")
    shared = merged(shared, support)
    for program, paths in sorted(tests.items()):
        own = definitions_of(root, paths)
        faults += clashes(merged(shared, own, only=own), f"tests/{program}")
    return faults


def test_program(root, parts):
    """The test program of a source under tests/: its subsystem's folder, or
    the deepest folder between that has a CMakeLists.txt of its own."""
    program = parts[1]
    for depth in range(3, len(parts)):
        folder = "/".join(parts[1:depth])
        if os.path.exists(os.path.join(root, "tests", folder, "CMakeLists.txt")):
            program = folder
    return program


def merged(places, more, only=None):
    """The places of both; with `only`, of the names `only` defines alone."""
    names = only.keys() if only is not None else places.keys() | more.keys()
    return {name: {**places.get(name, {}), **more.get(name, {})} for name in names}


def main(argv):
    return check_layers.run_check(argv, check_tree, "type(s) defined in more than one source")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
