// BrowseSignatures: the pick list of the signature images that forms and
// reports print (a signed lien release, a signed draw). A signature is an
// attachment (IMAGES) whose owner kind is "Signature"; its caption names
// the signer.
//
// With GLOBALREQUEST 4 the list selects: Select ends with GLOBALRESPONSE 1
// and the chosen image in the IMAGES buffer, Close with 2. Called with any
// other request the Select button is hidden and Close answers 1.
#include "frame/PickListWindow.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Procedures.h"

namespace kv {

namespace BrowseSignaturesInternal {

struct BrowseRow {
  STRING<50> CAPTION;
  DATE FILEDATE = 0;
  // Carried, not shown.
  ULONG RECORDID = 0;

  std::vector<FieldRef> kvFields() { return {fieldRef(CAPTION), fieldRef(FILEDATE), fieldRef(RECORDID)}; }
};

class ThisWindow : public PickList<BrowseRow> {
public:
  explicit ThisWindow(Window& window) : PickList("BrowseSignatures", window, IMAGES) {}

private:
  void SetUpList() override {
    Browse.AddSortOrder(IMAGESRecord::KEYTYPENUMERICID);
    Browse.AddRange("IMG:Type", fieldRef(Kind));
    Browse.AddField(fieldRef(IMG.CAPTION), fieldRef(Queue.CAPTION));
    Browse.AddField(fieldRef(IMG.FILEDATE), fieldRef(Queue.FILEDATE));
    Browse.AddField(fieldRef(IMG.RECORDID), fieldRef(Queue.RECORDID));
  }

  STRING<15> Kind{SignatureOwnerKind};
};

}  // namespace BrowseSignaturesInternal

void BrowseSignatures() {
  using namespace BrowseSignaturesInternal;
  RunPickList<ThisWindow>("zunmisc$zunmisc", "P5$QUICKWINDOW");
}

KV_INTERNAL_PROCEDURE(BrowseSignatures);

}  // namespace kv
