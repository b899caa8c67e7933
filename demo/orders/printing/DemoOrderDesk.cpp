// The order desk's people and letterhead: users JLB (Jordan Blake) and MKT
// (Morgan Kite), who print orders and quotes each from a print copy of
// their own, and the company's "SalesOrder" logo, a small picture the
// standard sales order form prints at the top of its page.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "demo/Demo.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/DateTime.h"

namespace kv {

namespace DemoOrderDeskInternal {

bool addUsers(DemoContext& demo) {
  OPEN(USERFILE);
  LONG id = 0;
  SET(USERFILE);
  for (NEXT(USERFILE); ERRORCODE() == 0; NEXT(USERFILE)) id = std::max(id, USR.RECORDID);
  const struct {
    const char* user;
    const char* name;
  } users[] = {{"JLB", "Jordan Blake"}, {"MKT", "Morgan Kite"}};
  bool added = true;
  for (const auto& u : users) {
    CLEAR(USERFILE);
    USR.RECORDID = ++id;
    USR.USERID = u.user;
    USR.FULLNAME = u.name;
    USR.CustomerRights = 1;
    USR.CustomerFormTabs = "1111111";
    USR.EMAILSERVERTYPE = "None";
    USR.EMAILMESSAGE = "Please find the attached document. Thank you for your order.";
    if (!(added = AddDemoRecord(USERFILE, demo))) break;
  }
  CLOSE(USERFILE);
  if (added) demo.out << "  order desk users: JLB (Jordan Blake), MKT (Morgan Kite)\n";
  return added;
}

void put16(std::ofstream& out, std::uint16_t v) { out.put(char(v & 0xff)).put(char(v >> 8)); }
void put32(std::ofstream& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.put(char((v >> (8 * i)) & 0xff));
}

// A 24-bit picture 96 x 32: a navy band with a lighter stripe.
bool writeLogo(const std::filesystem::path& file) {
  constexpr std::uint32_t width = 96, height = 32, row = width * 3;
  std::ofstream out(file, std::ios::binary);
  out.put('B').put('M');
  put32(out, 54 + row * height);
  put32(out, 0);
  put32(out, 54);
  put32(out, 40);
  put32(out, width);
  put32(out, height);
  put16(out, 1);
  put16(out, 24);
  for (int i = 0; i < 6; ++i) put32(out, 0);
  for (std::uint32_t y = 0; y < height; ++y) {
    const bool stripe = y >= 12 && y < 20;
    for (std::uint32_t x = 0; x < width; ++x) {
      // Blue, green, red.
      out.put(char(stripe ? 0xe0 : 0x60)).put(char(stripe ? 0xa0 : 0x20)).put(char(stripe ? 0x40 : 0x10));
    }
  }
  return bool(out);
}

bool addLogo(DemoContext& demo) {
  const std::filesystem::path file = std::filesystem::path(demo.folder) / "SalesOrderLogo.bmp";
  if (!writeLogo(file)) {
    demo.out << "  " << file.string() << " could not be written\n";
    return false;
  }
  OPEN(IMAGES);
  ULONG id = 0;
  SET(IMAGES);
  for (NEXT(IMAGES); ERRORCODE() == 0; NEXT(IMAGES)) id = std::max(id, IMG.RECORDID);
  CLEAR(IMAGES);
  IMG.RECORDID = id + 1;
  IMG.Type = "SalesOrder";
  IMG.NUMERICID = 1;
  IMG.FILENAME = std::filesystem::absolute(file).string();
  IMG.CAPTION = "Sales order logo";
  IMG.IMAGETYPE = "Bitmap";
  IMG.PLACEMENT = "C";
  IMG.SCALE = 100;
  IMG.FILEDATE = TODAY();
  IMG.FILETIME = CLOCK();
  STOREIMAGEFILE();
  bool added = AddDemoRecord(IMAGES, demo);
  CLOSE(IMAGES);
  if (added) demo.out << "  the \"SalesOrder\" logo of the sales order form\n";
  return added;
}

bool makeOrderDesk(DemoContext& demo) { return addUsers(demo) && addLogo(demo); }

}  // namespace DemoOrderDeskInternal

const DemoStep orderDeskStep{363, "order desk users and the sales order logo", DemoOrderDeskInternal::makeOrderDesk};

}  // namespace kv
