#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>
#include <filesystem>
#include <string>
#include "platform/framework/files/FilePaths.h"

// Points the drive root at a fresh temporary folder for one test and removes it afterwards.
class TempDrives : public ::testing::Test {
protected:
  void SetUp() override {
    char pattern[] = "/tmp/tavrik-core-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    SetDriveRoot(root);
  }
  void TearDown() override {
    SetDriveRoot("");
    SetCurrentFolder(u"");
    std::error_code error;
    std::filesystem::remove_all(root, error);
  }

  std::string root;
};
