#!/usr/bin/env python3
"""The layer check refuses what breaks the layers and lets the rest pass.

Run by CTest; by hand: python3 tests/layers/check_layers_test.py
"""

import os
import sys
import tempfile
import unittest

SOURCE_DIR = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(SOURCE_DIR, "tools"))

import check_layers  # noqa: E402


def real_layers():
    with open(os.path.join(SOURCE_DIR, check_layers.TABLE), encoding="utf-8") as table:
        return check_layers.read_table(table.read())


class IncludesOfTheRealTable(unittest.TestCase):
    # (source, include, a text the fault must hold; None: the include is allowed)
    CASES = [
        ("platform/kits/GETCASE.cpp", '"customers/UpdateARCust.h"', "of customers (customers): kits (platform/kits) may include only"),
        ("platform/ui/Window.cpp", '"frame/FrameWindowManager.h"', "of frame (frame): ui (platform/ui)"),
        ("platform/runtime/Value.cpp", '"platform/data/File.h"', "runtime (platform/runtime) may include no other layer"),
        ("platform/data/File.cpp", '"platform/dictionary/ARCUST.h"', "of dictionary"),
        ("platform/dictionary/ARINV.cpp", '"receivables/InvoiceAmounts.h"', "of receivables (receivables)"),
        ("platform/ui/BROWSECLASS.cpp", '"receivables/InvoiceAmounts.h"', "of receivables"),
        ("receivables/InvoiceAmounts.cpp", '"platform/ui/Window.h"', "of ui (platform/ui): receivables (receivables)"),
        ("platform/pages/PageWriter.cpp", '"platform/ui/Window.h"', "of ui"),
        ("platform/pdf/PdfCanvas.cpp", '"platform/reportengine/Report.h"', "of reportengine"),
        ("platform/reportengine/Report.cpp", '"platform/kits/ZunMisc.h"', "of kits"),
        ("platform/qt/HostWindow.cpp", '"frame/ZunarLibrary.h"', "of frame"),
        ("frame/LetterCase.cpp", '"siblings/SiblingForms.h"', "of siblings (siblings): frame (frame)"),
        ("siblings/UpdateNotes.cpp", '"customers/UpdateARCust.h"', "of customers"),
        ("frame/ReportFrame.cpp", '"host/main.cpp"', "of host"),
        ("platform/kits/GETCASE.cpp", '"tests/platform/kits/SiblingTestSupport.h"', "of tests (tests)"),
        ("platform/kits/GETCASE.cpp", "<customers/UpdateARCust.h>", "of customers"),
        ("platform/ui/Window.cpp", '"platform/widgets/Button.h"', "which is in no layer of cmake/Layers.txt"),
        ("customers/UpdateARCust.cpp", '"frame/FrameWindowManager.h"', None),
        ("customers/CALCARVALUES.cpp", '"receivables/InvoiceAmounts.h"', None),
        ("customers/UpdateARCust.cpp", '"platform/kits/ZunMisc.h"', None),
        ("siblings/UpdateNotes.cpp", '"frame/FrameWindowManager.h"', None),
        ("frame/LetterCase.cpp", '"platform/kits/ZunMisc.h"', None),
        ("platform/kits/GETCASE.cpp", '"platform/kits/SiblingStore.h"', None),
        ("platform/reportengine/Report.cpp", '"platform/pages/PageWriter.h"', None),
        ("receivables/InvoiceAmounts.cpp", '"platform/dictionary/ARINV.h"', None),
        ("tests/customers/UpdateARCustTest.cpp", '"customers/UpdateARCust.h"', None),
        ("bench/bench_customers.cpp", '"customers/SearchARCust.h"', None),
        ("host/main.cpp", '"frame/ZunarLibrary.h"', None),
        ("platform/pdf/PdfDocument.cpp", '"qpdf/QPDF.hh"', None),
        ("platform/ui/JSPELL.cpp", "<hunspell/hunspell.hxx>", None),
    ]

    def test_each_include_is_judged_by_its_layers(self):
        layers = real_layers()
        for source, include, fault in self.CASES:
            with self.subTest(source=source, include=include):
                faults, _ = check_layers.check_source(source, f"// {source}\n\n#include {include}\n", layers)
                if fault is None:
                    self.assertEqual(faults, [])
                else:
                    self.assertEqual(len(faults), 1, faults)
                    self.assertIn(f'{source}:3: includes "{include.strip(chr(34) + "<>")}"', faults[0])
                    self.assertIn(fault, faults[0])
                    self.assertIn("cmake/Layers.txt", faults[0])

    def test_an_include_in_a_comment_or_a_string_is_no_include(self):
        text = '// see #include "customers/UpdateARCust.h"\nconst char* t = "#include \\"frame/X.h\\"";\n'
        faults, used = check_layers.check_source("platform/kits/GETCASE.cpp", text, real_layers())
        self.assertEqual(faults, [])
        self.assertEqual(used, set())

    def test_a_source_outside_every_layer_is_refused_once(self):
        text = '#include "platform/runtime/Value.h"\n#include "platform/ui/Window.h"\n'
        faults, _ = check_layers.check_source("widgets/Button.cpp", text, real_layers())
        self.assertEqual(faults, ["widgets/Button.cpp: in no layer of cmake/Layers.txt; give its folder a row there"])

    def test_the_real_table_points_no_arrow_upward(self):
        seen = set()
        for layer in real_layers():
            self.assertLessEqual(layer.may_include, seen, layer.name)
            seen.add(layer.name)


class EngineNames(unittest.TestCase):
    # (source, its text, what the fault must name; None: the source may name it)
    CASES = [
        ("customers/UpdateARCust.cpp", "#include <sqlite3.h>\n", '"sqlite3.h"'),
        ("frame/OpenDataFile.cpp", '#include "libpq-fe.h"\n', '"libpq-fe.h"'),
        ("platform/ui/BROWSECLASS.cpp", '#include "platform/data/SqliteEngine.h"\n', '"platform/data/SqliteEngine.h"'),
        ("host/main.cpp", '#include "platform/data/PostgresEngine.h"\n', '"platform/data/PostgresEngine.h"'),
        ("receivables/ReceiptAmounts.cpp", "int n = sqlite3_changes(db);\n", "names sqlite3_changes"),
        ("siblings/POSTINGCONTROL.cpp", "auto* r = PQexec(c, q);\n", "names PQexec"),
        ("siblings/POSTINGCONTROL.cpp", "PGresult* r = nullptr;\n", "names PGresult"),
        ("platform/dictionary/ARCUST.cpp", 'const char* t = "SELECT name FROM sqlite_master";\n', "names sqlite_master"),
        ("host/main.cpp", "if (exists(kv::DatabasePath(folder))) {}\n", "names DatabasePath"),
        ("frame/ZunarLibrary.cpp", 'auto s = std::string("korvane.db");\n', "names korvane.db"),
        ("customers/SearchARCust.cpp", "// SQLite hands the fields over\nint sqlite = 0;\n", "names sqlite"),
        ("customers/SearchARCust.cpp", "// what sqlite3_step gives, as PQexec would\n", None),
        ("platform/data/Connection.cpp", "#include <sqlite3.h>\nint n = sqlite3_changes(db);\n", None),
        ("platform/runtime/Value.cpp", "#include <sqlite3.h>\n", None),
        ("tests/platform/data/DataFixture.h", "#include <sqlite3.h>\nsqlite3_open(p, &db);\n", None),
        ("bench/bench_data.cpp", "#include <libpq-fe.h>\nPQexec(c, q);\n", None),
        ("customers/UpdateARCust.cpp", "#include <QtCore/QString>\nint PageCount = 0;\n", None),
    ]

    def test_only_the_data_layer_names_an_engine(self):
        layers = real_layers()
        for source, text, fault in self.CASES:
            with self.subTest(source=source, text=text):
                faults = check_layers.engine_faults(source, text, layers)
                if fault is None:
                    self.assertEqual(faults, [])
                else:
                    self.assertEqual(len(faults), 1, faults)
                    self.assertIn(fault, faults[0])
                    self.assertIn("only data knows which engine keeps a company", faults[0])


class TheTable(unittest.TestCase):
    BAD_TABLES = [
        ("low  a/low  kv_low  -\nhigh a/high kv_high low top\ntop a/top kv_top high\n", "Layers.txt:2: high names top, which is no layer above it"),
        ("low  a/low  kv_low  low\n", "Layers.txt:1: low names low"),
        ("low  a/low  kv_low  -\nlow  a/two  kv_two  -\n", "Layers.txt:2: the layer low is there already"),
        ("low  a/low  kv_low  -\ntwo  a/low  kv_two  -\n", "Layers.txt:2: the folder a/low is there already"),
        ("low  a/low  kv_low\n", "Layers.txt:1: a row is"),
    ]

    def test_a_wrong_table_is_refused_naming_its_line(self):
        for text, fault in self.BAD_TABLES:
            with self.subTest(table=text):
                with self.assertRaises(check_layers.TableError) as raised:
                    check_layers.read_table(text)
                self.assertIn(fault, str(raised.exception))

    def test_comments_and_blank_lines_are_skipped(self):
        layers = check_layers.read_table("# name folder library may-include\n\nlow a/low kv_low - # the bottom\n")
        self.assertEqual([(layer.name, layer.folder, layer.library, layer.line) for layer in layers],
                         [("low", "a/low", "kv_low", 3)])


class Deps(unittest.TestCase):
    TABLE = "run  lib/run  kv_run  -\ndata lib/data kv_data run\nui   lib/ui   kv_ui   run data\n"

    # (folder's layer, its CMakeLists.txt, layers its sources include, the faults)
    CASES = [
        ("ui", "kv_library(kv_ui DEPS kv_run kv_data PkgConfig::X)", {"run", "data"}, []),
        ("ui", "kv_library(kv_ui DEPS kv_run)", {"run", "data"},
         ["lib/ui/CMakeLists.txt: lib/ui includes lib/data, but DEPS does not list kv_data"]),
        ("ui", "kv_library(kv_ui DEPS kv_run kv_data)", {"run"},
         ["lib/ui/CMakeLists.txt: DEPS kv_data, but nothing in lib/ui includes lib/data"]),
        ("data", "kv_library(kv_data DEPS kv_run kv_ui)", {"run"},
         ["lib/data/CMakeLists.txt: DEPS kv_ui: data (lib/data) may include only run (cmake/Layers.txt:2)"]),
        ("data", "# kv_library(kv_data DEPS kv_ui)\nkv_library(kv_data DEPS kv_run)", {"run"}, []),
        ("data", "kv_library(kv_stuff DEPS kv_run)", {"run"},
         ["lib/data/CMakeLists.txt: makes kv_stuff, but cmake/Layers.txt:2 names kv_data for lib/data"]),
        ("data", "add_library(data SHARED x.cpp)", {"run"}, []),
    ]

    def test_deps_are_what_the_sources_include(self):
        layers = check_layers.read_table(self.TABLE)
        by_name = {layer.name: layer for layer in layers}
        for name, cmake, used, faults in self.CASES:
            with self.subTest(cmake=cmake, used=sorted(used)):
                self.assertEqual(check_layers.check_deps(by_name[name], cmake, used, layers), faults)


class Tree(unittest.TestCase):
    def write(self, root, path, text):
        os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as f:
            f.write(text)

    def test_a_tree_is_read_whole_and_a_missing_layer_folder_is_no_fault(self):
        with tempfile.TemporaryDirectory() as root:
            self.write(root, "cmake/Layers.txt",
                       "run lib/run kv_run -\nmoney money kv_money run\nbiz biz kv_biz run money\n")
            self.write(root, "lib/run/Value.h", "#pragma once\n")
            self.write(root, "lib/run/CMakeLists.txt", "kv_library(kv_run)\n")
            self.write(root, "biz/Sale.cpp", '#include "lib/run/Value.h"\n')
            self.write(root, "biz/CMakeLists.txt", "kv_library(kv_biz DEPS kv_run)\n")
            self.write(root, "build/dev/gen/layout.cpp", '#include "biz/Sale.h"\n')
            self.assertEqual(check_layers.check_tree(root), [])

            self.write(root, "lib/run/Bad.cpp", '#include <string>\n#include "biz/Sale.h"\n')
            self.write(root, "tools/Helper.cpp", "int main() {}\n")
            self.assertEqual(check_layers.check_tree(root), [
                'lib/run/Bad.cpp:2: includes "biz/Sale.h" of biz (biz): run (lib/run) may include no other layer '
                "(cmake/Layers.txt:1)",
                "tools/Helper.cpp: in no layer of cmake/Layers.txt; give its folder a row there",
            ])

    def test_the_program_fails_on_a_fault_and_on_a_wrong_table(self):
        with tempfile.TemporaryDirectory() as root:
            self.write(root, "cmake/Layers.txt", "run lib/run kv_run -\nbiz biz kv_biz run\n")
            self.write(root, "lib/run/Value.cpp", '#include "biz/Sale.h"\n')
            self.assertEqual(check_layers.main(["check_layers.py", root]), 1)
            self.write(root, "cmake/Layers.txt", "run lib/run kv_run biz\nbiz biz kv_biz run\n")
            self.assertEqual(check_layers.main(["check_layers.py", root]), 2)


class CallsByName(unittest.TestCase):
    TABLE = ("run lib/run kv_run -\nbiz biz kv_biz run\ntop top kv_top run biz\n"
             "{hand_offs}")
    TOP = '#include "lib/run/Procedures.h"\nvoid TopWindow() {}\nKV_EXPORTED_PROCEDURE(TopWindow);\n'
    BIZ = '#include "lib/run/Procedures.h"\nvoid BizList() {}\nKV_INTERNAL_PROCEDURE(BizList);\n'

    def tree(self, root, caller_text, hand_offs=""):
        Tree.write(self, root, "cmake/Layers.txt", self.TABLE.format(hand_offs=hand_offs))
        Tree.write(self, root, "lib/run/Procedures.h", "#pragma once\n")
        Tree.write(self, root, "top/TopWindow.cpp", self.TOP)
        Tree.write(self, root, "biz/BizList.cpp", self.BIZ)
        Tree.write(self, root, "biz/BizCaller.cpp", caller_text)

    # (the calling source, the hand-off rows, the faults)
    CASES = [
        ('void open() {\n  CallProcedure("TopWindow");\n}\n', "",
         ['biz/BizCaller.cpp:2: calls "TopWindow" by name, a procedure of top (top/TopWindow.cpp), a layer above biz; '
          "list it as a hand-off, with its reason, in cmake/Layers.txt"]),
        ('const char* names[] = {"x", "TOPWINDOW"};\n', "",
         ['biz/BizCaller.cpp:1: calls "TOPWINDOW" by name, a procedure of top (top/TopWindow.cpp), a layer above biz; '
          "list it as a hand-off, with its reason, in cmake/Layers.txt"]),
        ('void open() { CallProcedure("TopWindow"); }\n', "hand-off biz TopWindow The list opens the top window.\n", []),
        ('void open() { CallProcedure("TopWindow"); }\n', "hand-off biz Top* The list opens top windows.\n", []),
        ('void open() { CallProcedure("TopWindow"); }\n', "hand-off biz/BizCaller.cpp * Only this source names them.\n", []),
        ('void open() { CallProcedure("TopWindow"); }\n', "hand-off biz/Other.cpp * Only that source names them.\n",
         ['biz/BizCaller.cpp:1: calls "TopWindow" by name, a procedure of top (top/TopWindow.cpp), a layer above biz; '
          "list it as a hand-off, with its reason, in cmake/Layers.txt",
          "cmake/Layers.txt:4: hand-off biz/Other.cpp *: no source of biz/Other.cpp calls it up the layers any more; "
          "remove the row"]),
        ('// CallProcedure("TopWindow");\n/* "TopWindow" */ void open() { CallProcedure("BizList"); }\n', "", []),
        ('void open() { CallProcedure("BizList"); }\n', "hand-off biz TopWindow The list opens the top window.\n",
         ["cmake/Layers.txt:4: hand-off biz TopWindow: no source of biz calls it up the layers any more; remove the row"]),
    ]

    def test_an_upward_call_by_name_needs_its_hand_off(self):
        for caller, hand_offs, faults in self.CASES:
            with self.subTest(caller=caller, hand_offs=hand_offs):
                with tempfile.TemporaryDirectory() as root:
                    self.tree(root, caller, hand_offs)
                    self.assertEqual(check_layers.check_tree(root), faults)

    def test_a_call_down_the_layers_needs_no_hand_off(self):
        with tempfile.TemporaryDirectory() as root:
            self.tree(root, "int unused;\n")
            Tree.write(self, root, "top/TopCaller.cpp", 'void open() { CallProcedure("BizList"); }\n')
            self.assertEqual(check_layers.check_tree(root), [])

    def test_a_wrong_hand_off_row_is_refused_naming_its_line(self):
        layers = check_layers.read_table("run lib/run kv_run -\nbiz biz kv_biz run\n")
        for row, fault in [("hand-off biz TopWindow\n", "Layers.txt:1: a hand-off is"),
                           ("hand-off shop TopWindow Because.\n", "Layers.txt:1: the hand-off names shop, which is no layer")]:
            with self.subTest(row=row):
                with self.assertRaises(check_layers.TableError) as raised:
                    check_layers.read_hand_offs(row, layers)
                self.assertIn(fault, str(raised.exception))

    def test_the_real_table_reads_its_hand_offs_with_their_reasons(self):
        with open(os.path.join(SOURCE_DIR, check_layers.TABLE), encoding="utf-8") as table:
            text = table.read()
        hand_offs = check_layers.read_hand_offs(text, check_layers.read_table(text))
        self.assertTrue(hand_offs)
        with open(os.path.join(SOURCE_DIR, "docs", "architecture.md"), encoding="utf-8") as doc:
            drawn = doc.read()
        for hand_off in hand_offs:
            self.assertGreater(len(hand_off.reason.split()), 3, hand_off)
            self.assertIn(f"| {hand_off.caller} | `{hand_off.pattern}` | {hand_off.reason} |", drawn,
                          "docs/architecture.md draws every hand-off of the table")



class DrawnTable(unittest.TestCase):
    TABLE = "run lib/run kv_run -\ndata lib/data kv_data run\nui lib/ui kv_ui run data\ntests tests - *\n"
    HEADING = "| layer | folder | library | may include | what it holds |\n|---|---|---|---|---|\n"
    UI = "| ui | `lib/ui` | `kv_ui` | data, run | windows |\n"
    DATA = "| data | `lib/data/` | `kv_data` | run | files |\n"
    RUN = "| run | `lib/run` | `kv_run` (the bottom) | nothing | values |\n"

    def faults(self, rows):
        layers = check_layers.read_table(self.TABLE)
        return check_layers.drawn_table_faults(layers, "# Layers\n\n" + self.HEADING + rows + "\nAfter.\n")

    # (the drawn rows, the faults): the table drawn as it stands, then each way a drawing drifts from it
    CASES = [
        (UI + DATA + RUN, []),
        (UI.replace("data, run", "run") + DATA + RUN,
         ["docs/architecture.md:5: ui may include what cmake/Layers.txt:3 says: the drawing lacks data and adds nothing"]),
        (UI + DATA.replace("| run |", "| run, ui |") + RUN,
         ["docs/architecture.md:6: data may include what cmake/Layers.txt:2 says: the drawing lacks nothing and adds ui"]),
        (UI + DATA.replace("lib/data/", "lib/store") + RUN,
         ["docs/architecture.md:6: data is drawn in lib/store, but cmake/Layers.txt:2 puts it in lib/data"]),
        (UI + DATA + RUN.replace("kv_run", "kv_base"),
         ["docs/architecture.md:7: run is drawn as `kv_base` (the bottom), but cmake/Layers.txt:1 names kv_run"]),
        (UI + RUN, ["docs/architecture.md: draws no row for data (cmake/Layers.txt:2)"]),
        (UI + DATA + RUN + "| tests | `tests` | - | * | tests |\n",
         ["docs/architecture.md:8: draws a row for tests, which is no library layer of cmake/Layers.txt"]),
        (DATA + UI + RUN, ["docs/architecture.md: draws data where cmake/Layers.txt, highest first, has ui"]),
        (UI + DATA + DATA + RUN, ["docs/architecture.md: draws data more than once"]),
    ]

    def test_the_drawing_is_refused_where_it_drifts_from_the_table(self):
        for rows, faults in self.CASES:
            with self.subTest(rows=rows):
                self.assertEqual(self.faults(rows), faults)

    def test_a_document_without_the_drawing_is_refused(self):
        layers = check_layers.read_table(self.TABLE)
        self.assertEqual(check_layers.drawn_table_faults(layers, "# Layers\n"),
                         ["docs/architecture.md: draws no layer table (a table headed "
                          "| layer | folder | library | may include | what it holds |)"])

    def test_the_architecture_document_draws_the_real_table(self):
        with open(os.path.join(SOURCE_DIR, "docs", "architecture.md"), encoding="utf-8") as doc:
            self.assertEqual(check_layers.drawn_table_faults(real_layers(), doc.read()), [])


class DrawnFamilies(unittest.TestCase):
    HEADING = "| family | base | members |\n|---|---|---|\n"
    ROW = "| lists | `ListBase` (`lib/ui/ListBase.h`) | `biz/BrowseA.cpp`, `biz/BrowseB.cpp` |\n"
    COMING = "| forms | — (its base: to be named here) | `biz/UpdateA.cpp`, its part files (`biz/UpdateA*.cpp`) |\n"

    def faults(self, files, rows):
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                Tree.write(self, root, path, text)
            return check_layers.drawn_family_faults(root, "# Families\n\n" + self.HEADING + rows + "\nAfter.\n")

    FILES = {
        "lib/ui/ListBase.h": "#pragma once\nclass ListBase {};\n",
        "biz/BrowseA.cpp": '#include "lib/ui/ListBase.h"\nclass BrowseA : public ListBase {};\n',
        "biz/BrowseB.cpp": "struct BrowseB : ListBase {};\n",
        "biz/UpdateA.cpp": "void UpdateA() {}\n",
    }

    # (what changes in the tree, the faults): the tree as drawn, then each way it drifts from the drawing
    CASES = [
        ({}, []),
        ({"biz/BrowseB.cpp": "// once a ListBase\nstruct BrowseB : OtherBase {};\n"},
         ["docs/architecture.md:5: lists: biz/BrowseB.cpp no longer names ListBase"]),
        ({"lib/ui/ListBase.h": "#pragma once\nclass RowBase {};\n"},
         ["docs/architecture.md:5: lists: lib/ui/ListBase.h no longer declares ListBase"]),
        ({"biz/BrowseA.cpp": None},
         ["docs/architecture.md:5: lists: biz/BrowseA.cpp is not in the tree"]),
        ({"biz/UpdateA.cpp": None},
         ["docs/architecture.md:6: forms: biz/UpdateA.cpp is not in the tree"]),
    ]

    def test_the_families_are_refused_where_they_drift_from_the_tree(self):
        for change, faults in self.CASES:
            with self.subTest(change=change):
                files = {**self.FILES, **change}
                self.assertEqual(self.faults({p: t for p, t in files.items() if t is not None}, self.ROW + self.COMING),
                                 faults)

    def test_the_architecture_document_draws_the_families_of_the_tree(self):
        with open(os.path.join(SOURCE_DIR, "docs", "architecture.md"), encoding="utf-8") as doc:
            self.assertEqual(check_layers.drawn_family_faults(SOURCE_DIR, doc.read()), [])

if __name__ == "__main__":
    unittest.main(verbosity=2)
