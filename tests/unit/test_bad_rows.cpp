// Script rows whose time is not a finite number are dropped with a message;
// the channel's other rows keep working.
#include "common/script_fixture.h"
#include "script/sync.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each row is placed between good rows at times 0 and 2. 1e40 is included beside the spelled-out
// values and is expected to be dropped as well.
TEST(BadRows, NonFiniteTimesAreDroppedAndTheChannelGoesOn) {
  const char* rows[] = {"nan", "inf", "-inf", "NAN", "1e40"};
  for (const char* bad : rows) {
    SCOPED_TRACE(bad);
    const std::string out = testfiles::load_rows("0 badrow set 1\n" + std::string(bad) +
                                                 " badrow set 5\n2 badrow set 2\n");
    // The message quotes the whole row, newline included, so the closing quote comes after the
    // row's newline.
    EXPECT_NE(out.find("row time is not a finite number, row dropped: '" + std::string(bad) +
                       " badrow set 5\n'"),
              std::string::npos)
        << out;

    // The good rows still apply: 1 at time 0 and 2 at time 2.
    sync_c channel("badrow");
    sync_poll(0.0f);
    EXPECT_EQ(channel.v(), 1.0f);
    sync_poll(2.0f);
    EXPECT_EQ(channel.v(), 2.0f);
  }
}

} // namespace

namespace {

// A comment, a blank line and a garbage line give one message naming the path, and no keyframes
// are cached.
TEST(BadRows, AScriptWithoutChannelsSaysSo) {
  const std::string path = testfiles::write_script("# only a comment\n\ngarbage\n");
  const std::string out = testfiles::load_script_at(path);
  EXPECT_EQ(out, "no channels in '" + path + "'\n");
  EXPECT_EQ(keyframe_cache_count, 0);
}

} // namespace
