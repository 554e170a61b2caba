#pragma once
#include <gtest/gtest.h>
#include <memory>
#include "tests/generation/RunSession.h"

// A test with one session of the plug-in set up before it runs.
class RunTest : public ::testing::Test {
protected:
  void SetUp() override {
    session = std::make_unique<RunSession>();
    ASSERT_TRUE(session->Ready()) << session->Failure();
  }
  void TearDown() override { session.reset(); }

  std::unique_ptr<RunSession> session;
};
