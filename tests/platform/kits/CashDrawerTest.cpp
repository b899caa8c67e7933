// The cash drawer layer: the set-up entries that bind drawers 0 to 8 to
// USB devices or raw sockets, the endpoint a USB drawer's pulse goes to,
// a USB drawer that is not plugged in (told, handle 0, nothing sent), and
// the register trying the numbers in turn with a socket drawer that
// records its bytes.
#include <gtest/gtest.h>

#include <libusb.h>

#include <string>
#include <vector>

#include "platform/kits/CashDrawer.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "pointofsale/RegisterDrawer.h"
#include "pointofsale/SaleHandOver.h"
#include "tests/pointofsale/DrawerServer.h"
#include "tests/siblings/MiscWindowsSupport.h"

namespace kv::testing {
namespace {

DrawerServer& socketDrawer() {
  static DrawerServer server;
  return server;
}

using CashDrawer::ParseDrawerDevice;
using CashDrawer::SocketDrawer;
using CashDrawer::UsbDrawer;

// Written entries and what they bind: a USB drawer (vendor, product,
// endpoint), a socket drawer, nothing, or a refusal that says why.
TEST(CashDrawerEntry, EachEntryNamesAUsbDeviceASocketOrNothing) {
  struct Case {
    const char* entry;
    char kind;  // 'U' USB, 'S' socket, '-' nothing, '!' refused
    unsigned vendor, product, endpoint;
    const char* host;
    const char* port;
    const char* problem;
  };
  const std::vector<Case> cases{
      {"usb:04b8:0202:01", 'U', 0x04B8, 0x0202, 0x01, "", "", ""},
      {"USB:0416:5011", 'U', 0x0416, 0x5011, 0x00, "", "", ""},
      {"  usb:1a86:7584:0F  ", 'U', 0x1A86, 0x7584, 0x0F, "", "", ""},
      {"192.168.1.40:9100", 'S', 0, 0, 0, "192.168.1.40", "9100", ""},
      {"counter-printer:9100", 'S', 0, 0, 0, "counter-printer", "9100", ""},
      {"", '-', 0, 0, 0, "", "", ""},
      {"   ", '-', 0, 0, 0, "", "", ""},
      {"usb:04b8", '!', 0, 0, 0, "", "", "usb:VVVV:PPPP"},
      {"usb:04b8:0202:01:7", '!', 0, 0, 0, "", "", "usb:VVVV:PPPP"},
      {"usb:04g8:0202", '!', 0, 0, 0, "", "", "hexadecimal"},
      {"usb:104b8:0202", '!', 0, 0, 0, "", "", "hexadecimal"},
      {"usb:04b8:0202:81", '!', 0, 0, 0, "", "", "endpoint 81, which is not an OUT endpoint"},
      {"usb:04b8:0202:00", '!', 0, 0, 0, "", "", "not an OUT endpoint"},
      {"counter-printer", '!', 0, 0, 0, "", "", "host:port"},
      {"counter-printer:", '!', 0, 0, 0, "", "", "host:port"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const CashDrawer::DrawerDevice parsed = ParseDrawerDevice(c.entry);
    switch (c.kind) {
      case 'U': {
        const auto* usb = std::get_if<UsbDrawer>(&parsed.device);
        ASSERT_NE(usb, nullptr);
        EXPECT_EQ(usb->vendor, c.vendor);
        EXPECT_EQ(usb->product, c.product);
        EXPECT_EQ(usb->endpoint, c.endpoint);
        EXPECT_EQ(parsed.problem, "");
        break;
      }
      case 'S': {
        const auto* socket = std::get_if<SocketDrawer>(&parsed.device);
        ASSERT_NE(socket, nullptr);
        EXPECT_EQ(socket->host, c.host);
        EXPECT_EQ(socket->port, c.port);
        break;
      }
      case '-':
        EXPECT_TRUE(std::holds_alternative<std::monostate>(parsed.device));
        EXPECT_EQ(parsed.problem, "");
        break;
      default:
        EXPECT_TRUE(std::holds_alternative<std::monostate>(parsed.device));
        EXPECT_NE(parsed.problem.find(c.problem), std::string::npos) << parsed.problem;
        break;
    }
  }
}

// A device's configuration with its interfaces' endpoints, as libusb
// reads it from the device.
class UsbConfiguration {
public:
  struct Endpoint {
    int interfaceNumber;
    std::uint8_t address;
    std::uint8_t type;
  };
  explicit UsbConfiguration(const std::vector<Endpoint>& endpoints) {
    for (const Endpoint& e : endpoints) {
      libusb_endpoint_descriptor endpoint{};
      endpoint.bEndpointAddress = e.address;
      endpoint.bmAttributes = e.type;
      endpoints_.push_back(endpoint);
    }
    for (std::size_t i = 0; i < endpoints.size(); ++i) {
      libusb_interface_descriptor setting{};
      setting.bInterfaceNumber = static_cast<std::uint8_t>(endpoints[i].interfaceNumber);
      setting.bNumEndpoints = 1;
      setting.endpoint = &endpoints_[i];
      settings_.push_back(setting);
    }
    for (libusb_interface_descriptor& setting : settings_) {
      libusb_interface interface{};
      interface.altsetting = &setting;
      interface.num_altsetting = 1;
      interfaces_.push_back(interface);
    }
    config_.bNumInterfaces = static_cast<std::uint8_t>(interfaces_.size());
    config_.interface = interfaces_.data();
  }
  const libusb_config_descriptor& config() const { return config_; }

private:
  std::vector<libusb_endpoint_descriptor> endpoints_;
  std::vector<libusb_interface_descriptor> settings_;
  std::vector<libusb_interface> interfaces_;
  libusb_config_descriptor config_{};
};

// The pulse goes to the named OUT endpoint, or the first one, by the
// transfer it takes; IN, control and isochronous endpoints never take it.
TEST(CashDrawerUsbRoute, ThePulseGoesToAnOutEndpointThatTakesBulkOrInterruptTransfers) {
  const UsbConfiguration printer({{0, 0x81, LIBUSB_TRANSFER_TYPE_BULK},
                                  {0, 0x02, LIBUSB_TRANSFER_TYPE_ISOCHRONOUS},
                                  {1, 0x03, LIBUSB_TRANSFER_TYPE_INTERRUPT},
                                  {2, 0x04, LIBUSB_TRANSFER_TYPE_BULK}});
  struct Case {
    std::uint8_t asked;
    bool found;
    int interfaceNumber;
    std::uint8_t endpoint;
    bool interrupt;
  };
  for (const Case& c : std::vector<Case>{{0x00, true, 1, 0x03, true},
                                         {0x04, true, 2, 0x04, false},
                                         {0x03, true, 1, 0x03, true},
                                         {0x02, false, 0, 0, false},
                                         {0x01, false, 0, 0, false},
                                         {0x05, false, 0, 0, false}}) {
    SCOPED_TRACE(static_cast<int>(c.asked));
    const auto route = CashDrawer::RouteToEndpoint(printer.config(), c.asked);
    ASSERT_EQ(route.has_value(), c.found);
    if (!c.found) continue;
    EXPECT_EQ(route->interfaceNumber, c.interfaceNumber);
    EXPECT_EQ(route->endpoint, c.endpoint);
    EXPECT_EQ(route->interrupt, c.interrupt);
  }
  const UsbConfiguration keyboard({{0, 0x81, LIBUSB_TRANSFER_TYPE_INTERRUPT}});
  EXPECT_FALSE(CashDrawer::RouteToEndpoint(keyboard.config(), 0).has_value());
}

class CashDrawerTest : public MiscWindowsTest {
protected:
  static void SetUpTestSuite() { socketDrawer(); }

  void SetUp() override {
    MiscWindowsTest::SetUp();
    savedIniPath = INIPATH.str();
    INIPATH = folder.string();
    socketDrawer().clear();
    setUp("CashDrawer", "M-S Cash Drawer USB");
  }
  void TearDown() override {
    INIPATH = savedIniPath;
    MiscWindowsTest::TearDown();
  }
  void setUp(const std::string& entry, const std::string& value) {
    ASSERT_TRUE(PUTINI("Blenmar Korvane", entry, value, CLIP(INIPATH.view()) + "\\QXSetup.ini"));
  }
  void bind(int index, const std::string& device) { setUp(CashDrawer::DeviceEntry(index), device); }

  // The register opening its drawer by script, as "Open" on the sale
  // screen does: the number and handle it kept, and what it said.
  struct Opened {
    Run run;
    bool opened = false;
    USHORT index = 0;
  };
  Opened openTheRegistersDrawer(const std::string& steps) {
    Opened result;
    ProcedureRegistry::instance().add("OpenTheRegistersDrawer", ProcedureKind::Internal, [&] {
      result.opened = RegisterDrawer::OpenCashDrawer(CurrentSaleHandOver());
      result.index = CurrentSaleHandOver().DrawerIndex;
    });
    result.run = run("OpenTheRegistersDrawer", 0, steps);
    ProcedureRegistry::instance().remove("OpenTheRegistersDrawer");
    return result;
  }

  std::string savedIniPath;
};

// Each number reads its own entry: a socket bound to 5 answers there and
// nowhere else; numbers outside 0 to 8 have no drawer.
TEST_F(CashDrawerTest, EachNumberReadsItsOwnDevice) {
  bind(5, socketDrawer().address());
  for (int index = -1; index <= 9; ++index) {
    SCOPED_TRACE(index);
    std::string problem = "left over";
    const long handle = GetDrawerHandle(index, problem);
    if (index == 5) {
      EXPECT_GT(handle, 0);
      EXPECT_TRUE(OpenDrawer(handle));
      ReleaseDrawerHandle(handle);
    } else {
      EXPECT_EQ(handle, 0);
      EXPECT_EQ(problem, "") << "a number with no device has nothing to tell";
    }
  }
  EXPECT_EQ(socketDrawer().received(1), "1b 70 00 19 fa\n");
}

// A USB drawer that is not there gives handle 0 and says which device it
// looked for; the pulse is sent nowhere.
TEST_F(CashDrawerTest, AUsbDrawerThatIsNotPluggedInIsToldAndGetsNothing) {
  bind(0, "usb:04b8:0202:01");
  std::string problem;
  const long handle = GetDrawerHandle(0, problem);
  EXPECT_EQ(handle, 0);
  EXPECT_EQ(problem.rfind("Drawer 0 (CashDrawerDevice0): ", 0), 0u) << problem;
  EXPECT_NE(problem.find("04B8:0202"), std::string::npos) << problem;
  EXPECT_FALSE(OpenDrawer(handle));
  ReleaseDrawerHandle(handle);

  bind(0, "usb:04b8");
  GetDrawerHandle(0, problem);
  EXPECT_NE(problem.find("\"usb:04b8\" is not a drawer"), std::string::npos) << problem;
}

// The register passes over a USB drawer that is not there and opens the
// socket drawer bound to a later number.
TEST_F(CashDrawerTest, TheRegisterOpensTheFirstDrawerThatAnswers) {
  bind(0, "usb:04b8:0202:01");
  bind(2, socketDrawer().address());
  const Opened r = openTheRegistersDrawer("");
  ASSERT_EQ(r.run.result.status, 0) << r.run.result.failure;
  EXPECT_TRUE(r.opened);
  EXPECT_EQ(r.index, 2);
  EXPECT_EQ(socketDrawer().received(1), "1b 70 00 19 fa\n");
}

// With no drawer answering the cashier learns which drawers were tried and
// why each gave nothing.
TEST_F(CashDrawerTest, NoDrawerAnsweringTellsWhatEachBoundDrawerSaid) {
  bind(0, "usb:04b8:0202:01");
  bind(3, "counter-printer");
  const Opened r =
      openTheRegistersDrawer("expect message \"No M-S USB drawer could be found.\"\nanswer 1\n");
  ASSERT_EQ(r.run.result.status, 0) << r.run.result.failure;
  std::string told;
  for (const TraceRecord& record : r.run.shown) {
    const TraceValue* text = record.kind == "message" ? record.find("text") : nullptr;
    if (text != nullptr) told += std::get<std::string>(*text);
  }
  for (const char* part : {"Drawer 0 (CashDrawerDevice0): ", "04B8:0202",
                           "Drawer 3 (CashDrawerDevice3): \"counter-printer\" is not a drawer"}) {
    EXPECT_NE(told.find(part), std::string::npos) << part << "\n" << told;
  }
  EXPECT_FALSE(r.opened);
  EXPECT_EQ(socketDrawer().received(0), "");
}

}  // namespace
}  // namespace kv::testing
