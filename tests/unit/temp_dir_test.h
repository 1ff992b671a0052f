// Base fixture for tests that work with files: each test runs in a fresh
// temporary directory (also the working directory), removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class TempDirTest : public testing::Test {
protected:
  std::string dir;

  void SetUp() override {
    old_dir = std::filesystem::current_path();
    char pattern[] = "/tmp/reelcore-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    std::filesystem::current_path(dir);
  }

  void TearDown() override {
    std::filesystem::current_path(old_dir);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }

  // Writes a file (name relative to the directory) and returns its path.
  std::string write(const std::string& name, const std::string& text) {
    std::string path = dir + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

private:
  std::filesystem::path old_dir;
};
