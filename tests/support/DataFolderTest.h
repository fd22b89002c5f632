// A test with the data folder pointed at a fresh temp folder, in a bare engine (the save
// manager's last path is per engine), and helpers to read and plant its files.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/storage/Storage.h"
#include "support/TempFolder.h"

class DataFolderTest : public ::testing::Test {
 protected:
  DataFolderTest() { platform::Application::DataDirOverride(folder_.Path().string()); }
  ~DataFolderTest() override { platform::Application::DataDirOverride(""); }
  std::string Read(const std::string& name) {
    return platform::Storage::ReadFile(folder_ / name).ValueOr("<none>");
  }
  void Write(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(platform::Storage::WriteFileAtomic(folder_ / name, bytes));
  }
  TempFolder folder_;
  platform::Engine engine_;
};
