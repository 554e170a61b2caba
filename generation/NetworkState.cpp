#include "generation/NetworkState.h"
#include <array>
#include <string_view>
#include "platform/framework/net/ConnectionState.h"

namespace {

struct FlagState {
  uint32_t flag;
  uint32_t state;
  std::u16string_view text;
};

// Tested in this order: a machine on a LAN that also reports offline counts as on the LAN.
constexpr std::array FlagStates{
    FlagState{0x02, 1, u"局域网"},
    FlagState{0x01, 2, u"拨号上网"},
    FlagState{0x04, 3, u"代理上网"},
    FlagState{0x10, 4, u"RAS"},
    FlagState{0x08, 5, u"被非Internal连接占用"},
    FlagState{0x40, 6, u"可以联网但不可用"},
    FlagState{0x20, 7, u"无网"},
};
constexpr uint32_t OfflineState = 7;
constexpr std::u16string_view OfflineText = u"无网";
constexpr uint32_t FirstUnusableState = 5;

}  // namespace

NetworkState NetworkState::Classify(bool querySucceeded, uint32_t flags, WideText& text) {
  NetworkState result;
  if (!querySucceeded) {
    result.state = OfflineState;
    text = OfflineText;
  } else {
    result.state = flags;  // no known flag: the flag value itself
    for (const auto& entry : FlagStates)
      if (flags & entry.flag) {
        result.state = entry.state;
        text = entry.text;
        break;
      }
  }
  result.connected = result.state < FirstUnusableState;
  return result;
}

bool GetNetworkState(WideText& text) {
  uint32_t flags = 0;
  const bool succeeded = GetConnectedState(&flags, 0);
  return NetworkState::Classify(succeeded, flags, text).connected;
}
