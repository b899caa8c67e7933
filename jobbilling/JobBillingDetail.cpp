// JobBillingDetail: the pricing preview of the job in JOBFIELD. The upper
// list holds the job's cost transactions not marked billed for good; a row
// dragged onto the lower list shows the markup and billing amount the
// billing phase of its cost code gives it, priced as the billing run prices
// it (PriceCost). A code without a billing code bills at cost. It writes
// nothing.
#include <algorithm>
#include <optional>

#include "frame/FrameWindowManager.h"
#include "jobbilling/AutoBilling.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/JCBILLCODE.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "receivables/JobBillingAmounts.h"

namespace kv {

namespace JobBillingDetailInternal {

// A cost still to be priced. DQAMOUNT is signed, negative for a credit. DQRECORDID is not among
// kvFields(); dropSelected() uses it to find the full transaction in Costs.
struct DisplayRow {
  LONG DQDATE = 0;
  STRING<14> DQCOSTCODE;
  STRING<60> DQDESCRIPTION;
  DECIMAL<11, 2> DQAMOUNT;
  ULONG DQRECORDID = 0;
  std::vector<FieldRef> kvFields() {
    return {fieldRef(DQDATE), fieldRef(DQCOSTCODE), fieldRef(DQDESCRIPTION), fieldRef(DQAMOUNT)};
  }
};

// A priced cost. The first four values are copied from the upper row; the markup is worked out
// from the billing amount and the cost, not read from the phase.
struct BillingRow {
  LONG BQDATE = 0;
  STRING<14> BQCOSTCODE;
  STRING<60> BQDESCRIPTION;
  DECIMAL<11, 2> BQAMOUNT, BQMARKUP, BQBILLINGAMOUNT;
  std::vector<FieldRef> kvFields() {
    return {fieldRef(BQDATE),   fieldRef(BQCOSTCODE), fieldRef(BQDESCRIPTION),
            fieldRef(BQAMOUNT), fieldRef(BQMARKUP),   fieldRef(BQBILLINGAMOUNT)};
  }
};

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("JobBillingDetail"), Form(window) {}

  // Both lists get their queues before readJob() fills the upper one, selects its first row and
  // redraws the window.
  int Init() override {
    if (int level = InitFrame()) return level;
    // This class itself reads ARCUST, GLTRANS, JCPHASE, JCHEADER and JCBILLCODE. Look at what
    // PriceCost() needs before taking any other file from the list.
    files_.emplace({&ACCESS::ARCUST, &ACCESS::GLTRANS, &ACCESS::JCPHASE, &ACCESS::JCHEADER, &ACCESS::JCCOST,
                    &ACCESS::JCBILLCODE, &ACCESS::INPRICE, &ACCESS::INMASTER, &ACCESS::PREMP, &ACCESS::EQHEADER,
                    &ACCESS::PRBCRAFT, &ACCESS::PRCTABLE, &ACCESS::PRCTDET});
    if (!files_->opened()) return Level::Notify;
    OpenFrameWindow(Form, &Names);
    AddItem(Form.number("?CLOSE"), RequestCompleted);
    SetUpResizer();
    ApplyUserFont();
    Form["?DISPLAYQLIST"].queue = &Display;
    Form["?BILLINGQLIST"].queue = &Billing;
    readJob();
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    files_.reset();
    return level;
  }

  // Only a drop on the lower list that carries the ID "BillTransaction" is taken; other events go
  // to the base class.
  int TAKEEVENT() override {
    if (EVENT() == Event::Drop && FIELD() == Form.number("?BILLINGQLIST") && DROPID() == "BillTransaction") {
      dropSelected();
      return Level::Notify;
    }
    return FrameWindowManager::TAKEEVENT();
  }

private:
  void readJob() {
    CLEAR(JCHEADER);
    JCH.JobID = JOBFIELD;
    // A job not on file leaves an empty record. Its customer ID is then 0, so the customer is
    // cleared too and no price level is carried over from an earlier read.
    if (ACCESS::JCHEADER.TryFetch(JCH.KEYJOBID) != Level::Benign) CLEAR(JCHEADER);
    // Kept as a copy, so that billingAmount() does not depend on what the JCHEADER buffer holds by
    // then.
    Job = JCH;
    CLEAR(ARCUST);
    ARC.CustomerID = Job.CustomerID;
    if (Job.CustomerID == 0 || ACCESS::ARCUST.TryFetch(ARC.KEYCUSTOMERID) != Level::Benign) CLEAR(ARCUST);
    PriceLevel = ARC.PriceLevel;
    CLEAR(GLTRANS);
    GLT.JobID = JOBFIELD;
    // Starts at the job's first transaction in key order. The loop ends at the first record of
    // another job, comparing without regard to case or trailing blanks.
    SET(GLT.KEYJOBID, GLT.KEYJOBID);
    for (NEXT(GLTRANS); ERRORCODE() == 0 && UPPER(CLIP(GLT.JobID.view())) == UPPER(CLIP(JOBFIELD.view()));
         NEXT(GLTRANS)) {
      const std::string journal = CLIP(GLT.JOURNALID.view());
      // Skips two journals and whatever has BILLED at 1; any other BILLED value stays in the list.
      if (journal == "C/R" || journal == "S/J" || GLT.BILLED == 1) continue;
      // The whole record is kept because pricing needs fields the list does not show, such as
      // quantity, item and employee.
      Costs.push_back(GLT);
      const bool credit = CLIP(GLT.DebitCredit.view()) == "C";
      Display.DQDATE = GLT.TRANSDATE;
      Display.DQCOSTCODE = GLT.CODETYPEGROUP;
      Display.DQDESCRIPTION = GLT.Description;
      // AMOUNT is turned negative for a credit: 125.00 with "C" shows as -125.00, and with any
      // other mark as 125.00.
      Display.DQAMOUNT = credit ? -Decimal(GLT.AMOUNT) : Decimal(GLT.AMOUNT);
      Display.DQRECORDID = GLT.RECORDID;
      Display.Add();
    }
    // Selects the first row, or 0 for an empty list, which dropSelected() takes as nothing
    // selected.
    Form["?DISPLAYQLIST"].selected = Display.Records() > 0 ? 1 : 0;
    DISPLAY();
  }

  // The billing amount of the cost under the phase its code is billed in;
  // its cost when the code has no billing code or the phase is gone.
  Decimal billingAmount(const GLTRANSRecord& cost) {
    CostTransaction tq;
    const bool credit = CLIP(cost.DebitCredit.view()) == "C";
    tq.AMOUNT = credit ? -Decimal(cost.AMOUNT) : Decimal(cost.AMOUNT);
    // The quantity takes the same sign as the amount, so a credit is priced as a return of both: 3
    // units for 60.00 become -3 and -60.00.
    tq.QUANTITY = credit ? -Decimal(cost.Quantity) : Decimal(cost.Quantity);
    // A blank cost type becomes a space, because an empty text has no first character to read.
    tq.COSTTYPE = cost.CostType.view().empty() ? ' ' : cost.CostType.view()[0];
    tq.ENTRYMASK = cost.CODETYPEGROUP.view();
    tq.ITEMID = CLIP(cost.ItemID.view());
    tq.EMPLOYEEID = cost.EmployeeID;
    tq.DESCRIPTION = CLIP(cost.Description.view());
    tq.BILLINGCRAFTCODE = CLIP(cost.BillingCraftCode.view());
    tq.JOBID = CLIP(cost.JobID.view());
    CLEAR(JCBILLCODE);
    JCB.JobID = Job.JobID;
    JCB.CostCode = cost.CODETYPEGROUP;
    if (ACCESS::JCBILLCODE.TryFetch(JCB.KEYJOBCODE) != Level::Benign) return tq.AMOUNT;
    CLEAR(JCPHASE);
    // The billing code names its phase by record ID, so the phase is fetched by that key.
    JCP.RECORDID = JCB.JCPRecord;
    if (ACCESS::JCPHASE.TryFetch(JCP.KEYRECORDID) != Level::Benign) return tq.AMOUNT;
    PhaseEntry phase;
    // Methods and markups list the cost types in the same order: labor, material, subcontract,
    // equipment, general, burden. A change to one list must be made in the other, or a type would
    // be priced with another type's markup.
    phase.methods = {JCP.LaborFlag, JCP.MaterialFlag, JCP.SubcontractFlag,
                     JCP.EquipmentFlag, JCP.GeneralFlag, JCP.BurdenFlag};
    phase.markups = {JCP.LaborMarkup, JCP.MaterialMarkup, JCP.SubcontractMarkup,
                     JCP.EquipmentMarkup, JCP.GeneralMarkup, JCP.BurdenMarkup};
    return PriceCost(tq, phase, PriceLevel, CLIP(Job.ChargeTableID.view()), nullptr);
  }

  // Moves the selected row from the upper queue to the lower one. The row leaves the upper list
  // only after its billing row is added, and an invalid selection or a transaction missing from
  // Costs changes nothing.
  void dropSelected() {
    Control& list = Form["?DISPLAYQLIST"];
    if (list.selected < 1 || list.selected > Display.Records()) return;
    // Loads the row into the queue's buffer, from which the fields below are read and which
    // Delete() later refers to.
    Display.Get(list.selected);
    const ULONG id = Display.DQRECORDID;
    // Found by record ID, not by position: rows leave Display but stay in Costs, so the positions
    // drift apart after the first drop.
    auto cost = std::find_if(Costs.begin(), Costs.end(), [&](const GLTRANSRecord& c) { return c.RECORDID == id; });
    if (cost == Costs.end()) return;
    const Decimal amount = Display.DQAMOUNT;
    const Decimal billed = billingAmount(*cost);
    Billing.BQDATE = Display.DQDATE;
    Billing.BQCOSTCODE = Display.DQCOSTCODE;
    Billing.BQDESCRIPTION = Display.DQDESCRIPTION;
    Billing.BQAMOUNT = amount;
    Billing.BQBILLINGAMOUNT = billed;
    Billing.BQMARKUP = MarkupOfCost(billed, amount);
    Billing.Add();
    Display.Delete();
    // The selection keeps its position, so the next row moves under it. Dropping row 5 of 5
    // selects row 4; dropping the only row gives 0.
    list.selected = std::min<int>(list.selected, static_cast<int>(Display.Records()));
    DISPLAY();
  }

  Window& Form;
  Bindings Names;
  std::optional<OpenedFor> files_;
  Queue<DisplayRow> Display;
  Queue<BillingRow> Billing;
  // Filled once in readJob() and not shortened by drops.
  std::vector<GLTRANSRecord> Costs;
  JCHEADERRecord Job{};
  BYTE PriceLevel = 0;
};

}  // namespace JobBillingDetailInternal

// Form is declared first because the manager keeps a reference to it.
void JobBillingDetail() {
  using namespace JobBillingDetailInternal;
  Window form("zunar$zunarinv", "JOBBILLINGDETAIL$WINDOW");
  ThisWindow manager(form);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(JobBillingDetail);

}  // namespace kv
