// BatchForm: the form of one batch ("Update the ARBatch File"), which the
// invoice batch form (UpdateARBatch) and the receipt batch form
// (UpdateARBatchR) are made of. Each member names its window's controls,
// its batch record's fields, its texts and files (BatchFormKind), and adds
// what only it has: the defaults of a new batch, its own fields and
// buttons, how the batch's entries are counted and moved.
//
// What every batch form does alike:
// - GLOBALREQUEST 1 add, 2 change, 6 view; GLOBALRESPONSE 1 saved, 2
//   cancelled or viewed; the titles "Adding an ...", "Changing an ..." and
//   "View Record".
// - A batch that holds entries keeps its ID, also after the override; a
//   batch whose entries cannot be counted keeps it as one that holds some.
// - A batch secured by its owner (SECURE 1 or 2) opens with its settings
//   group and every field in it disabled for anyone else, so that no key
//   or script step reaches them; the system password opens them.
// - The account field: a typed account must be on file, else the GL pick
//   list offers the accounts; the look-up button runs the pick list.
// - A changed ID is checked against every batch on file, and the entries
//   and the batch are written in one transaction, so that they never part.
// - Adding, changing and overriding a batch are logged in the user
//   activity log.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frame/FileByLabel.h"
#include "frame/FrameWindowManager.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Types.h"
#include "platform/ui/Window.h"

namespace kv {

class File;
class FILEMANAGER;
class RELATIONMANAGER;

// The controls every batch form has, by number in its window.
struct BatchFormControls {
  int settingsGroup;  // encloses every field the security closes
  int batchIdEntry;
  int descriptionEntry;
  int securityList;
  int accountEntry;
  int accountLookup;
  int okButton;
  int cancelButton;
  int overrideButton;
  int passwordPrompt;
  int passwordEntry;
  int goButton;
};

// What tells one batch form from another besides its own fields.
struct BatchFormKind {
  std::string_view procedure;           // help topic, remembered position and entries
  std::string_view moduleTitle;         // the user activity log's module, "AR Invoices"
  std::string_view batchNoun;           // in the log's actions, "invoice batch"
  std::string_view titleNoun;           // in the titles, "AR Invoice Batch"
  std::string_view batchFileName;       // in messages about the batch file, "ARBatch"
  std::string_view passwordName;        // the password entry's variable, "LOC:PASSWORD"
  std::string_view lookupAccountFilter; // REPORTFILTER for the look-up button's pick list
  // REPORTFILTER for the pick list a typed account missing from the ledger
  // opens; empty leaves REPORTFILTER as it is.
  std::string_view typedAccountFilter;
  bool usesStartPosition;               // opens at STARTX, STARTY
  std::string_view titleArticle = "an"; // "Adding an AR Invoice Batch", "Adding a Register"
};

// The fields of the batch record the common part reads and writes; they
// point into the member's record buffer.
struct BatchFormFields {
  USHORT* batchID;
  STRING<10>* owner;
  STRING<25>* description;
  BYTE* secure;
  STRING<12>* account;
};

// The texts of the security drop list, by SECURE level.
extern const char* const BatchSecurityTexts[3];

// The SECURE level of a security text; an unknown text is level 0.
BYTE BatchSecurityLevel(std::string_view text);

// The security text shown for a SECURE level; a level out of range shows
// as level 0.
const char* BatchSecurityText(BYTE level);

class BatchFormWindow : public FrameWindowManager {
public:
  using FrameWindowManager::Run;

  BatchFormWindow(const BatchFormKind& kind, const BatchFormControls& controls, const BatchFormFields& fields,
                  Window& window, NextTabStopClass& navigation, File& batchFile, RELATIONMANAGER& batches,
                  File& entryFile, FILEMANAGER& entries);

  int Init() override;
  int Kill() override;
  int Ask() override;
  int Run(int number, int request) override;
  int TAKEACCEPTED() override;
  int TAKEFIELDEVENT() override;
  int INSERTACTION() override;
  int CHANGEACTION() override;

protected:
  // ---- what each member adds ----

  // RememberEntries with the member's fields.
  virtual void rememberEntries() = 0;
  // The member's own fields, once the common ones are shown.
  virtual void showOwnFields() {}
  // A control only the member has was accepted.
  virtual void acceptOwnControl(int /*control*/) {}
  // Just before a new batch is added.
  virtual void beforeInsert() {}
  // Whether the batch holds entries; nothing when they cannot be counted.
  virtual std::optional<bool> holdsEntries() = 0;
  // Whether a batch with this ID is on file; nothing when the batch file
  // cannot be read.
  virtual std::optional<bool> batchOnFile(USHORT batchID) = 0;
  // Inside the ID change's transaction: gives the entries of batch `from`
  // the batch `to`. False when one could not be read or written; the
  // transaction is then rolled back, and a `failure` the member left is
  // told after that ("... Saving ARRcptB|The batch was not saved.").
  virtual bool moveEntries(USHORT from, USHORT to, std::string& failure) = 0;
  // Whether `entered` is the system password.
  virtual bool systemPasswordMatches(std::string_view entered) = 0;

  Window& QuickWindow;
  USHORT StartingBatchID = 0;

private:
  static constexpr int AccountPickList = 1;

  void openFiles();
  void showBatch();
  bool securedAgainstUser() const;
  void closeSettings(bool closed);
  bool inSettingsGroup(int parent);
  bool lookUpTypedAccount();
  void pickAccount();
  void offerOverride();
  void tryOverride();
  int changeBatchID();
  void logAction(std::string_view what);

  const BatchFormKind& kind_;
  const BatchFormControls& controls_;
  BatchFormFields fields_;
  NextTabStopClass& Navigation;
  File& batchFile_;
  RELATIONMANAGER& batches_;
  File& entryFile_;
  FILEMANAGER& entries_;
  Bindings Names;
  STRING<30> SecureText;
  STRING<20> Password;
  FileByLabel GLMASTER{"GLMASTER"};
  bool batchesOpened_ = false;
  bool entriesOpened_ = false;
  bool keepsID_ = false;
};

}  // namespace kv
