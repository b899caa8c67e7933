// Users' sign-in passwords: kept only as salted hashes, plain ones from
// earlier records accepted once and then hashed, the stored hash never
// taken for the password.
#include "frame/UserPassword.h"

#include "platform/dictionary/USERFILE.h"
#include "platform/kits/PasswordHash.h"
#include "platform/runtime/Strings.h"
#include "tests/platform/data/DataFixture.h"

namespace kv::testing {
namespace {

class UserPasswordTest : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    openNew(USERFILE);
    CLEAR(USERFILE);
    USR.RECORDID = 1;
    USR.USERID = "JD";
    USR.PASSWORD = "Sesame";  // as an earlier record kept it
    ADD(USERFILE);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  // The checks open and close the user file themselves.
  std::string storedPassword() {
    if (!IsOpen(USERFILE)) OPEN(USERFILE);
    CLEAR(USERFILE);
    USR.USERID = "JD";
    GET(USERFILE, USR.KEYUSERID);
    return CLIP(USR.PASSWORD.view());
  }
};

TEST_F(UserPasswordTest, APlainPasswordIsAcceptedOnceAndReplacedByItsHash) {
  EXPECT_EQ(CheckUserPassword("JD", "sesame"), UserPasswordCheck::Differs);
  EXPECT_EQ(storedPassword(), "Sesame");  // a wrong try changes nothing
  EXPECT_EQ(CheckUserPassword("jd", "Sesame"), UserPasswordCheck::Matches);
  std::string stored = storedPassword();
  EXPECT_TRUE(IsStoredPasswordHash(stored)) << stored;
  EXPECT_EQ(stored.find("Sesame"), std::string::npos);
  EXPECT_EQ(CheckUserPassword("JD", "Sesame"), UserPasswordCheck::Matches);
  EXPECT_EQ(CheckUserPassword("JD", "Sesame2"), UserPasswordCheck::Differs);
}

TEST_F(UserPasswordTest, TheStoredHashTypedInIsNotThePassword) {
  ASSERT_TRUE(SetUserPassword("JD", "Open Up"));
  std::string stored = storedPassword();
  ASSERT_TRUE(IsStoredPasswordHash(stored));
  EXPECT_EQ(CheckUserPassword("JD", stored), UserPasswordCheck::Differs);
  EXPECT_EQ(CheckUserPassword("JD", "Open Up"), UserPasswordCheck::Matches);
  EXPECT_EQ(CheckUserPassword("JD", "open up"), UserPasswordCheck::Differs);
}

TEST_F(UserPasswordTest, EachSettingTakesANewSaltAndAnUnknownUserIsTold) {
  ASSERT_TRUE(SetUserPassword("JD", "Open Up"));
  std::string first = storedPassword();
  ASSERT_TRUE(SetUserPassword("JD", "Open Up"));
  EXPECT_NE(storedPassword(), first);
  EXPECT_EQ(CheckUserPassword("ZZ", "Open Up"), UserPasswordCheck::NoSuchUser);
  EXPECT_FALSE(SetUserPassword("ZZ", "Open Up"));
}

}  // namespace
}  // namespace kv::testing
