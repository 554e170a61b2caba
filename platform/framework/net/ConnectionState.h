#pragma once
#include <array>
#include <cstdint>
#include <vector>

// The system's connection-state query: which kinds of internet connection the machine has.
enum ConnectionFlag : uint32_t {
  ConnectionModem = 0x01,
  ConnectionLan = 0x02,
  ConnectionProxy = 0x04,
  ConnectionModemBusy = 0x08,
  ConnectionRasInstalled = 0x10,
  ConnectionOffline = 0x20,
  ConnectionConfigured = 0x40,
};

// True when the machine is connected; flags receives the connection's kind (reserved must be 0,
// else the query fails). By default the answer comes from the machine's network interfaces: a
// usable one gives LAN; none gives false with the offline flag.
bool GetConnectedState(uint32_t* flags, uint32_t reserved = 0);

// A process setting for tests: the query answers as told until the override is cleared.
void SetNetworkStateOverride(uint32_t flags, bool querySucceeds = true);
void ClearNetworkStateOverride();

// One address of one network interface, as the machine reports it.
struct InterfaceAddress {
  enum class Family { Other, V4, V6 };
  bool up = false;
  bool running = false;
  bool loopback = false;
  Family family = Family::Other;
  std::array<uint8_t, 16> address{};  // network byte order; 4 bytes used for V4
};

// True when one of the addresses is up, running, not loopback and routable beyond the link
// (IPv4 outside 127/8 and 169.254/16, IPv6 outside ::1 and fe80::/10).
bool HasUsableAddress(const std::vector<InterfaceAddress>& addresses);
// The machine's own interface addresses.
std::vector<InterfaceAddress> MachineInterfaceAddresses();
