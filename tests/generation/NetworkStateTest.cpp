/*
 * Checks how connection flags become a state number, a connected verdict and a text, first in
 * Classify and then through GetNetworkState with the system's answer overridden.
 */
#include <gtest/gtest.h>
#include "generation/NetworkState.h"
#include "platform/framework/net/ConnectionState.h"

namespace {

TEST(NetworkState, FirstFlagSetDecides) {
  struct Case {
    bool succeeded;
    uint32_t flags;
    uint32_t state;
    bool connected;
    const char16_t* text;  // null: left unchanged
  } cases[] = {
      {true, 0x02, 1, true, u"局域网"},
      {true, 0x22, 1, true, u"局域网"},  // LAN is tested before offline
      {true, 0x01, 2, true, u"拨号上网"},
      {true, 0x04, 3, true, u"代理上网"},
      {true, 0x10, 4, true, u"RAS"},
      {true, 0x08, 5, false, u"被非Internal连接占用"},
      {true, 0x40, 6, false, u"可以联网但不可用"},
      {true, 0x20, 7, false, u"无网"},
      {false, 0x00, 7, false, u"无网"},
      {true, 0x00, 0, true, nullptr},
      {true, 0x80, 0x80, false, nullptr},
  };
  for (const auto& c : cases) {
    // A preset text tells "left unchanged" apart from "set to empty".
    WideText text = u"scratch";
    const NetworkState s = NetworkState::Classify(c.succeeded, c.flags, text);
    EXPECT_EQ(s.state, c.state) << c.flags;
    EXPECT_EQ(s.connected, c.connected) << c.flags;
    EXPECT_EQ(text, c.text ? WideText(c.text) : WideText(u"scratch")) << c.flags;
  }
}

TEST(NetworkState, AsksTheSystemQuery) {
  WideText text;
  SetNetworkStateOverride(0x40, true);
  EXPECT_FALSE(GetNetworkState(text));
  SetNetworkStateOverride(0x00, true);
  text.clear();
  EXPECT_TRUE(GetNetworkState(text));
  EXPECT_TRUE(text.empty());
  // The same zero flags count as connected when the query succeeds and as offline when it fails.
  SetNetworkStateOverride(0x00, false);
  EXPECT_FALSE(GetNetworkState(text));
  // The override outlives single calls, so it is removed before other tests run.
  ClearNetworkStateOverride();
}

}  // namespace
