#!/usr/bin/env python3
"""The money check finds arithmetic on the records' amounts outside
receivables/ and lets the rest pass.

Run by CTest; by hand: python3 tests/money/check_money_test.py
"""

import os
import shutil
import sys
import tempfile
import unittest

SOURCE_DIR = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(SOURCE_DIR, "tools"))

import check_money  # noqa: E402

FIELDS, PREFIXES = check_money.record_names(SOURCE_DIR)


def uses(code):
    return check_money.money_uses(code, FIELDS, PREFIXES)


class UsesInOneSource(unittest.TestCase):
    # (code, the uses found as "line:field")
    CASES = [
        ("Decimal open = Decimal(ARI.Amount) - ARI.AmountReconciled;", ["1:ARI.Amount", "1:ARI.AmountReconciled"]),
        ("total += ARDB.AMOUNT;", ["1:ARDB.AMOUNT"]),
        ("ARRB.AMOUNT -= x;", ["1:ARRB.AMOUNT"]),
        ("Decimal f(const ARINVRecord& invoice) {\n  return invoice.Retention * 2;\n}", ["2:invoice.Retention"]),
        ("Decimal d = ARIR.DiscountTaken.value() / n;", ["1:ARIR.DiscountTaken"]),
        ("Decimal due = ARI1.Amount\n    + tax;", ["1:ARI1.Amount"]),
        ("ARRCPTRecord r;\nx = 0 - r.REFUNDAMOUNT;", ["2:r.REFUNDAMOUNT"]),
        # no arithmetic
        ("ARI.Amount = x;", []),
        ("if (ARI.Amount == x) return;", []),
        ("Decimal gross = InvoiceGross(ARI);", []),
        ("line = -Decimal(ARR.Amount);", []),
        ("return -ARI.Amount;", []),
        ('text = "An amount of " + Decimal(ARDB.AMOUNT).toString(2) + ".";', []),
        ('row = CsvAmount(line.TOTALAMOUNT) + ",";', []),
        ("// ARI.Amount - ARI.AmountReconciled\n", []),
        ('const char* t = "ARI:Amount - ARI:AmountReconciled";', []),
        ("Decimal price = ARDB.QUANTITY * ARDB.UNITPRICE;", []),
        ("Decimal other = JCH.Amount + x;", []),
        ("bool b = ARI->Amount.isZero();", []),
    ]

    def test_each_use_is_judged(self):
        for code, expected in self.CASES:
            with self.subTest(code=code):
                self.assertEqual([f"{line}:{field}" for line, field in uses(code)], expected)


class PlantedTree(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="check_money_")
        for record in check_money.RECORDS:
            header = os.path.join(check_money.DICTIONARY, record + ".h")
            os.makedirs(os.path.join(self.root, check_money.DICTIONARY), exist_ok=True)
            shutil.copy(os.path.join(SOURCE_DIR, header), os.path.join(self.root, header))
        arithmetic = "Decimal open(const ARINVRecord& i) {\n  return i.Amount - i.AmountReconciled;\n}\n"
        self.write("receivables/InvoiceAmounts.cpp", arithmetic)
        self.write("tests/receivables/InvoiceAmountsTest.cpp", arithmetic)
        self.write("invoices/entry/DemoInvoiceLines.cpp", arithmetic)
        self.write("demo/DemoCompany.cpp", arithmetic)
        self.write("invoices/entry/UpdateARInv.cpp", "Decimal ok = InvoiceGross(ARI);\n")

    def tearDown(self):
        shutil.rmtree(self.root)

    def write(self, path, text):
        os.makedirs(os.path.dirname(os.path.join(self.root, path)), exist_ok=True)
        with open(os.path.join(self.root, path), "w", encoding="utf-8") as out:
            out.write(text)

    def test_a_tree_that_works_out_money_in_receivables_alone_passes(self):
        self.assertEqual(check_money.check(self.root), [])

    def test_a_planted_rule_outside_receivables_is_named_with_its_file_line_and_field(self):
        self.write("receipts/entry/UpdateARRecptList.cpp",
                   "void f() {\n  OPENRETENTION = Decimal(ARI.Retention) - ARI.RetentionReconciled;\n}\n")
        faults = check_money.check(self.root)
        self.assertEqual(len(faults), 2, faults)
        self.assertTrue(faults[0].startswith("receipts/entry/UpdateARRecptList.cpp:2: money arithmetic on ARI.Retention"))
        self.assertIn("receivables/", faults[0])
        self.assertIn("ARI.RetentionReconciled", faults[1])

    def test_the_allowlist_lets_a_file_through_and_refuses_an_entry_with_nothing_to_allow(self):
        self.write("invoices/batches/BrowseARBatch.cpp", "total = total + Decimal(ARIB.AMOUNT);\n")
        self.write(check_money.ALLOWLIST, "# why\ninvoices/batches/BrowseARBatch.cpp  The column's total.\n"
                   "invoices/entry/UpdateARInv.cpp  Its rule moved long ago.\n")
        faults = check_money.check(self.root)
        self.assertEqual(faults, [f"{check_money.ALLOWLIST}: invoices/entry/UpdateARInv.cpp works out no money any "
                                  "more; take it off the list"])

    def test_an_allowlist_entry_without_a_reason_is_refused(self):
        self.write(check_money.ALLOWLIST, "invoices/batches/BrowseARBatch.cpp\n")
        with self.assertRaises(SystemExit) as refused:
            check_money.check(self.root)
        self.assertIn("gives no reason", str(refused.exception))


if __name__ == "__main__":
    unittest.main()
