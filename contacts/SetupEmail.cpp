// SetupEmail: "Server Information", how the signed-on user's contact mail
// leaves: handed to the outside mail program, through the user's own SMTP
// server, or through the maker's mail service.
//
// The window edits a copy: nothing changes until OK, which writes the user
// record and then this thread's send settings (ContactMailSettings.h). The
// password is never shown: a blank entry keeps the stored one, a typed one
// is stored sealed. The maker's service shows its host, port and account
// and cannot be edited; its password belongs to the installation and is
// never copied into a user's record.
#include <string>

#include "contacts/ContactMailSettings.h"
#include "frame/FrameWindowManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/expression/Bindings.h"
#include "platform/kits/MailSettings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace SetupEmailInternal {

constexpr const char* caption = "Server Information";
constexpr long MaxPort = 65535;

// What the user typed for a server of the user's own, kept while the
// maker's service is chosen so that choosing "User" again brings it back.
struct OwnServer {
  std::string server;
  LONG port = 0;
  std::string method;
  std::string login;
  std::string password;
};

std::string methodOf(const USERFILERecord& user) {
  if (user.EMAILSSL == 0 && user.EMAILTLS == 0) return "None";
  return user.EMAILSSL == 1 ? "Use SSL" : "Use TLS";
}

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("SetupEmail"), Form(window) {
    Names.bindVariable("MOD:EMAILSERVERTYPE", ServerType);
    Names.bindVariable("MOD:EMAILSERVER", Server);
    Names.bindVariable("MOD:EMAILPORT", Port);
    Names.bindVariable("LOC:ENCRYPTIONMETHOD", EncryptionMethod);
    Names.bindVariable("MOD:EMAILAUTHUSER", Login);
    Names.bindVariable("MOD:EMAILAUTHPASSWORD", Password);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    if (!IsOpen(USERFILE)) {
      OPEN(USERFILE);
      if (ERRORCODE() != 0) {
        MESSAGE("The user file could not be opened: " + ERROR(), caption, Icon::Exclamation);
        return Level::Notify;
      }
      opened_ = true;
    }
    if (!readUser()) {
      MESSAGE("There is no user record for " + CLIP(UserID.view()) + ", so no mail settings can be kept.", caption,
              Icon::Exclamation);
      return Level::Notify;
    }
    showUser();
    OpenFrameWindow(Form, &Names);
    F10AcceptsOk = true;
    ApplyUserFont();
    AlertFrameKeys();
    RememberEntries({"?MOD:EMAILSERVER", "?MOD:EMAILAUTHUSER"});
    SetUpHelp("SetupEmail");
    showGroup();
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    if (opened_) CLOSE(USERFILE);
    opened_ = false;
    return level;
  }

  int TAKEACCEPTED() override {
    int level = FrameWindowManager::TAKEACCEPTED();
    if (level) return level;
    int field = ACCEPTED();
    if (field == window->number("?MOD:EMAILSERVERTYPE")) chooseServerType();
    else if (field == window->number("?OK")) save();
    return Level::Benign;
  }

private:
  static bool readUser() {
    CLEAR(USERFILE);
    USR.USERID = UserID;
    GET(USERFILE, USR.KEYUSERID);
    return ERRORCODE() == 0;
  }

  void showUser() {
    ServerType = TRIM(USR.EMAILSERVERTYPE.view());
    Server = USR.EMAILSERVER;
    Port = USR.EMAILPORT;
    EncryptionMethod = methodOf(USR);
    Login = USR.EMAILLOGIN;
    Password = "";
    keepOwnServer();
  }

  bool isMakerService() const { return CLIP(ServerType.view()) == MakerServiceType; }

  void keepOwnServer() {
    own_ = {CLIP(Server.view()), Port, CLIP(EncryptionMethod.view()), CLIP(Login.view()), CLIP(Password.view())};
  }

  void chooseServerType() {
    std::string chosen = CLIP(ServerType.view());
    if (chosen == MakerServiceType) {
      if (shownType_ != MakerServiceType) keepOwnServer();
      MakerMailService maker = InstallationMakerMailService(INIPATH.view());
      Server = maker.server;
      Port = MakerServicePort;
      EncryptionMethod = "Use SSL";
      Login = maker.account;
      Password = "";
    } else if (chosen == "User") {
      Server = own_.server;
      Port = own_.port;
      EncryptionMethod = own_.method;
      Login = own_.login;
      Password = own_.password;
    }
    showGroup();
  }

  // None hides the server's fields; the maker's service shows them greyed.
  void showGroup() {
    std::string type = CLIP(ServerType.view());
    shownType_ = type;
    int group = window->number("?EMAILGROUP");
    (*window)[group].hidden = type == "None";
    for (Control& control : window->controls()) {
      if (control.layout().parent != group) continue;
      control.hidden = type == "None";
      control.disabled = type == MakerServiceType;
    }
    DISPLAY();
  }

  void save() {
    Update();
    if (Port < 0 || Port > MaxPort) {
      MESSAGE("The port is a number from 1 to " + std::to_string(MaxPort) + ".", caption, Icon::Exclamation);
      SELECT(window->number("?MOD:EMAILPORT"));
      return;
    }
    std::string typed = isMakerService() ? std::string() : CLIP(Password.view());
    if (typed.size() > MaxMailPasswordLength) {
      MESSAGE("A password may have " + std::to_string(MaxMailPasswordLength) + " characters at the most.", caption,
              Icon::Exclamation);
      SELECT(window->number("?MOD:EMAILAUTHPASSWORD"));
      return;
    }
    std::optional<std::string> sealed = SealMailPassword(typed);
    if (!sealed) {
      TellWriteFailure("The password could not be sealed: the mail key cannot be made or read.", caption);
      return;
    }
    if (!readUser()) {
      TellWriteFailure("Your user record could not be read again: " + ERROR(), caption);
      return;
    }
    std::string method = CLIP(EncryptionMethod.view());
    USR.EMAILSERVERTYPE = CLIP(ServerType.view());
    USR.EMAILSERVER = TRIM(Server.view());
    USR.EMAILPORT = static_cast<USHORT>(Port);
    USR.EMAILLOGIN = TRIM(Login.view());
    USR.EMAILSSL = method == "Use SSL" ? 1 : 0;
    USR.EMAILTLS = method == "Use TLS" ? 1 : 0;
    if (!typed.empty()) USR.EMAILPASSWORD = *sealed;
    PUT(USERFILE);
    if (ERRORCODE() != 0) {
      TellWriteFailure(ERROR() + " Saving UserFile", caption);
      SETRESPONSE(RequestCancelled);
      return;
    }
    ThreadMailSettings() = MailSettingsOf(USR);
    SETRESPONSE(RequestCompleted);
  }

  Window& Form;
  Bindings Names;
  STRING<10> ServerType;
  STRING<80> Server;
  LONG Port = 0;
  STRING<10> EncryptionMethod;
  STRING<64> Login;
  STRING<255> Password;  // wider than a password may be, so that a longer one is refused, not cut
  OwnServer own_;
  std::string shownType_;
  bool opened_ = false;
};

}  // namespace SetupEmailInternal

void SetupEmail() {
  using namespace SetupEmailInternal;
  Window Form("zunar$zunarcma", "SetupEmail$WINDOW");
  ThisWindow manager(Form);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(SetupEmail);

}  // namespace kv
