/*
 * Checks which route ParallelPort takes for a byte: a direct write to the address, or the kernel
 * device whose base equals that address. The first test builds a new port for each table row,
 * while the second keeps one port and changes the fake's access and device state under it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fakes/FakeRelayHardware.h"
#include "relays/ParallelPort.h"

namespace treberon {
namespace {

using Write = fakes::FakePortIo::Write;

TEST(ParallelPort, DirectIoWhereAllowedElseTheKernelsDeviceElseNothing) {
  struct Case {
    const char* what;
    bool direct;
    std::vector<ParportInfo> parports;
    std::uint16_t address;
    std::vector<Write> outbs;
    std::vector<std::uint8_t> deviceWrites;
  };
  const std::vector<Case> cases = {
      {"direct I/O at 888", true, {}, 888, {{888, 5}, {888, 6}}, {}},
      {"direct I/O at a PCI card's address", true, {}, 36856, {{36856, 5}, {36856, 6}}, {}},
      {"no direct I/O: the device with that base", false, {{0, 632}, {1, 888}}, 888, {}, {5, 6}},
      {"no direct I/O and no such port", false, {{0, 632}}, 888, {}, {}},
      {"an address that is no parallel port is never written", true, {}, 1016, {}, {}},
      {"unless the kernel knows a parallel port there", true, {{2, 1016}}, 1016, {{1016, 5}, {1016, 6}}, {}},
  };
  for (const auto& c : cases) {
    fakes::RelayLog log;
    fakes::FakePortIo io(log);
    io.directAccess = c.direct;
    io.parportList = c.parports;
    {
      // The inner scope destroys the port before the checks, because the handle it opened is
      // released by its destructor.
      ParallelPort port(io);
      port.Out32(c.address, 5);
      port.Out32(c.address, 6);
    }
    EXPECT_EQ(io.outbs, c.outbs) << c.what;
    EXPECT_EQ(io.deviceWrites, c.deviceWrites) << c.what;
    EXPECT_TRUE(io.openHandles.empty()) << c.what << ": devices are closed with the port";
  }
}

TEST(ParallelPort, PermissionIsAskedOnceAndADeviceThatFailsIsOpenedAgain) {
  fakes::RelayLog log;
  fakes::FakePortIo io(log);
  ParallelPort port(io);
  port.Out32(888, 1);
  port.Out32(888, 2);
  EXPECT_EQ(io.permissionRequests, 1);

  // The same port object must now switch from direct writes to device 0, whose base is 956.
  io.directAccess = false;
  io.parportList = {{0, 956}};
  port.Out32(956, 3);
  io.deviceWorks = false;  // the port went away
  // The failing write closes its handle and its byte is dropped, not retried later, so the device
  // ends up with 3 and 5 but no 4.
  port.Out32(956, 4);
  EXPECT_TRUE(io.openHandles.empty());
  io.deviceWorks = true;
  port.Out32(956, 5);
  EXPECT_EQ(io.deviceWrites, (std::vector<std::uint8_t>{3, 5}));
}

}  // namespace
}  // namespace treberon
