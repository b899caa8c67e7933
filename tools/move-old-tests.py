#!/usr/bin/env python3
"""Moves test files left in the old test folders to the folders that mirror
the sources (run from the root of a merged tree, then commit):

    python3 tools/move-old-tests.py [BASE BRANCH]   # git mv, and include paths rewritten
    python3 tools/move-old-tests.py --dry           # print what would move

BASE and BRANCH (default bccc80da 31565f43, before and of the move) give
the renames of the move itself, so that includes of files it moved are
rewritten too. It serves the merge of branches begun before the move and
goes once they are all in.

A file of an old folder goes to the folder FOLDERS names, a file FILES names
to its own place; review where a new file in tests/reports (default
reports/aging) or in a mixed folder belongs. Includes of "tests/<old>/X.h"
and of a bare "X.h" that no longer stands beside its includer are rewritten
to the new path. CMakeLists.txt files of old folders are left for a look:
their additions go into the subsystem's tests/<subsystem>/CMakeLists.txt.
"""
import os, re, subprocess, sys

FOLDERS = {
 'batches':'invoices/batches','cards':'cards','contactreports':'reports/contacts','contacts':'contacts',
 'customerlists':'reports/customers','customers':'customers','data':'platform/data','demo':'demo',
 'designedforms':'platform/reportbuilder','drawprinting':'draws/printing','draws':'draws/entry',
 'expression':'platform/expression','frame':'frame','invoiceimport':'invoices/import','invoices':'invoices/entry',
 'jobbilling':'jobbilling','kits':'platform/kits','layouts':'invoices/layouts','orderlistings':'orders/printing',
 'orders':'orders/entry','pages':'platform/pages','pdf':'frame','pointofsale':'pointofsale',
 'postedreceipts':'receipts/posted','printing':'invoices/printing','qt':'platform/qt','receipts':'receipts/entry',
 'receivables':'receivables','reportbuilder':'platform/reportbuilder','reportformats':'reports/formats',
 'reports':'reports/aging','runtime':'platform/runtime','siblings':'siblings','tour':'demo','ui':'platform/ui',
 'voiding':'invoices/voiding','layers':'tools','money':'tools',
}
FILES = {
 'cards/CardDeviceClientTest.cpp':'platform/kits', 'cards/ExpressGatewayTest.cpp':'platform/kits',
 'customers/BrowseClassTest.cpp':'platform/ui', 'customers/RunCommandTest.cpp':'platform/ui',
 'customers/SessionSignOnTest.cpp':'platform/ui', 'customers/FileDropTest.cpp':'platform/ui',
 'customers/InvoiceEntryRecordsTest.cpp':'platform/dictionary', 'customers/InvoiceReceiptRecordsTest.cpp':'platform/dictionary',
 'customers/RecordPlaces.h':'platform/dictionary', 'customers/DemoInvoiceEntryRecordsTest.cpp':'invoices/entry',
 'designedforms/DemoQuilletBatchTest.cpp':'invoices/printing', 'designedforms/DesignedInvoiceFormTest.cpp':'invoices/printing',
 'designedforms/DesignedOrderFormTest.cpp':'orders/printing', 'designedforms/DesignedReportFormTest.cpp':'reports/formats',
 'designedforms/DemoQuilletReportFormsTest.cpp':'reports/statements',
 'drawprinting/PrintPriorDrawTest.cpp':'draws/entry',
 'frame/RecordNavigationTest.cpp':'platform/ui',
 'invoices/LimitReprintInvoicesTest.cpp':'invoices/printing',
 'jobbilling/GenerateUPBTest.cpp':'jobbilling/unitprice', 'jobbilling/UpdateUPBTest.cpp':'jobbilling/unitprice',
 'jobbilling/UnitPriceListsTest.cpp':'jobbilling/unitprice', 'jobbilling/UnitPriceReportsTest.cpp':'jobbilling/unitprice',
 'jobbilling/UnitPriceFixture.h':'jobbilling/unitprice',
 'pdf/PdfTestSupport.h':'support',
 'pointofsale/CashDrawerTest.cpp':'platform/kits',
 'reportformats/AgingSelectionTest.cpp':'reports/aging',
 'orders/OrderPrintCopyTest.cpp':'orders/printing', 'orders/OrderPrintOptionsTest.cpp':'orders/printing',
 'reports/EmailStatementsTest.cpp':'reports/statements', 'reports/StatementEmailQueueTest.cpp':'reports/statements',
 'reports/StatementReportTest.cpp':'reports/statements', 'reports/StatementSpreadsheetTest.cpp':'reports/statements',
 'reports/StatementWorkFilesTest.cpp':'reports/statements',
 'reports/InvoiceProofListingTest.cpp':'reports/proof', 'reports/JobStatusReportTest.cpp':'reports/proof',
 'reports/JobStatusSelectionTest.cpp':'reports/proof',
 'reports/TaxReportTest.cpp':'reports/tax', 'reports/DemoReportRunsTest.cpp':'reports/tax',
 'reports/CashReceiptReportTest.cpp':'receipts/posted', 'reports/ReceiptProofListingTest.cpp':'receipts/posted',
 'reports/ReceiptProofSelectionTest.cpp':'receipts/posted',
 'reports/OrderFormReportTest.cpp':'orders/printing', 'reports/OrderFulfilmentFormsTest.cpp':'orders/printing',
 'reports/PrintSpoolerTest.cpp':'platform/reportengine', 'reports/ReportTest.cpp':'platform/reportengine',
 'reports/RtfDocumentTest.cpp':'platform/reportengine', 'reports/RtfWriterTest.cpp':'platform/reportengine',
 'reports/ReportTestSupport.h':'platform/reportengine', 'reports/ReportPaperTest.cpp':'platform/reportengine',
 'reports/ReportTotalsTest.cpp':'platform/reportengine', 'reports/ScriptedReportTest.cpp':'frame',
 'reports/RichReportTest.cpp':'platform/reportengine', 'reports/SampleCustomerReport.cpp':'frame',
 'reports/SampleCustomerReport.h':'frame', 'reports/SampleReportTest.cpp':'frame',
 'reports/ReportFrameFixture.cpp':'frame', 'reports/ReportFrameFixture.h':'frame', 'reports/ReportFrameTest.cpp':'frame',
 'reports/ReportAppearanceTest.cpp':'frame', 'reports/PdfFileNameTest.cpp':'frame',
 'reports/ReportDumps.h':'reports', 'reports/FileSetReportFixture.h':'reports', 'reports/golden':'reports',
}

BASE, BRANCH = 'bccc80da', '31565f43'  # the commits before and of the move
KEEP = {'reports/ReportDumps.h', 'reports/FileSetReportFixture.h'}
OLD_INCLUDE_DIRS = ['customers', 'batches', 'data', 'reportformats']


def old_files():
    """(old, new) of each test file still in an old folder."""
    found = {}
    for folder, dest in FOLDERS.items():
        top = os.path.join('tests', folder)
        if not os.path.isdir(top):
            continue
        for name in sorted(os.listdir(top)):
            rel = f'{folder}/{name}'
            if name == 'CMakeLists.txt' or rel in KEEP or os.path.isdir(os.path.join(top, name)):
                continue
            target = FILES.get(rel, dest)
            if target != folder:
                found[rel] = f'{target}/{name}'
    return found


def renamed(base, branch):
    """old -> new (under tests/) of each file the branch moved."""
    out = subprocess.run(['git', 'diff', '--find-renames', '--name-status', base, branch, '--', 'tests'],
                         check=True, capture_output=True, text=True).stdout
    found = {}
    for line in out.splitlines():
        fields = line.split('\t')
        if fields[0].startswith('R'):
            found[fields[1][len('tests/'):]] = fields[2][len('tests/'):]
    return found


def main(argv):
    dry = '--dry' in argv
    refs = [a for a in argv if not a.startswith('--')]
    base = refs[0] if refs else BASE
    branch = refs[1] if len(refs) > 1 else BRANCH
    moves = old_files()
    if dry:
        for old, new in sorted(moves.items()):
            print(f'tests/{old} -> tests/{new}')
        return 0
    renames = {**renamed(base, branch), **moves}
    def where(includer, name):
        if name.startswith('tests/'):
            return renames.get(name[6:], name[6:])
        if '/' in name:
            return None
        for folder in [os.path.dirname(includer)] + OLD_INCLUDE_DIRS:
            candidate = f'{folder}/{name}'
            if candidate in renames:
                return renames[candidate]
            if os.path.exists(f'tests/{candidate}'):
                return candidate
        return None
    include = re.compile(r'^(\s*#\s*include\s+")([^"]+)(")', re.M)
    for dirpath, _, names in os.walk('tests'):
        for name in names:
            if not name.endswith(('.cpp', '.h')):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, 'tests')
            new_rel = moves.get(rel, rel)
            text = open(path, encoding='utf-8').read()
            def rewrite(m):
                target = where(rel, m.group(2))
                if target is None:
                    return m.group(0)
                if '/' not in m.group(2) and os.path.dirname(target) == os.path.dirname(new_rel):
                    return m.group(0)
                if m.group(2) == 'tests/' + target:
                    return m.group(0)
                return m.group(1) + 'tests/' + target + m.group(3)
            changed = include.sub(rewrite, text)
            if changed != text:
                open(path, 'w', encoding='utf-8').write(changed)
    for old, new in sorted(moves.items()):
        os.makedirs(os.path.dirname(f'tests/{new}'), exist_ok=True)
        subprocess.run(['git', 'mv', f'tests/{old}', f'tests/{new}'], check=True)
        print(f'tests/{old} -> tests/{new}')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
