#!/usr/bin/env python3
"""The unity check finds a using-directive at namespace scope and only there.

Run by CTest; by hand: python3 tests/layers/check_unity_test.py
"""

import os
import sys
import tempfile
import unittest

SOURCE_DIR = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(SOURCE_DIR, "tools"))

import check_unity  # noqa: E402


class Directives(unittest.TestCase):
    # (source text, the lines of the directives at namespace scope)
    CASES = [
        ("using namespace std;\n", [1]),
        ("namespace kv {\nnamespace Inner {}\nusing namespace Inner;\n}\n", [3]),
        ('extern "C" {\nusing namespace kv;\n}\n', [2]),
        ("namespace kv {\nvoid f() {\n  using namespace Inner;\n}\n}\n", []),
        ("namespace kv {\nstruct S {\n  void f() { using namespace Inner; }\n};\n}\n", []),
        ("// using namespace std;\nconst char* t = \"using namespace std;\";\n", []),
        ("namespace kv {\nvoid f() { if (x) { g(); } }\nusing namespace Later;\n}\n", [3]),
        ("namespace a::b {\nusing namespace c;\n}\n", [2]),
    ]

    def test_only_a_directive_at_namespace_scope_is_found(self):
        for text, lines in self.CASES:
            with self.subTest(text=text):
                self.assertEqual(check_unity.namespace_scope_directives(text), lines)

    def write(self, root, path, text):
        os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as f:
            f.write(text)

    def tree(self, root):
        self.write(root, "cmake/Layers.txt", "run lib/run kv_run -\ntests tests - *\nbench bench - *\n")
        self.write(root, "lib/run/Fine.cpp", "namespace kv {\nvoid f() { using namespace std; }\n}\n")
        self.write(root, "tests/run/FineTest.cpp", "namespace kv::testing {\nTEST(A, B) { using namespace kv; }\n}\n")
        self.write(root, "bench/bench_fine.cpp", "int main() {\n  using namespace kv;\n}\n")
        self.assertEqual(check_unity.check_tree(root), [])
        self.assertEqual(check_unity.main(["check_unity.py", root]), 0)

    # (a source planted in the tree, the fault's start): the library's, a
    # test's in a folder the table does not name, a benchmark's header
    PLANTED = [
        ("lib/run/Leaks.cpp", "namespace kv {\nnamespace LeaksInternal {}\nusing namespace LeaksInternal;\n}\n",
         "lib/run/Leaks.cpp:3: a using-directive at namespace scope"),
        ("tests/anywhere/deep/LeaksTest.cpp", "namespace kv::testing {\nnamespace {\n\nusing namespace fixture;\n}\n}\n",
         "tests/anywhere/deep/LeaksTest.cpp:4: a using-directive at namespace scope"),
        ("bench/BenchCompany.h", "#pragma once\nnamespace benchcompany {\nusing namespace kv;\n}\n",
         "bench/BenchCompany.h:3: a using-directive at namespace scope"),
    ]

    def test_the_tree_check_names_a_directive_in_the_library_the_tests_and_the_benchmarks(self):
        for path, text, fault in self.PLANTED:
            with self.subTest(path=path):
                with tempfile.TemporaryDirectory() as root:
                    self.tree(root)
                    self.write(root, path, text)
                    faults = check_unity.check_tree(root)
                    self.assertEqual(len(faults), 1, faults)
                    self.assertTrue(faults[0].startswith(fault), faults[0])
                    self.assertEqual(check_unity.main(["check_unity.py", root]), 1)

if __name__ == "__main__":
    unittest.main(verbosity=2)
