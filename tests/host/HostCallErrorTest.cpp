#include "host/HostCallError.h"
#include <gtest/gtest.h>
#include <string>

// what() is all a log or a test's failure output shows of a host failure: it carries the code and,
// when there is one, the host's description.
TEST(HostCallError, WhatGivesTheCodeAndTheHostsDescription) {
  const struct {
    HRESULT code;
    WideText description;
    std::string what;
  } cases[] = {
      {E_POINTER, u"", "host call failed (0x80004003)"},
      {E_FAIL, u"抠图失败：服务无响应", "host call failed (0x80004005): 抠图失败：服务无响应"},
      {E_INVALIDARG, u"no such page", "host call failed (0x80070057): no such page"},
  };
  for (const auto& c : cases) {
    const HostCallError error(c.code, c.description);
    EXPECT_EQ(std::string(error.what()), c.what);
    EXPECT_EQ(error.Code(), c.code);
    EXPECT_EQ(error.Description(), c.description);
  }
}
