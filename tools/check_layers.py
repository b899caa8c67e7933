#!/usr/bin/env python3
"""Checks that every source keeps to its layer (cmake/Layers.txt).

    python3 tools/check_layers.py [SOURCE_DIR]

Reads the layer table, then every C++ source under the folders it lists,
and names each #include of a folder that the source's layer may not
include, with the file, the line and the rule. It also refuses a source in
a folder that no row lists, and a folder library whose DEPS (its
CMakeLists.txt) differ from the layers its sources really include.

No source of a layer above the data layer names the database engine that
keeps a company: it includes no engine's header (SQLite's, libpq's, nor
the data layer's own engine sources) and its code names none of their
functions, types or files; a company is the same to it on either engine.

Calls by name count as well: a string naming a registered procedure is a
call of it, and a call of a procedure registered in a layer above the
caller's is refused unless the table lists it as a hand-off, with its
reason. A hand-off that no source makes any more is refused too, so that
the table stays the true graph.
Exits 1 when it found a fault, 2 when the table itself is wrong.
"""

import fnmatch
import os
import re
import sys
from dataclasses import dataclass, field

TABLE = "cmake/Layers.txt"
SOURCE_SUFFIXES = (".cpp", ".cc", ".h", ".hpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*["<]([^">]+)[">]')
KV_LIBRARY = re.compile(r"kv_library\s*\(([^)]*)\)")
HAND_OFF = "hand-off"
REGISTRATION = re.compile(r'KV_(?:EXPORTED|INTERNAL)_PROCEDURE\s*\(\s*(\w+)\s*\)|ProcedureRegistration\s+\w+\s*\{\s*"([^"]+)"')
NAME_LITERAL = re.compile(r'"([A-Za-z_][A-Za-z0-9_:]*)"')


# The database engines as a source might name them: their headers (and the
# data layer's sources that speak to them), and names in code.
DATA_LAYER = "data"
ENGINE_HEADERS = re.compile(r"^(sqlite3\.h|sqlite3ext\.h|libpq-fe\.h|libpq/.*|postgresql/.*|pqxx/.*|"
                            r"platform/data/(SqliteEngine|PostgresEngine)\.h)$")
ENGINE_NAMES = re.compile(r"(?i:\b\w*(?:sqlite|postgres)\w*\b)|\b(?:PQ[a-z]\w*|PG(?:conn|result)|pg_\w+|"
                          r"DatabasePath|DatabaseFileName)\b|\bkorvane\.db\b")


class TableError(Exception):
    """The layer table cannot be read; the message names its line."""


@dataclass
class Layer:
    name: str
    folder: str
    library: str
    may_include: set = field(default_factory=set)
    any_folder: bool = False
    line: int = 0

    def allows(self, other):
        return other is self or self.any_folder or other.name in self.may_include

    def rule(self):
        if not self.may_include:
            return f"{self.name} ({self.folder}) may include no other layer"
        return f"{self.name} ({self.folder}) may include only " + ", ".join(sorted(self.may_include))


def read_table(text):
    """The rows of the layer table, low to high; a row may name only rows above it."""
    layers = []
    by_name = {}
    for number, raw in enumerate(text.splitlines(), 1):
        words = raw.split("#", 1)[0].split()
        if not words or words[0] == HAND_OFF:
            continue
        if len(words) < 4:
            raise TableError(f"{TABLE}:{number}: a row is: name folder library may-include...")
        name, folder, library, allowed = words[0], words[1].rstrip("/"), words[2], words[3:]
        if name in by_name:
            raise TableError(f"{TABLE}:{number}: the layer {name} is there already")
        if any(folder == other.folder for other in layers):
            raise TableError(f"{TABLE}:{number}: the folder {folder} is there already")
        layer = Layer(name, folder, library, line=number)
        if allowed == ["*"]:
            layer.any_folder = True
        elif allowed != ["-"]:
            for other in allowed:
                if other not in by_name:
                    raise TableError(f"{TABLE}:{number}: {name} names {other}, which is no layer above it")
                layer.may_include.add(other)
        layers.append(layer)
        by_name[name] = layer
    return layers


@dataclass
class HandOff:
    caller: str     # the calling layer's name, or one source's path
    pattern: str    # the procedure called, or a shell pattern of names ("ARP*")
    reason: str
    line: int

    def covers(self, layer, procedure, path=""):
        caller = self.caller == path if "/" in self.caller else layer.name == self.caller
        return caller and fnmatch.fnmatchcase(procedure.upper(), self.pattern.upper())


def read_hand_offs(text, layers):
    """The calls by name up the layers that the table allows: "hand-off caller procedure reason...".

    The caller is a layer, or one source of it (its path) where only that
    source may name the procedures.
    """
    names = {layer.name for layer in layers}
    hand_offs = []
    for number, raw in enumerate(text.splitlines(), 1):
        words = raw.split("#", 1)[0].split()
        if not words or words[0] != HAND_OFF:
            continue
        if len(words) < 4:
            raise TableError(f"{TABLE}:{number}: a hand-off is: hand-off caller-layer procedure reason...")
        if words[1] not in names and "/" not in words[1]:
            raise TableError(f"{TABLE}:{number}: the hand-off names {words[1]}, which is no layer")
        hand_offs.append(HandOff(words[1], words[2], " ".join(words[3:]), number))
    return hand_offs


def layer_of(path, layers):
    """The layer whose folder holds the path (the longest folder that does), or None."""
    best = None
    for layer in layers:
        if path.startswith(layer.folder + "/") and (best is None or len(layer.folder) > len(best.folder)):
            best = layer
    return best


def project_roots(layers):
    """The first folder names of the project's paths: an include starting with one is ours."""
    return {layer.folder.split("/", 1)[0] for layer in layers}


def check_source(path, text, layers):
    """The faults of one source (its path relative to the project) and the layers it includes."""
    own = layer_of(path, layers)
    if own is None:
        return [f"{path}: in no layer of {TABLE}; give its folder a row there"], set()
    roots = project_roots(layers)
    faults = []
    used = set()
    for number, line in enumerate(text.splitlines(), 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        target = match.group(1)
        if target.split("/", 1)[0] not in roots:
            continue  # a system or third-party header
        included = layer_of(target, layers)
        where = f'{path}:{number}: includes "{target}"'
        if included is None:
            faults.append(f"{where}, which is in no layer of {TABLE}")
        elif not own.allows(included):
            faults.append(f"{where} of {included.name} ({included.folder}): {own.rule()} ({TABLE}:{own.line})")
        else:
            used.add(included.name)
    used.discard(own.name)
    return faults, used


def above_data(layer):
    """Whether a layer stands on the data layer: a library layer that may include it."""
    return layer is not None and not layer.any_folder and DATA_LAYER in layer.may_include


def engine_faults(path, text, layers):
    """Where a source of a layer above the data layer names a database engine."""
    own = layer_of(path, layers)
    if not above_data(own):
        return []
    faults = []
    for number, line in enumerate(without_comments(text).splitlines(), 1):
        match = INCLUDE.match(line)
        if match and ENGINE_HEADERS.match(match.group(1)):
            faults.append(f'{path}:{number}: includes "{match.group(1)}", a database engine\'s; '
                          f"only {DATA_LAYER} knows which engine keeps a company")
            continue
        if match:
            continue
        for name in ENGINE_NAMES.finditer(line):
            faults.append(f"{path}:{number}: names {name.group(0)}, a database engine's; "
                          f"only {DATA_LAYER} knows which engine keeps a company")
    return faults


def declared_deps(cmake_text):
    """The library and DEPS of a folder's kv_library call, or None when it makes none."""
    text = "\n".join(line.split("#", 1)[0] for line in cmake_text.splitlines())
    match = KV_LIBRARY.search(text)
    if not match:
        return None
    words = match.group(1).split()
    deps = words[words.index("DEPS") + 1:] if "DEPS" in words else []
    return words[0], deps


def check_deps(layer, cmake_text, used, layers):
    """A folder library's DEPS must be what its sources include: no more, no less, none above it."""
    declared = declared_deps(cmake_text)
    if declared is None:
        return []
    where = f"{layer.folder}/CMakeLists.txt"
    library, deps = declared
    if library != layer.library:
        return [f"{where}: makes {library}, but {TABLE}:{layer.line} names {layer.library} for {layer.folder}"]
    by_library = {other.library: other for other in layers}
    faults = []
    listed = set()
    for dep in deps:
        other = by_library.get(dep)
        if other is None:
            continue  # a package, not a layer
        listed.add(other.name)
        if not layer.allows(other):
            faults.append(f"{where}: DEPS {dep}: {layer.rule()} ({TABLE}:{layer.line})")
        elif other.name not in used:
            faults.append(f"{where}: DEPS {dep}, but nothing in {layer.folder} includes {other.folder}")
    by_name = {other.name: other for other in layers}
    for name in sorted(used - listed):
        faults.append(f"{where}: {layer.folder} includes {by_name[name].folder}, but DEPS does not list {by_name[name].library}")
    return faults


def without_comments(text):
    """The text with its comments blanked, line breaks kept, so that line numbers still hold."""
    def blank(match):
        kept = match.group(0)
        return kept if kept.startswith('"') or kept.startswith("'") else re.sub(r"[^\n]", " ", kept)
    return re.sub(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|//[^\n]*|/\*.*?\*/', blank, text, flags=re.S)


def registered_procedures(sources):
    """Each registered procedure's name (upper case) and the sources that register it."""
    owners = {}
    for path, text in sources.items():
        for match in REGISTRATION.finditer(without_comments(text)):
            name = match.group(1) or match.group(2)
            owners.setdefault(name.upper(), []).append(path)
    return owners


def check_calls_by_name(path, text, layers, owners, hand_offs, used_hand_offs):
    """The calls of one source, by a procedure's name, of a layer above its own and not handed off."""
    own = layer_of(path, layers)
    if own is None or own.any_folder:
        return []
    faults = []
    for number, line in enumerate(without_comments(text).splitlines(), 1):
        for match in NAME_LITERAL.finditer(line):
            name = match.group(1)
            for owner in owners.get(name.upper(), []):
                called = layer_of(owner, layers)
                if called is None or own.allows(called):
                    continue
                allowed = next((h for h in hand_offs if h.covers(own, name, path)), None)
                if allowed is not None:
                    used_hand_offs.add(allowed.line)
                    continue
                faults.append(f'{path}:{number}: calls "{name}" by name, a procedure of {called.name} ({owner}), '
                              f"a layer above {own.name}; list it as a hand-off, with its reason, in {TABLE}")
    return faults


DRAWN_TABLE_HEADING = "| layer | folder | library | may include | what it holds |"


def drawn_table_faults(layers, doc_text, doc="docs/architecture.md"):
    """Where the layer table drawn in the architecture document differs from the table.

    The drawing has a row per library layer, highest first, each with the
    row's folder, its library (first, in backquotes) and the layers it may
    include, by name, separated by commas ("nothing" for none); tests and
    benchmarks stand outside it.
    """
    lines = doc_text.splitlines()
    if DRAWN_TABLE_HEADING not in lines:
        return [f"{doc}: draws no layer table (a table headed {DRAWN_TABLE_HEADING})"]
    first = lines.index(DRAWN_TABLE_HEADING) + 2
    drawn = []
    for number, line in enumerate(lines[first:], first + 1):
        if not line.startswith("|"):
            break
        drawn.append((number, [cell.strip() for cell in line.strip().strip("|").split(" | ")]))
    wanted = [layer for layer in reversed(layers) if layer.library != "-"]
    by_name = {layer.name: layer for layer in wanted}
    faults = []
    for number, cells in drawn:
        layer = by_name.get(cells[0])
        if layer is None or len(cells) != 5:
            faults.append(f"{doc}:{number}: draws a row for {cells[0]}, which is no library layer of {TABLE}")
            continue
        where = f"{doc}:{number}: {layer.name}"
        folder = cells[1].strip("`").rstrip("/")
        if folder != layer.folder:
            faults.append(f"{where} is drawn in {folder}, but {TABLE}:{layer.line} puts it in {layer.folder}")
        library = re.match(r"`([^`]*)`", cells[2])
        if library is None or library.group(1) != layer.library:
            faults.append(f"{where} is drawn as {cells[2]}, but {TABLE}:{layer.line} names {layer.library}")
        drawn_includes = set() if cells[3] == "nothing" else {name.strip() for name in cells[3].split(",")}
        if drawn_includes != layer.may_include:
            missing = ", ".join(sorted(layer.may_include - drawn_includes)) or "nothing"
            extra = ", ".join(sorted(drawn_includes - layer.may_include)) or "nothing"
            faults.append(f"{where} may include what {TABLE}:{layer.line} says: the drawing lacks {missing} "
                          f"and adds {extra}")
    drawn_names = [cells[0] for _, cells in drawn if cells[0] in by_name]
    for layer in wanted:
        if layer.name not in drawn_names:
            faults.append(f"{doc}: draws no row for {layer.name} ({TABLE}:{layer.line})")
    for name in sorted({name for name in drawn_names if drawn_names.count(name) > 1}):
        faults.append(f"{doc}: draws {name} more than once")
    kept = [layer.name for layer in wanted if layer.name in drawn_names]
    misplaced = next(((a, b) for a, b in zip(dict.fromkeys(drawn_names), kept) if a != b), None)
    if misplaced:
        faults.append(f"{doc}: draws {misplaced[0]} where {TABLE}, highest first, has {misplaced[1]}")
    return faults


FAMILY_TABLE_HEADING = "| family | base | members |"


def drawn_family_faults(root, doc_text, doc="docs/architecture.md"):
    """Where the families drawn in the architecture document differ from the tree.

    A row names its base (first, in backquotes, then its header's path) and
    its members' files (the paths in backquotes; a pattern with "*" stands
    for part files). Each file must be there, the header must declare the
    base and each member's file must name it. A row whose base is still to
    come names no base, and then only its files are looked for.
    """
    lines = doc_text.splitlines()
    if FAMILY_TABLE_HEADING not in lines:
        return [f"{doc}: draws no table of the families (a table headed {FAMILY_TABLE_HEADING})"]
    faults = []
    first = lines.index(FAMILY_TABLE_HEADING) + 2
    for number, line in enumerate(lines[first:], first + 1):
        if not line.startswith("|"):
            break
        cells = [cell.strip() for cell in line.strip().strip("|").split(" | ")]
        if len(cells) != 3:
            faults.append(f"{doc}:{number}: a row of the families is: family | base | members")
            continue
        family, base, members = cells[0], re.findall(r"`([^`]+)`", cells[1]), re.findall(r"`([^`]+)`", cells[2])
        name = base[0] if len(base) >= 2 else None
        files = ([base[1]] if name else []) + [path for path in members if "/" in path and "*" not in path]
        for path in files:
            where = f"{doc}:{number}: {family}"
            if not os.path.isfile(os.path.join(root, path)):
                faults.append(f"{where}: {path} is not in the tree")
                continue
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
                text = without_comments(source.read())
            if name and not re.search(rf"\b{re.escape(name)}\b", text):
                said = "declares" if path == base[1] else "names"
                faults.append(f"{where}: {path} no longer {said} {name}")
    return faults


def source_files(root):
    """Every C++ source of the project, relative to root; build trees and hidden folders left out."""
    for folder, subfolders, files in os.walk(root):
        relative = os.path.relpath(folder, root)
        keep = []
        for sub in subfolders:
            inner = os.path.join(folder, sub)
            if sub.startswith(".") or (relative == "." and sub == "build"):
                continue
            if os.path.exists(os.path.join(inner, "CMakeCache.txt")):
                continue
            keep.append(sub)
        subfolders[:] = sorted(keep)
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.normpath(os.path.join(relative, name)).replace(os.sep, "/")


def check_tree(root):
    with open(os.path.join(root, TABLE), encoding="utf-8") as table:
        text = table.read()
    layers = read_table(text)
    hand_offs = read_hand_offs(text, layers)
    sources = {}
    for path in source_files(root):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            sources[path] = source.read()
    owners = registered_procedures(sources)
    faults = []
    used = {layer.name: set() for layer in layers}
    used_hand_offs = set()
    for path, source in sources.items():
        found, included = check_source(path, source, layers)
        faults += found
        faults += engine_faults(path, source, layers)
        faults += check_calls_by_name(path, source, layers, owners, hand_offs, used_hand_offs)
        own = layer_of(path, layers)
        if own is not None:
            used[own.name] |= included
    for hand_off in hand_offs:
        if hand_off.line not in used_hand_offs:
            faults.append(f"{TABLE}:{hand_off.line}: hand-off {hand_off.caller} {hand_off.pattern}: no source of "
                          f"{hand_off.caller} calls it up the layers any more; remove the row")
    for layer in layers:
        cmake = os.path.join(root, layer.folder, "CMakeLists.txt")
        if os.path.exists(cmake):
            with open(cmake, encoding="utf-8") as text:
                faults += check_deps(layer, text.read(), used[layer.name], layers)
    return faults


def run_check(argv, check, counted):
    """Runs a tree check on the source root (argv[1], else this tool's tree):
    prints each fault and, when there are any, their count followed by
    `counted`; exits 1 with faults, 2 when the tree could not be read."""
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    try:
        faults = check(root)
    except (TableError, OSError) as error:
        print(error, file=sys.stderr)
        return 2
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} {counted}", file=sys.stderr)
        return 1
    return 0


def main(argv):
    return run_check(argv, check_tree,
                     f"include(s), call(s) by name, engine name(s) or DEPS break the layers of {TABLE}")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
