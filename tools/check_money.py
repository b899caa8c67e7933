#!/usr/bin/env python3
"""Checks that money is worked out in receivables/ and nowhere else.

    python3 tools/check_money.py [SOURCE_DIR]

The amount fields of the invoice, line, receipt and application records
(ARINV, ARINVB, ARDETB, ARDETAIL, ARRCPT, ARRCPTB, ARINVREC, ARINVREB) and
of the sales order and quote records (ORHEADER, ORQHEAD, ORDETAIL, ORQDET,
ORASHD, ORQASHD): every
DECIMAL field of platform/dictionary/<FILE>.h but quantities, prices and
percents) may be added, subtracted, multiplied, divided or negated only in
receivables/, where each money rule is one function; forms, reports and
postings call it. The check names each such use elsewhere with its file,
line and field. A field is read through its record's buffer (ARI.Amount) or
through a variable of the record's type (invoice.Amount).

Turning a field's sign alone (-Decimal(ARR.Amount)) is no arithmetic here:
a column shows a credit so. The files of tools/money_allowlist.txt are let through, each for the reason
it gives; an entry whose file has no such use any more is refused as well,
so that the list only ever shrinks. The demo company's made-up rows (files
named Demo*, the demo/ folder), the tests, the benchmarks and the platform
below receivables are not looked at. Exits 1 when it found a fault.
"""

import os
import re
import sys

RECORDS = ["ARINV", "ARINVB", "ARDETB", "ARDETAIL", "ARRCPT", "ARRCPTB", "ARINVREC", "ARINVREB",
           "ORHEADER", "ORQHEAD", "ORDETAIL", "ORQDET", "ORASHD", "ORQASHD"]
NOT_AMOUNTS = {"QUANTITY", "UNITPRICE", "QUOTEUNITPRICE", "CURRENTPERCENT", "PERCENTCOMPLETE", "PRIORPERCENT"}
DICTIONARY = "platform/dictionary"
ALLOWLIST = "tools/money_allowlist.txt"
SKIPPED_FOLDERS = {"receivables", "platform", "tests", "bench", "demo", "build", "cmake", "docs", "layouts", "tools"}
SOURCE_SUFFIXES = (".cpp", ".cc", ".h", ".hpp")


def record_names(root):
    """The amount fields and the buffer prefixes of the records."""
    fields, prefixes = set(), set()
    for record in RECORDS:
        with open(os.path.join(root, DICTIONARY, record + ".h"), encoding="utf-8") as header:
            text = header.read()
        fields.update(re.findall(r"DECIMAL<\s*\d+\s*,\s*\d+\s*>\s+(\w+)", text))
        prefixes.update(re.findall(r"\(prefix (\w+)\)", text))
        prefixes.update(re.findall(r"alias \w+ \(prefix (\w+)\)", text))
    return fields - NOT_AMOUNTS, prefixes


def blank_comments_and_strings(text):
    """The text with comments and the insides of literals blanked, lines kept."""
    out, i, n = [], 0, len(text)
    while i < n:
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
        elif text[i] in "\"'":
            j = i + 1
            while j < n and text[j] != text[i]:
                j += 2 if text[j] == "\\" else 1
            out.append(text[i] + re.sub(r"[^\n]", " ", text[i + 1:j]) + text[i:j + 1][-1:])
            i = j + 1
            continue
        else:
            out.append(text[i])
            i += 1
            continue
        out.append(re.sub(r"[^\n]", " ", text[i:j]))
        i = j
    return "".join(out)


OPERATOR_AFTER = re.compile(r"\s*(\+=|-=|\*=|/=|[-+*/](?![-+>/*=]))")
OPERATOR_BEFORE = re.compile(r"(\+=|-=|\*=|/=|(?<![-+])[-+*/])\s*$")


def operand_bounds(code, start, end):
    """The use widened over a Decimal(...) or (...) around it and a .value()."""
    wrapped = re.search(r"(?:\bDecimal\s*)?\(\s*$", code[:start])
    closing = re.match(r"(?:\s*\.\s*value\s*\(\s*\))?\s*\)", code[end:])
    if wrapped and closing:
        return wrapped.start(), end + closing.end()
    value = re.match(r"\s*\.\s*value\s*\(\s*\)", code[end:])
    return start, end + (value.end() if value else 0)


def is_unary_minus(code, operator_start):
    """Whether the - before a use only turns its sign, as a column shows it."""
    return re.search(r"(?:[=(,?:{;!]|\breturn)\s*$", code[:operator_start]) is not None


def is_text(code, position, forward):
    """Whether the operand beside an operator is a string (a + joining text)."""
    if forward:
        return re.match(r"\s*\"", code[position:]) is not None
    return re.search(r"\"\s*$", code[:position]) is not None


def money_uses(text, fields, prefixes):
    """(line, use) for each amount field taken into arithmetic in `text`."""
    code = blank_comments_and_strings(text)
    types = "|".join(record + "Record" for record in RECORDS)
    names = set(prefixes)
    names.update(re.findall(r"\b(?:%s)\b\s*(?:const\s*)?[&*]?\s*(\w+)\s*[=;,){(\[]" % types, code))
    use = re.compile(r"\b(%s)\s*(?:\.|->)\s*(%s)\b" % ("|".join(sorted(names)), "|".join(sorted(fields))))
    found = []
    for match in use.finditer(code):
        start, end = operand_bounds(code, match.start(), match.end())
        after = OPERATOR_AFTER.match(code[end:])
        before = OPERATOR_BEFORE.search(code[:start])
        arithmetic = False
        if after and not (after.group(1) == "+" and is_text(code, end + after.end(), True)):
            arithmetic = True
        if before and not (before.group(1) == "+" and is_text(code, before.start(), False)) and not (
                before.group(1) == "-" and is_unary_minus(code, before.start())):
            arithmetic = True
        if arithmetic:
            found.append((code.count("\n", 0, match.start()) + 1, f"{match.group(1)}.{match.group(2)}"))
    return found


def read_allowlist(root):
    """{path: reason} of the allow-list: one file a line, then its reason."""
    allowed = {}
    path = os.path.join(root, ALLOWLIST)
    if not os.path.exists(path):
        return allowed
    with open(path, encoding="utf-8") as listing:
        for number, line in enumerate(listing, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            parts = line.split(None, 1)
            if len(parts) < 2:
                raise SystemExit(f"{ALLOWLIST}:{number}: {parts[0]} gives no reason")
            allowed[parts[0]] = parts[1]
    return allowed


def sources(root):
    for folder, subfolders, files in os.walk(root):
        relative = os.path.relpath(folder, root).replace(os.sep, "/")
        if relative == ".":
            subfolders[:] = [s for s in subfolders if s not in SKIPPED_FOLDERS and not s.startswith((".", "build"))]
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES) and not name.startswith("Demo"):
                yield os.path.normpath(os.path.join(relative, name)).replace(os.sep, "/")


def check(root):
    """The faults found under `root`, each a line of text."""
    fields, prefixes = record_names(root)
    allowed = read_allowlist(root)
    faults, used = [], set()
    for path in sorted(sources(root)):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            uses = money_uses(source.read(), fields, prefixes)
        if not uses:
            continue
        if path in allowed:
            used.add(path)
            continue
        for line, field in uses:
            faults.append(f"{path}:{line}: money arithmetic on {field}; "
                          "write the rule as a function in receivables/ and call it")
    for path in sorted(set(allowed) - used):
        faults.append(f"{ALLOWLIST}: {path} works out no money any more; take it off the list")
    return faults


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    faults = check(os.path.abspath(root))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
