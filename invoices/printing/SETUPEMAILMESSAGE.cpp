// SETUPEMAILMESSAGE: the signed-on user's mail settings. The password is
// never shown: a blank entry keeps the stored one, a typed one is stored
// sealed, and a login goes only over an encrypted connection. The outside
// mail program is named by its full path in the installation's set-up.
#include <cctype>
#include <optional>
#include <string>

#include "frame/FrameWindowManager.h"
#include "invoices/printing/InvoiceEmailRun.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/expression/Bindings.h"
#include "platform/kits/MailSettings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace SETUPEMAILMESSAGEInternal {

constexpr const char* caption = "Email Server Setup";

// The user record must hold the sealed text of the longest password the
// window takes, or a long password would be cut and the login then denied.
static_assert(decltype(USERFILERecord::EMAILPASSWORD)::size >= SealedMailPasswordLength(MaxMailPasswordLength));

// Also the largest value of the USHORT the port is stored in, so the cast in save() cuts nothing.
constexpr long MaxPort = 65535;

// A full path as the system names it: from the root, or from a drive.
bool IsFullPath(const std::string& path) {
  // A blank entry passes: naming no mail program is allowed.
  if (path.empty()) return true;
  if (path[0] == '/' || path[0] == '\\') return true;
  // "C:\mail.exe" passes, "C:mail.exe" does not, because its third character is no slash. The cast
  // is needed because isalpha is undefined for negative char values.
  return path.size() > 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
         (path[2] == '\\' || path[2] == '/');
}

// Works on its own variables rather than on the USERFILE buffer: showUser() fills them from the
// record, refusal() judges them, and save() reads the record afresh before putting them into it.
// The mail program is the exception, as it is kept in an INI file.
class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("SETUPEMAILMESSAGE"), Form(window) {
    Names.bindVariable("SERVERTYPE", ServerType);
    Names.bindVariable("ADDRESS", Address);
    Names.bindVariable("SERVER", Server);
    Names.bindVariable("PORT", Port);
    Names.bindVariable("SECURITY", Security);
    Names.bindVariable("LOGIN", Login);
    Names.bindVariable("PASSWORD", Password);
    Names.bindVariable("CLEARPASSWORD", ClearPassword);
    Names.bindVariable("MAILPROGRAM", MailProgram);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    // The file may already be open when the window is called. opened_ notes that Init opened it,
    // so that Kill() closes it in that case alone.
    if (!IsOpen(USERFILE)) {
      OPEN(USERFILE);
      if (ERRORCODE() != 0) {
        MESSAGE("The user file could not be opened: " + ERROR(), caption, Icon::Exclamation);
        return Level::Notify;
      }
      opened_ = true;
    }
    if (!readUser()) {
      MESSAGE("Your user record could not be read: " + ERROR(), caption, Icon::Exclamation);
      return Level::Notify;
    }
    // Fills the bound variables before the window opens on them.
    showUser();
    OpenFrameWindow(Form, &Names);
    AddItem(window->number("?CANCEL"), RequestCancelled);
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("SETUPEMAILMESSAGE");
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    if (opened_) CLOSE(USERFILE);
    // Cleared so that a second Kill() would not close the file again.
    opened_ = false;
    return level;
  }

  int TAKEACCEPTED() override {
    int level = FrameWindowManager::TAKEACCEPTED();
    if (level) return level;
    if (ACCEPTED() == window->number("?OK")) save();
    return Level::Benign;
  }

private:
  // Leaves the signed-on user's record in the USR buffer, and the error of the GET in place for
  // the message of the caller.
  static bool readUser() {
    CLEAR(USERFILE);
    USR.USERID = UserID;
    GET(USERFILE, USR.KEYUSERID);
    return ERRORCODE() == 0;
  }

  // Password is not filled here, so an empty field in save() means that nothing was typed.
  void showUser() {
    // Any stored type other than "None", a blank one included, is shown as "SMTP".
    ServerType = TRIM(USR.EMAILSERVERTYPE.view()) == "None" ? "None" : "SMTP";
    Address = USR.EMAILADDRESS;
    Server = USR.EMAILSERVER;
    // A port of 0 counts as not set and is offered as 25.
    Port = USR.EMAILPORT == 0 ? 25 : USR.EMAILPORT;
    // With both flags stored, SSL wins. save() writes one of them at the most.
    Security = USR.EMAILSSL ? "S" : USR.EMAILTLS ? "T" : "N";
    Login = USR.EMAILLOGIN;
    MailProgram = ConfiguredMailProgram(INIPATH.view());
  }

  // Why the settings cannot be kept, and the control to take the user back to.
  struct Refusal {
    std::string why;
    const char* control;
  };

  // Gives the first rule broken, in the order of the tests, or nullopt when the settings can be
  // kept. It reads the bound variables, so save() calls Update() first.
  std::optional<Refusal> refusal() const {
    std::string program = CLIP(MailProgram.view());
    if (!IsFullPath(program)) return Refusal{"Name the mail program by its full path.", "?MAILPROGRAM"};
    if (Port < 1 || Port > MaxPort) {
      return Refusal{"The port is a number from 1 to " + std::to_string(MaxPort) + ".", "?PORT"};
    }
    if (CLIP(Password.view()).size() > MaxMailPasswordLength) {
      return Refusal{"A password may have " + std::to_string(MaxMailPasswordLength) + " characters at the most.",
                     "?PASSWORD"};
    }
    // Everything but "N" counts as encrypted. With a blank login "N" is accepted, since the rule
    // concerns logins.
    bool encrypted = CLIP(Security.view()) != "N";
    if (!TRIM(Login.view()).empty() && !encrypted) {
      return Refusal{"A login and password are sent only over an encrypted connection:|choose SSL/TLS or STARTTLS.",
                     "?SECURITY"};
    }
    return std::nullopt;
  }

  // All that can be refused is checked before anything is written. Each failure returns without
  // RequestCompleted, after a message to the user.
  void save() {
    Update();
    if (std::optional<Refusal> refused = refusal()) {
      MESSAGE(refused->why, caption, Icon::Exclamation);
      SELECT(window->number(refused->control));
      return;
    }
    // Stays empty when no password was typed, which tells the assignment further down to leave the
    // stored one. Sealing comes before the record is read again, so a failure there changes
    // nothing in it.
    std::optional<std::string> sealed;
    std::string typed = CLIP(Password.view());
    if (!typed.empty()) {
      sealed = SealMailPassword(typed);
      if (!sealed) {
        TellWriteFailure("The password could not be sealed: the mail key cannot be made or read.", caption);
        return;
      }
    }
    // PUT writes the whole buffer. Reading again just before it keeps the fields this window does
    // not set as they now stand in the file, not as they were at opening.
    if (!readUser()) {
      TellWriteFailure("Your user record could not be read again: " + ERROR(), caption);
      return;
    }
    USR.EMAILSERVERTYPE = CLIP(ServerType.view());
    USR.EMAILADDRESS = TRIM(Address.view());
    USR.EMAILSERVER = TRIM(Server.view());
    USR.EMAILPORT = static_cast<USHORT>(Port);
    // One letter becomes two flags: "S" gives 1 and 0, "T" gives 0 and 1, "N" gives 0 and 0.
    USR.EMAILSSL = CLIP(Security.view()) == "S" ? 1 : 0;
    USR.EMAILTLS = CLIP(Security.view()) == "T" ? 1 : 0;
    USR.EMAILLOGIN = TRIM(Login.view());
    // A typed password goes before the check box: with both given, the new one is stored and
    // nothing is cleared.
    if (sealed) USR.EMAILPASSWORD = *sealed;
    else if (ClearPassword == 1) USR.EMAILPASSWORD = "";
    PUT(USERFILE);
    if (ERRORCODE() != 0) {
      TellWriteFailure("Your mail settings could not be written: " + ERROR(), caption);
      return;
    }
    // The record has been written by now. If the INI file then fails, the mail settings are kept
    // all the same, and just the program's path is not.
    std::string setUp = SetUpIniFile();
    if (!PUTINI("Blenmar Korvane", "MailProgram", CLIP(MailProgram.view()), setUp)) {
      TellWriteFailure("The mail program could not be written to " + setUp + ".", caption);
      return;
    }
    SETRESPONSE(RequestCompleted);
  }

  Window& Form;
  Bindings Names;
  STRING<20> ServerType;
  STRING<64> Address;
  STRING<80> Server;
  // Wider than the stored USHORT, so that an entry such as 70000 reaches the range test in
  // refusal() instead of wrapping to 4464.
  LONG Port = 25;
  STRING<1> Security;
  STRING<64> Login;
  STRING<255> Password;  // wider than a password may be, so that a longer one is refused, not cut
  BYTE ClearPassword = 0;
  STRING<255> MailProgram;
  bool opened_ = false;
};

}  // namespace SETUPEMAILMESSAGEInternal

void SETUPEMAILMESSAGE() {
  using namespace SETUPEMAILMESSAGEInternal;
  Window Form("zunar$zunarinv", "SETUPEMAILMESSAGE$WINDOW");
  ThisWindow manager(Form);
  // Hands the window's outcome to the caller, which can tell by it whether the settings were
  // saved.
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(SETUPEMAILMESSAGE);

}  // namespace kv
