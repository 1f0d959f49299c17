// The cost of one UpdateRelays with the LPT port and a Denkovi card ticked,
// on stand-in devices (the cost of the program's own part of a write).
// Goal: well under 1 ms.
#include <benchmark/benchmark.h>

#include "core/Form.h"
#include "core/NoticeWindow.h"
#include "core/Scheduler.h"
#include "core/SharedState.h"
#include "core/forms/Forms.h"
#include "relays/NoRelayHardware.h"
#include "relays/RelaySubsystem.h"

namespace {

using namespace treberon;

struct SilentNotice : NoticeWindowPort {
  int show(const NoticeLayout&) override { return 0; }
  void press(int) override {}
};

// A parallel port the process may write directly.
struct OpenPortIo : PortIo {
  bool ioperm(std::uint16_t) override { return true; }
  void outb(std::uint8_t value, std::uint16_t) override { benchmark::DoNotOptimize(value); }
  std::vector<ParportInfo> parports() override { return {}; }
  int openParport(int) override { return -1; }
  bool writeParportData(int, std::uint8_t) override { return false; }
  void closeParport(int) override {}
};

// One FTDI board that takes every call.
struct OneFtdiBoard : LibFtdi {
  int context = 0;
  Context ftdi_new() override { return &context; }
  void ftdi_free(Context) override {}
  int ftdi_usb_open_index(Context, int index) override { return index == 0 ? 0 : -3; }
  int ftdi_set_baudrate(Context, int) override { return 0; }
  int ftdi_set_bitmode(Context, unsigned char, unsigned char) override { return 0; }
  int ftdi_write_data(Context, const unsigned char* buffer, int size) override {
    benchmark::DoNotOptimize(*buffer);
    return size;
  }
  int ftdi_usb_close(Context) override { return 0; }
};

void BM_UpdateRelaysLptAndDenkovi(benchmark::State& state) {
  Scheduler scheduler;
  Form form1(forms::form1());
  SharedState shared;
  SilentNotice noticePort;
  NoticeWindow notice(noticePort, form1);
  NoRelayHardware none;
  OpenPortIo portIo;
  OneFtdiBoard ftdi;
  RelayPorts& n = none.ports();
  RelayPorts ports{portIo, ftdi, n.kmtronic, n.hidapi, n.plugs, n.scripts};
  RelaySubsystem relays(scheduler, form1, shared, notice, ports);
  form1.get<CheckBox>("LPT").setChecked(true);
  form1.get<CheckBox>("USB").setChecked(true);
  int step = 0;
  for (auto _ : state) {
    shared.HeaterState = (++step & 1) != 0 ? 1 : 0;
    shared.StirrerState = (step & 2) != 0 ? 2 : 0;
    relays.UpdateRelays();
    benchmark::DoNotOptimize(relays.LptCode());
  }
}
BENCHMARK(BM_UpdateRelaysLptAndDenkovi)->Unit(benchmark::kMicrosecond);

}  // namespace
