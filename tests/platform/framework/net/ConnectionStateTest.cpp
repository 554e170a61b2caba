/*
 * Tests the connection query in two ways: with an override that dictates flags and answer, and
 * with interface addresses that decide for themselves. The fixture removes the override after each
 * of its tests, while the address rules are checked on hand-made lists, so those results do not
 * depend on the machine.
 */
#include <gtest/gtest.h>
#include <array>
#include "platform/framework/net/ConnectionState.h"

namespace {

class ConnectionStateTest : public ::testing::Test {
protected:
  // The override outlives the test that set it, so leaving it in place would decide the answers of
  // later tests.
  void TearDown() override { ClearNetworkStateOverride(); }
};

TEST_F(ConnectionStateTest, OverrideAnswersAsTold) {
  struct Case {
    uint32_t flags;
    bool succeeds;
  };
  // Flags and answer are independent: the offline flag can go with success, and zero flags with
  // either result.
  static constexpr std::array cases{
      Case{ConnectionLan, true},
      Case{ConnectionLan | ConnectionOffline, true},
      Case{ConnectionConfigured, true},
      Case{0, true},
      Case{0x80, true},
      Case{ConnectionOffline, false},
      Case{0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    SetNetworkStateOverride(c.flags, c.succeeds);
    // A value that no case uses, so the check below proves the flags are written even when the
    // answer is false.
    uint32_t flags = 0xDEAD;
    EXPECT_EQ(GetConnectedState(&flags, 0), c.succeeds);
    EXPECT_EQ(flags, c.flags);
  }
}

TEST_F(ConnectionStateTest, ReservedArgumentMustBeZero) {
  SetNetworkStateOverride(ConnectionLan);
  uint32_t flags = 0xDEAD;
  EXPECT_FALSE(GetConnectedState(&flags, 1));
  // A nonzero reserved argument overrules the LAN override: the call fails and clears the flags.
  // The next check shows that a null flags pointer is accepted.
  EXPECT_EQ(flags, 0u);
  EXPECT_TRUE(GetConnectedState(nullptr, 0));
}

// Without an override the machine's interfaces decide, and the flags agree with the answer.
TEST_F(ConnectionStateTest, ClearedOverrideFallsBackToInterfaces) {
  // Modem with failure matches neither outcome expected below, so a leftover override would be
  // noticed.
  SetNetworkStateOverride(ConnectionModem, false);
  ClearNetworkStateOverride();
  uint32_t flags = 0;
  const bool connected = GetConnectedState(&flags, 0);
  // The expected value is worked out from the same interfaces, so the test holds on machines with
  // and without a network.
  EXPECT_EQ(connected, HasUsableAddress(MachineInterfaceAddresses()));
  EXPECT_EQ(flags, connected ? uint32_t{ConnectionLan} : uint32_t{ConnectionOffline});
}

// `up` sets both the up and running states, and the loopback flag is separate from the address, so
// each can be varied alone.
InterfaceAddress V4(uint8_t a, uint8_t b, uint8_t c, uint8_t d, bool up = true, bool loopback = false) {
  InterfaceAddress entry;
  entry.up = entry.running = up;
  entry.loopback = loopback;
  entry.family = InterfaceAddress::Family::V4;
  entry.address = {a, b, c, d};
  return entry;
}

InterfaceAddress V6(std::array<uint8_t, 16> address) {
  InterfaceAddress entry;
  entry.up = entry.running = true;
  entry.family = InterfaceAddress::Family::V6;
  entry.address = address;
  return entry;
}

TEST(InterfaceAddresses, WhichCountAsConnected) {
  struct Case {
    const char* what;
    std::vector<InterfaceAddress> addresses;
    bool usable;
  };
  InterfaceAddress notRunning = V4(192, 168, 1, 5);
  // V4 sets up and running together, so this state has to be made by hand.
  notRunning.running = false;
  const std::array<Case, 9> cases{{
      {"none", {}, false},
      {"loopback only", {V4(127, 0, 0, 1, true, true)}, false},
      {"loopback address on a plain interface", {V4(127, 0, 0, 2)}, false},
      {"private LAN address", {V4(192, 168, 1, 5)}, true},
      {"interface down", {V4(10, 0, 0, 2, false)}, false},
      {"up but not running", {notRunning}, false},
      {"IPv4 link-local only", {V4(169, 254, 3, 4)}, false},
      {"IPv6 link-local only", {V6({0xfe, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9})}, false},
      {"IPv6 global beside loopback", {V4(127, 0, 0, 1, true, true), V6({0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1})}, true},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(HasUsableAddress(c.addresses), c.usable);
  }
}

}  // namespace
