// Keyframe scripts for the tests, shared by the unit and the GL tests: rows
// written to a file in this process's temporary folder (or as the show's
// script of a data folder) and loaded through the program's own parser, its
// log kept out of the test's output.
#pragma once

#include "script/sync.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace testfiles {

// This process's folder for the files its tests write: made at the first
// use, removed with all it holds when the process ends. Each test process
// has its own, so tests running side by side never share a file.
inline const std::string& temp_folder() {
  struct folder_s {
    std::string path = "/tmp";
    pid_t owner = getpid();
    bool made = false;

    folder_s() {
      char pattern[] = "/tmp/reelcore-test-XXXXXX";
      if (mkdtemp(pattern)) {
        path = pattern;
        made = true;
      } else {
        printf("tests: couldn't make a temporary folder: %s\n", strerror(errno));
      }
    }
    ~folder_s() {
      // A forked child (a death test's) leaves its parent's folder alone.
      if (!made || getpid() != owner) return;
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const folder_s folder;
  return folder.path;
}

// The path of the file `name` in temp_folder().
inline std::string temp_path(const std::string& name) { return temp_folder() + "/" + name; }

// Writes `bytes` as they are to the file at `path`; reports a failure and
// returns whether the file was written.
inline bool write_file(const std::string& path, const std::string& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) {
    ADD_FAILURE() << "couldn't write " << path << ": " << strerror(errno);
    return false;
  }
  const bool written = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  EXPECT_TRUE(written) << path;
  fclose(f);
  return written;
}

// Writes script rows (or any bytes) to the file `name` in temp_folder() and
// returns its path.
inline std::string write_script(const std::string& rows, const std::string& name = "test.script") {
  const std::string path = temp_path(name);
  write_file(path, rows);
  return path;
}

// Writes the rows as the show's script of the folder `dir`: the
// "showrun.script" the program reads from its working folder at the start
// and at a restart. Returns whether the file was written.
inline bool write_show_script(const std::string& dir, const std::string& rows) {
  return write_file(dir + "/showrun.script", rows);
}

// Loads the script file at `path` into the channel table as the program
// loads its script; returns what the load printed.
inline std::string load_script_at(const std::string& path) {
  testing::internal::CaptureStdout();
  load_script_file(path.c_str());
  return testing::internal::GetCapturedStdout();
}

// Loads the show's script of the working folder, as the program does;
// returns what the load printed.
inline std::string load_show_script() {
  testing::internal::CaptureStdout();
  load_script();
  return testing::internal::GetCapturedStdout();
}

// Writes the rows to the file `name` in temp_folder() and loads them;
// returns what the load printed.
inline std::string load_rows(const std::string& rows, const std::string& name = "test.script") {
  return load_script_at(write_script(rows, name));
}

} // namespace testfiles
