#include <gtest/gtest.h>

#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/kits/ZunMisc.h"
#include "tests/siblings/MiscWindowsSupport.h"

namespace kv::testing {
namespace {

class PickLists : public MiscWindowsTest {
protected:
  void SetUp() override {
    MiscWindowsTest::SetUp();
    // Tax codes of the test's own in place of the demo's, added out of their order.
    OPEN(ARTCODE);
    EMPTY(ARTCODE);
    CLOSE(ARTCODE);
    for (auto [code, description, rate] : {std::tuple{"OH-MONT", "Montgomery County", 7.5},
                                           {"CO-BOUL", "Boulder County", 8.845},
                                           {"IA-STOR", "Story County", 7.0}}) {
      CLEAR(ARTCODE);
      ART.TAXCODE = code;
      ART.DESCRIPTION = description;
      ART.TOTALRATE = rate;
      add(ARTCODE);
    }
    // Two signatures besides the demo's customer attachment.
    for (auto [id, caption] : {std::pair{2u, "Dana Whitfield"}, {3u, "Carl Benson"}}) {
      CLEAR(IMAGES);
      IMG.RECORDID = id;
      IMG.Type = SignatureOwnerKind;
      IMG.NUMERICID = id - 1;
      IMG.CAPTION = caption;
      IMG.IMAGETYPE = "Bitmap";
      add(IMAGES);
    }
  }
};

struct PickCase {
  const char* name;
  const char* procedure;
  int request;
  const char* script;
};

void PrintTo(const PickCase& c, std::ostream* out) { *out << c.name; }

class PickListAnswers : public PickLists, public ::testing::WithParamInterface<PickCase> {};

// Select answers 1 with the highlighted row in the buffer; Close answers 2
// in select mode and 1 otherwise; a signature list shows signatures only.
TEST_P(PickListAnswers, AnswerAsTheRequestProtocolSays) {
  const PickCase& c = GetParam();
  Run r = run(c.procedure, c.request, c.script);
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, PickListAnswers,
    ::testing::Values(PickCase{"TaxCodeChosen", "BrowseTaxCodes", 4, R"(window "Select a Tax Code"
select ?BROWSE:1 2
press ?SELECT:2
expect closed 1
expect value ART:TAXCODE "IA-STOR"
expect value ART:DESCRIPTION "Story County"
)"},
                      PickCase{"TaxCodeClosed", "BrowseTaxCodes", 4, R"(select ?BROWSE:1 3
press ?CLOSE
expect closed 2
)"},
                      PickCase{"TaxCodesBrowsed", "BrowseTaxCodes", 0, R"(press ?CLOSE
expect closed 1
)"},
                      PickCase{"SignatureChosen", "BrowseSignatures", 4, R"(window "Select a Signature"
select ?BROWSE:1 1
press ?SELECT:2
expect closed 1
expect value IMG:CAPTION "Dana Whitfield"
)"},
                      PickCase{"NoThirdSignature", "BrowseSignatures", 4, R"(select ?BROWSE:1 3
press ?SELECT:2
window "Select a Signature"
close
expect closed 2
)"}),
    [](const ::testing::TestParamInfo<PickCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::testing
