// The documents whose rows hang on them: deleting one through its relation
// manager (the framework's delete of a form) takes its rows along and
// leaves another document's alone, a receipt batch that holds receipts is
// refused, and a new document is numbered above every number its rows
// still name, so that no row left behind becomes a new document's.
#include <gtest/gtest.h>

#include <string>

#include "platform/dictionary/ARBATCHR.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/ARRETRECB.h"
#include "platform/dictionary/CMACT.h"
#include "platform/dictionary/CMGROUP.h"
#include "platform/dictionary/CMGRPMEM.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/dictionary/CSDETB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/dictionary/JCBILLDET.h"
#include "platform/dictionary/JCBILLHD.h"
#include "platform/dictionary/JCCOD.h"
#include "platform/dictionary/JCCOH.h"
#include "platform/dictionary/ORASHD.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/ORQASHD.h"
#include "platform/dictionary/ORQDET.h"
#include "platform/dictionary/ORQHEAD.h"
#include "platform/dictionary/ORSHIP.h"
#include "tests/platform/data/DataFixture.h"

namespace kv::testing {
namespace {

// A document file and the field of its number; a file of its rows and the
// field that names the document.
struct Owned {
  const char* name;
  File* parent;
  const char* parentField;
  File* child;
  const char* childField;
};

const Owned owned[] = {
    {"order lines", &ORHEADER, "ORDERID", &ORDETAIL, "ORDERID"},
    {"order bundles", &ORHEADER, "ORDERID", &ORASHD, "ORDERID"},
    {"bundle components", &ORASHD, "ASSEMBLYID", &ORDETAIL, "ASSEMBLYID"},
    {"quote lines", &ORQHEAD, "QUOTEID", &ORQDET, "QUOTEID"},
    {"quote bundles", &ORQHEAD, "QUOTEID", &ORQASHD, "QUOTEID"},
    {"quote bundle components", &ORQASHD, "ASSEMBLYID", &ORQDET, "ASSEMBLYID"},
    {"register sale lines", &CSHEADB, "RECORDID", &CSDETB, "HeaderID"},
    {"contact activities", &CMMASTER, "RecordID", &CMACT, "CMMID"},
    {"group members", &CMGROUP, "GROUPID", &CMGRPMEM, "GroupID"},
    {"draw history lines", &JCBILLHD, "BILLINGID", &JCBILLDET, "BILLINGID"},
    {"change order detail", &JCCOH, "COID", &JCCOD, "COID"},
    {"billing retention shares", &ARINVB, "InvoiceID", &ARRETRECB, "InvoiceID"},
};

class DocumentRelations : public DataTest, public ::testing::WithParamInterface<Owned> {
protected:
  static void set(File& file, const char* field, long value) {
    const int index = file.layout().fieldIndex(field);
    ASSERT_GE(index, 0) << field;
    file.field(static_cast<std::size_t>(index)).set(Value(value));
  }

  // A record of the file: the fields of its unique keys (its number, a
  // line's place) `id`, then `field` set to `value`.
  static void add(File& file, const char* field, long value, long id) {
    CLEAR(file);
    for (const KeyDecl& key : file.layout().keys()) {
      if (!key.unique()) continue;
      for (const KeyComponent& c : key.components) file.field(c.field).set(Value(id));
    }
    set(file, field, value);
    ADD(file);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  static long count(File& file, const char* field, long value) {
    long n = 0;
    const int index = file.layout().fieldIndex(field);
    SET(file);
    for (NEXT(file); ERRORCODE() == 0; NEXT(file)) {
      if (file.field(static_cast<std::size_t>(index)).get().toString() == std::to_string(value)) ++n;
    }
    return n;
  }
};

TEST_P(DocumentRelations, ADeletedDocumentTakesItsRowsAlong) {
  const Owned& o = GetParam();
  for (File* f : {o.parent, o.child}) {
    CREATE(*f);
    OPEN(*f);
  }
  add(*o.parent, o.parentField, 7, 7);
  add(*o.parent, o.parentField, 8, 8);
  add(*o.child, o.childField, 7, 1);
  add(*o.child, o.childField, 7, 2);
  add(*o.child, o.childField, 8, 3);
  CLEAR(*o.parent);
  set(*o.parent, o.parentField, 7);
  GET(*o.parent, Key{o.parent, 0});
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_EQ(o.parent->relate().Delete(false), Level::Benign) << o.name;
  EXPECT_EQ(count(*o.child, o.childField, 7), 0) << o.name;
  EXPECT_EQ(count(*o.child, o.childField, 8), 1) << o.name;
  for (File* f : {o.child, o.parent}) CLOSE(*f);
}

// A row left behind under number 9 keeps a new document from taking 9.
TEST_P(DocumentRelations, ANewDocumentTakesANumberNoRowNames) {
  const Owned& o = GetParam();
  for (File* f : {o.parent, o.child}) {
    CREATE(*f);
    OPEN(*f);
  }
  add(*o.parent, o.parentField, 4, 4);
  add(*o.child, o.childField, 9, 1);
  CLEAR(*o.parent);
  ASSERT_TRUE(ReserveAutoNumber(*o.parent));
  const int index = o.parent->layout().fieldIndex(o.parentField);
  EXPECT_EQ(o.parent->field(static_cast<std::size_t>(index)).get().toString(), "10") << o.name;
  ReleaseAutoNumber(*o.parent);
  for (File* f : {o.child, o.parent}) CLOSE(*f);
}

INSTANTIATE_TEST_SUITE_P(Documents, DocumentRelations, ::testing::ValuesIn(owned),
                         [](const ::testing::TestParamInfo<Owned>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c) {
                             if (*c != ' ') name += *c;
                           }
                           return name;
                         });

class ReceiptBatchRelation : public DataTest {};

// A receipt batch with a receipt cannot be deleted; an empty one can.
TEST_F(ReceiptBatchRelation, ABatchThatHoldsReceiptsIsNotDeleted) {
  for (File* f : {&ARBATCHR, &ARRCPTB}) {
    CREATE(*f);
    OPEN(*f);
  }
  for (USHORT id : {USHORT(3), USHORT(4)}) {
    CLEAR(ARBATCHR);
    ARBR.BATCHID = id;
    ADD(ARBATCHR);
  }
  CLEAR(ARRCPTB);
  ARRB.ReceiptNumber = 1;
  ARRB.BATCHID = 3;
  ADD(ARRCPTB);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  for (USHORT id : {USHORT(3), USHORT(4)}) {
    CLEAR(ARBATCHR);
    ARBR.BATCHID = id;
    GET(ARBATCHR, ARBR.KEYBATCHID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    EXPECT_EQ(RELATE::ARBATCHR.Delete(false) == Level::Benign, id == 4) << id;
  }
  EXPECT_EQ(RECORDS(ARBATCHR), 1);
  EXPECT_EQ(RECORDS(ARRCPTB), 1);
  for (File* f : {&ARRCPTB, &ARBATCHR}) CLOSE(*f);
}

}  // namespace
}  // namespace kv::testing
