/*
 * Answers whether the machine is online, either from a process-wide override or by listing its
 * network interfaces. GetConnectedState looks at the override first; without one, each system
 * entry is turned into an InterfaceAddress, and a single usable one is enough for a LAN answer.
 * The override is shared between threads, so it is read and written only under its mutex.
 */
#include "platform/framework/net/ConnectionState.h"
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>

namespace {

struct Override {
  uint32_t flags = 0;
  bool succeeds = true;
};

std::mutex overrideMutex;
std::optional<Override> stateOverride;

bool IsUsableV4(const std::array<uint8_t, 16>& a) {
  if (a[0] == 127 || (a[0] == 0 && a[1] == 0 && a[2] == 0 && a[3] == 0)) return false;
  return !(a[0] == 169 && a[1] == 254);
}

bool IsUsableV6(const std::array<uint8_t, 16>& a) {
  static constexpr std::array<uint8_t, 16> loopback{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  static constexpr std::array<uint8_t, 16> unspecified{};
  if (a == loopback || a == unspecified) return false;
  // The mask keeps the top two bits of the second byte, which makes the prefix ten bits long: FE
  // 9A gives 0x80 and is refused, FE C0 gives 0xC0 and passes.
  return !(a[0] == 0xFE && (a[1] & 0xC0) == 0x80);
}

bool IsUsable(const InterfaceAddress& entry) {
  if (!entry.up || !entry.running || entry.loopback) return false;
  switch (entry.family) {
    case InterfaceAddress::Family::V4: return IsUsableV4(entry.address);
    case InterfaceAddress::Family::V6: return IsUsableV6(entry.address);
    default: return false;
  }
}

std::optional<InterfaceAddress> FromSystem(const ifaddrs& entry) {
  // getifaddrs lists interfaces without an address too, with a null pointer here.
  if (!entry.ifa_addr) return std::nullopt;
  InterfaceAddress result;
  result.up = (entry.ifa_flags & IFF_UP) != 0;
  result.running = (entry.ifa_flags & IFF_RUNNING) != 0;
  result.loopback = (entry.ifa_flags & IFF_LOOPBACK) != 0;
  if (entry.ifa_addr->sa_family == AF_INET) {
    result.family = InterfaceAddress::Family::V4;
    const auto* in = reinterpret_cast<const sockaddr_in*>(entry.ifa_addr);
    // Fills the first 4 bytes; the other 12 keep their zeros.
    std::memcpy(result.address.data(), &in->sin_addr, 4);
  } else if (entry.ifa_addr->sa_family == AF_INET6) {
    result.family = InterfaceAddress::Family::V6;
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(entry.ifa_addr);
    std::memcpy(result.address.data(), &in6->sin6_addr, 16);
  } else {
    return std::nullopt;
  }
  return result;
}

}  // namespace

bool HasUsableAddress(const std::vector<InterfaceAddress>& addresses) {
  return std::any_of(addresses.begin(), addresses.end(), IsUsable);
}

std::vector<InterfaceAddress> MachineInterfaceAddresses() {
  std::vector<InterfaceAddress> addresses;
  ifaddrs* list = nullptr;
  // A failed listing yields no addresses, which GetConnectedState reports as offline.
  if (getifaddrs(&list) != 0) return addresses;
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next)
    if (auto address = FromSystem(*entry)) addresses.push_back(*address);
  freeifaddrs(list);
  return addresses;
}

bool GetConnectedState(uint32_t* flags, uint32_t reserved) {
  // Cleared before any check, so a query refused for its reserved value still leaves defined
  // flags.
  if (flags) *flags = 0;
  if (reserved != 0) return false;
  {
    // The lock ends with this block, so other threads are not held up while the interfaces are
    // listed.
    std::lock_guard guard(overrideMutex);
    if (stateOverride) {
      if (flags) *flags = stateOverride->flags;
      return stateOverride->succeeds;
    }
  }
  const bool connected = HasUsableAddress(MachineInterfaceAddresses());
  if (flags) *flags = connected ? uint32_t{ConnectionLan} : uint32_t{ConnectionOffline};
  return connected;
}

void SetNetworkStateOverride(uint32_t flags, bool querySucceeds) {
  std::lock_guard guard(overrideMutex);
  stateOverride = Override{flags, querySucceeds};
}

void ClearNetworkStateOverride() {
  std::lock_guard guard(overrideMutex);
  stateOverride.reset();
}
