// Script rows whose time is not a finite number are dropped with a message;
// the channel's other rows keep working.
#include "script/sync.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

TEST(BadRows, NonFiniteTimesAreDroppedAndTheChannelGoesOn) {
  const char* rows[] = {"nan", "inf", "-inf", "NAN", "1e40"};
  for (const char* bad : rows) {
    SCOPED_TRACE(bad);
    const std::string path = testing::TempDir() + "bad_rows_" + std::to_string(getpid());
    FILE* f = fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fprintf(f, "0 badrow set 1\n%s badrow set 5\n2 badrow set 2\n", bad);
    fclose(f);
    testing::internal::CaptureStdout();
    load_script_file(path.c_str());
    const std::string out = testing::internal::GetCapturedStdout();
    remove(path.c_str());
    EXPECT_NE(out.find("row time is not a finite number, row dropped: '" + std::string(bad) +
                       " badrow set 5\n'"),
              std::string::npos)
        << out;

    sync_c channel("badrow");
    sync_poll(0.0f);
    EXPECT_EQ(channel.v(), 1.0f);
    sync_poll(2.0f);
    EXPECT_EQ(channel.v(), 2.0f);
  }
}

} // namespace

namespace {

TEST(BadRows, AScriptWithoutChannelsSaysSo) {
  const std::string path = testing::TempDir() + "no_rows_" + std::to_string(getpid());
  FILE* f = fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  fputs("# only a comment\n\ngarbage\n", f);
  fclose(f);
  testing::internal::CaptureStdout();
  load_script_file(path.c_str());
  const std::string out = testing::internal::GetCapturedStdout();
  remove(path.c_str());
  EXPECT_EQ(out, "no channels in '" + path + "'\n");
  EXPECT_EQ(keyframe_cache_count, 0);
}

} // namespace
