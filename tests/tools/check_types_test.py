#!/usr/bin/env python3
"""The type check finds a type that two sources of one program define.

Run by CTest; by hand: python3 tests/layers/check_types_test.py
"""

import os
import sys
import tempfile
import unittest

SOURCE_DIR = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(SOURCE_DIR, "tools"))

import check_types  # noqa: E402


class Definitions(unittest.TestCase):
    # (source text, the types it defines for the whole program)
    CASES = [
        ("namespace kv {\nstruct Row {\n  int a;\n};\n}\n", [("kv::Row", 2)]),
        ("namespace kv {\nclass Window final : public Base {\n};\nenum class Kind { A, B };\n}\n",
         [("kv::Window", 2), ("kv::Kind", 4)]),
        ("namespace kv::pages {\ntemplate <typename T>\nstruct Box {};\n}\n", [("kv::pages::Box", 3)]),
        ("namespace kv {\nstruct Row;\nstruct Outer::Inner {};\n}\n", []),
        ("namespace kv {\nnamespace RowsInternal {\nstruct Row {};\n}\nnamespace {\nstruct Cell {};\n}\n}\n", []),
        ("namespace kv {\nvoid f() {\n  struct Local {};\n}\nstruct S {\n  struct Nested {};\n};\n}\n",
         [("kv::S", 5)]),
        ('// struct Commented {};\nconst char* t = "struct Quoted {";\n', []),
    ]

    def test_only_a_type_the_whole_program_sees_is_listed(self):
        for text, found in self.CASES:
            with self.subTest(text=text):
                self.assertEqual(check_types.shared_type_definitions(text), found)


class Tree(unittest.TestCase):
    def write(self, path, text):
        os.makedirs(os.path.dirname(os.path.join(self.root, path)), exist_ok=True)
        with open(os.path.join(self.root, path), "w", encoding="utf-8") as f:
            f.write(text)

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name
        self.write("cmake/Layers.txt", "run lib/run kv_run -\nsale lib/sale kv_sale run\ntests tests - *\n")
        self.write("lib/run/Batch.h", "#pragma once\nnamespace kv {\nstruct BatchRow {};\n}\n")
        self.write("lib/sale/Batch.cpp", '#include "lib/run/Batch.h"\nnamespace kv {\nvoid f(BatchRow&) {}\n}\n')
        self.write("tests/sale/SaleTest.cpp", "namespace kv {\nstruct SaleFixture {};\n}\n")
        self.write("tests/run/RunTest.cpp", "namespace kv {\nstruct SaleFixture {};\n}\n")

    def tearDown(self):
        self.folder.cleanup()

    def test_a_tree_whose_types_are_each_defined_once_passes(self):
        self.assertEqual(check_types.check_tree(self.root), [])
        self.assertEqual(check_types.main(["check_types.py", self.root]), 0)

    def test_a_second_library_definition_is_named_with_both_places(self):
        self.write("lib/sale/Lists.cpp", "namespace kv {\nstruct BatchRow {\n  int sale;\n};\n}\n")
        faults = check_types.check_tree(self.root)
        self.assertEqual(len(faults), 1, faults)
        self.assertTrue(faults[0].startswith("the library: kv::BatchRow is defined in 2 sources "
                                             "(lib/run/Batch.h:3, lib/sale/Lists.cpp:2)"), faults)
        self.assertEqual(check_types.main(["check_types.py", self.root]), 1)

    def test_a_test_type_that_meets_a_library_type_is_named_for_its_program(self):
        self.write("tests/sale/ListTest.cpp", "namespace kv {\nstruct BatchRow {};\n}\n")
        faults = check_types.check_tree(self.root)
        self.assertEqual(len(faults), 1, faults)
        self.assertTrue(faults[0].startswith("tests/sale: kv::BatchRow is defined in 2 sources"), faults)


if __name__ == "__main__":
    unittest.main(verbosity=2)
