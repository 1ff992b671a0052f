// Keyframe script: parser, channel evaluation and track handles.
#include "common/script_fixture.h"
#include "script/sync.h"
#include "toolkit/resman.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using testfiles::load_rows;

// Searches only the first keyframe_cache_count slots, so slots left over from a larger earlier
// load are never found; returns nullptr when no loaded channel has that name.
keyframe_cache_c* channel(const char* name) {
  for (int i = 0; i < keyframe_cache_count; ++i)
    if (strcmp(keyframe_caches[i].name, name) == 0) return &keyframe_caches[i];
  return nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// Script parser

TEST(ScriptParser, SetRowDefinesChannel) {
  const std::string out = load_rows("0 quit set 1\n");
  ASSERT_EQ(keyframe_cache_count, 1);
  keyframe_cache_c* c = channel("quit");
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->keys.size(), 1u);
  EXPECT_EQ(c->keys[0].time, 0.0f);
  EXPECT_EQ(c->keys[0].type, 1);
  EXPECT_EQ(c->keys[0].p[0], 1.0f);
  // Loading alone does not evaluate: a channel stays at current -1 and value 0 until a sync_poll
  // reaches its first keyframe.
  EXPECT_EQ(c->current, -1);
  EXPECT_EQ(c->value, 0.0f);
  EXPECT_EQ(out, "Keyframe cache count 1\n");
}

// Linear, bezier3, bezier4 and expfade take their first number as the length, set and sinus do
// not; expfade's second number is its exponent, so "expfade 9 2 10 11" gives length 9, exponent 2
// and p = {10, 11}.
TEST(ScriptParser, KindsFillTheirNumbersInOrder) {
  load_rows("1 a set 9\n"
            "2 b linear 3 4 5\n"
            "3 c bezier3 6 7 8 9\n"
            "4 d bezier4 1 2 3 4 5\n"
            "5 e sinus 6 7 8\n"
            "6 f expfade 9 2 10 11\n");
  ASSERT_EQ(keyframe_cache_count, 6);
  struct expect_s {
    const char* name;
    float time;
    int type;
    float length;
    float p[4]; // only the kind's own values are compared
    int np;
  } cases[] = {
      {"a", 1, 1, 0, {9}, 1},          {"b", 2, 2, 3, {4, 5}, 2},    {"c", 3, 3, 6, {7, 8, 9}, 3},
      {"d", 4, 4, 1, {2, 3, 4, 5}, 4}, {"e", 5, 5, 0, {6, 7, 8}, 3}, {"f", 6, 6, 9, {10, 11}, 2},
  };
  for (const expect_s& e : cases) {
    SCOPED_TRACE(e.name);
    keyframe_cache_c* c = channel(e.name);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->keys.size(), 1u);
    const keyframe_c& k = c->keys[0];
    EXPECT_EQ(k.time, e.time);
    EXPECT_EQ(k.type, e.type);
    EXPECT_EQ(k.length, e.length);
    for (int i = 0; i < e.np; ++i) EXPECT_EQ(k.p[i], e.p[i]) << "p" << i;
  }
  EXPECT_EQ(channel("f")->keys[0].exponent, 2.0f);
}

// A '#' starts a comment only when it begins a token: "foo#1" is a name. Extra numbers and words
// after a kind's values are ignored, and a word where a number belongs reads as 0.
TEST(ScriptParser, CommentsAndTokens) {
  load_rows("# a comment row\n"
            "\t  12.5 foo set 2 # the value 3 is ignored\n"
            "12.5 foo#1 set 2\n"
            "12.5 bar set 4 5 6 junk\n"
            "1 baz set notanumber\n");
  EXPECT_EQ(keyframe_cache_count, 4);
  ASSERT_NE(channel("foo"), nullptr);
  EXPECT_EQ(channel("foo")->keys[0].p[0], 2.0f);
  EXPECT_EQ(channel("foo")->keys[0].time, 12.5f);
  ASSERT_NE(channel("foo#1"), nullptr);
  ASSERT_NE(channel("bar"), nullptr);
  EXPECT_EQ(channel("bar")->keys[0].p[0], 4.0f);
  ASSERT_NE(channel("baz"), nullptr);
  EXPECT_EQ(channel("baz")->keys[0].p[0], 0.0f);
}

TEST(ScriptParser, UnknownKindIsReportedAndDropped) {
  // Kind names are matched case-sensitively; the whole row is echoed with its "\r\n" and dropped,
  // so no channel is made for it, while the next row still loads.
  const std::string out = load_rows("12.5 foo Set 2\r\n3 ok set 1\n");
  EXPECT_EQ(channel("foo"), nullptr);
  EXPECT_NE(channel("ok"), nullptr);
  EXPECT_EQ(keyframe_cache_count, 1);
  EXPECT_EQ(out, "unknown token 'Set'. row: '12.5 foo Set 2\r\n'Keyframe cache count 1\n");
}

// A time plus a name makes a keyframe of type 0; a time alone, an empty row or a row of spaces
// makes nothing.
TEST(ScriptParser, TimeAndNameOnlyGivesEmptyKeyframe) {
  load_rows("12.5 foo\n"
            "12.5\n"
            "\n"
            "   \n");
  ASSERT_EQ(keyframe_cache_count, 1);
  keyframe_cache_c* c = channel("foo");
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->keys.size(), 1u);
  EXPECT_EQ(c->keys[0].type, 0);
  EXPECT_EQ(c->keys[0].time, 12.5f);
}

// Values a row omits keep what the previous row parsed, even for another channel and kind: foo's
// "linear 2" takes p = {7, 8} from a's "bezier4 1 7 8 9 10".
TEST(ScriptParser, ShortRowKeepsEarlierNumbers) {
  // The first short row has nothing before it: its missing values are 0.
  load_rows("1 first linear 2\n"
            "2 a bezier4 1 7 8 9 10\n"
            "12.5 foo linear 2\n");
  const keyframe_c& first = channel("first")->keys[0];
  EXPECT_EQ(first.length, 2.0f);
  EXPECT_EQ(first.p[0], 0.0f);
  EXPECT_EQ(first.p[1], 0.0f);
  EXPECT_EQ(first.exponent, 0.0f);
  const keyframe_c& k = channel("foo")->keys[0];
  EXPECT_EQ(k.type, 2);
  EXPECT_EQ(k.length, 2.0f);
  EXPECT_EQ(k.p[0], 7.0f);
  EXPECT_EQ(k.p[1], 8.0f);

  // A new load starts from zeros again.
  load_rows("1 foo linear 2\n");
  EXPECT_EQ(channel("foo")->keys[0].p[0], 0.0f);
  EXPECT_EQ(channel("foo")->keys[0].p[1], 0.0f);
}

// Only a '!' in the very first column stops reading; after a leading space it is just a bad row.
TEST(ScriptParser, BangAtFirstColumnEndsScript) {
  load_rows("1 a set 1\n"
            " ! not the end\n"
            "2 b set 2\n"
            "!\n"
            "3 c set 3\n");
  EXPECT_EQ(keyframe_cache_count, 2);
  EXPECT_NE(channel("a"), nullptr);
  EXPECT_NE(channel("b"), nullptr);
  EXPECT_EQ(channel("c"), nullptr);
}

// The final row is parsed even without a line end, and only once, so "a" gets exactly two
// keyframes.
TEST(ScriptParser, LastRowWithoutLineEndCommittedOnce) {
  load_rows("1 a set 1\n2 a set 2");
  ASSERT_EQ(keyframe_cache_count, 1);
  ASSERT_EQ(channel("a")->keys.size(), 2u);
  EXPECT_EQ(channel("a")->keys[1].p[0], 2.0f);
}

TEST(ScriptParser, LongLineIsSplitIntoRows) {
  // 1023 characters fill one row; the rest of the line is the next row.
  std::string first = "1 a set 5";
  first.resize(1023, ' ');
  load_rows(first + "2 b set 7\n");
  EXPECT_EQ(keyframe_cache_count, 2);
  ASSERT_NE(channel("a"), nullptr);
  ASSERT_NE(channel("b"), nullptr);
  EXPECT_EQ(channel("b")->keys[0].p[0], 7.0f);

  // The split may cut a row in the middle: "...set 5" then "6 c set 8".
  std::string cut = "1 a set ";
  cut.resize(1022, ' ');
  // The 1022-character prefix plus "5" fills the first row, so it ends "set 5" and the next row
  // starts "6 c set 8".
  load_rows(cut + "56 c set 8\n");
  EXPECT_EQ(channel("a")->keys[0].p[0], 5.0f);
  ASSERT_NE(channel("c"), nullptr);
  EXPECT_EQ(channel("c")->keys[0].time, 6.0f);

  // A '!' that the split puts first in a row ends the script.
  std::string bang = "1 a set 1";
  bang.resize(1023, ' ');
  load_rows(bang + "!\n2 b set 2\n");
  EXPECT_EQ(keyframe_cache_count, 1);
}

// Names of up to 15 characters load; a 16-character or longer name drops its row with a message
// rather than being cut short, and a later name-only row for it is dropped too.
TEST(ScriptParser, ChannelNameLength) {
  const std::string out = load_rows("1 abcdefghijklmno set 1\n"  // 15 characters
                                    "1 abcdefghijklmnop set 2\n" // 16 characters
                                    "1 shaderrotate.load set 1\n"
                                    "2 abcdefghijklmnop\n");
  EXPECT_EQ(keyframe_cache_count, 1);
  ASSERT_NE(channel("abcdefghijklmno"), nullptr);
  EXPECT_EQ(channel("abcdefghijklmno")->keys.size(), 1u);
  EXPECT_NE(out.find("channel name too long"), std::string::npos);
  EXPECT_NE(out.find("'abcdefghijklmnop'"), std::string::npos);
  EXPECT_NE(out.find("'shaderrotate.load'"), std::string::npos);
  // The dropped rows leave no trace in the table, not even a cut name.
  for (int i = 0; i < keyframe_cache_count; ++i) EXPECT_LT(strlen(keyframe_caches[i].name), 16u);

  // Polling at time 5 evaluates every loaded channel; handles to rejected names find no slot and
  // read 0.
  sync_poll(5);
  sync_c h15("abcdefghijklmno");
  sync_c h16("abcdefghijklmnop");
  sync_c h17("shaderrotate.load");
  EXPECT_EQ(h15.v(), 1.0f);
  EXPECT_EQ(h16.v(), 0.0f);
  EXPECT_FALSE(h16.kf());
  EXPECT_FALSE(h17.kf());
  EXPECT_EQ(h16.cache, nullptr);
}

// Slots follow the order in which names first appear, and keyframes are appended as read, never
// sorted by time: the 0.5 row stays last.
TEST(ScriptParser, KeyframesAppendInFileOrderAcrossInterleavedChannels) {
  load_rows("1 a set 1\n2 b set 2\n3 a set 3\n0.5 a set 4\n");
  ASSERT_EQ(keyframe_cache_count, 2);
  EXPECT_STREQ(keyframe_caches[0].name, "a");
  EXPECT_STREQ(keyframe_caches[1].name, "b");
  const keyframe_cache_c* a = channel("a");
  ASSERT_EQ(a->keys.size(), 3u);
  EXPECT_EQ(a->keys[0].time, 1.0f);
  EXPECT_EQ(a->keys[1].time, 3.0f);
  EXPECT_EQ(a->keys[2].time, 0.5f);
}

// The count is logged once per new channel, and each load appends one more resource entry, so two
// rounds add two entries.
TEST(ScriptParser, ReloadReplacesTableAndLogsAgain) {
  const std::string path = testfiles::write_script("1 a set 1\n2 b set 2\n2 b set 3\n");
  const size_t before = resource_list.size();
  for (int round = 0; round < 2; ++round) {
    const std::string out = testfiles::load_script_at(path);
    EXPECT_EQ(out, "Keyframe cache count 1\nKeyframe cache count 2\n");
    EXPECT_EQ(keyframe_cache_count, 2);
    EXPECT_EQ(channel("a")->keys.size(), 1u);
    EXPECT_EQ(channel("b")->keys.size(), 2u);
    ASSERT_EQ(resource_list.size(), before + round + 1);
    EXPECT_EQ(resource_list.back(), "data 'showrun.script'");
  }

  // A reload clears a reused slot's results and rewinds it.
  load_rows("0 a set 5\n");
  sync_poll(1);
  EXPECT_EQ(channel("a")->value, 5.0f);
  load_rows("3 a set 6\n");
  EXPECT_EQ(channel("a")->value, 0.0f);
  EXPECT_EQ(channel("a")->current, -1);
  EXPECT_FALSE(channel("a")->hit);
}

// A failed open still resets the table to no channels, so evaluation and handles see nothing left
// over from the earlier load.
TEST(ScriptParser, MissingFileLeavesNoChannels) {
  load_rows("1 a set 1\n");
  ASSERT_EQ(keyframe_cache_count, 1);
  const std::string path = testfiles::temp_path("does_not_exist.script");
  const std::string out = testfiles::load_script_at(path);
  EXPECT_EQ(keyframe_cache_count, 0);
  EXPECT_NE(out.find("couldn't open '" + path + "'"), std::string::npos);
  sync_poll(10); // nothing to evaluate, nothing fails
  sync_c h("a");
  EXPECT_EQ(h.v(), 0.0f);
}

// sync_reset loads the show script from the working directory; the old directory is restored
// before any assertion so that a failure cannot leave later tests in the temporary one.
TEST(ScriptParser, SyncResetReadsShowrunScriptInWorkingDirectory) {
  char old_dir[4096];
  ASSERT_NE(getcwd(old_dir, sizeof(old_dir)), nullptr);
  const std::string dir = testfiles::temp_path("dir");
  ASSERT_EQ(mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST, true);
  ASSERT_TRUE(testfiles::write_show_script(dir, "0 quit set 1\n"));
  ASSERT_EQ(chdir(dir.c_str()), 0);
  testing::internal::CaptureStdout();
  sync_reset();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(chdir(old_dir), 0);
  EXPECT_EQ(keyframe_cache_count, 1);
  EXPECT_NE(channel("quit"), nullptr);
}

// 199 channels fit without the full message, and the last slot, index 198, evaluates normally.
TEST(ScriptParser, Loads199Channels) {
  std::string text;
  for (int i = 0; i < 199; ++i)
    text += "0 ch" + std::to_string(i) + " set " + std::to_string(i) + "\n";
  const std::string out = load_rows(text);
  EXPECT_EQ(keyframe_cache_count, 199);
  EXPECT_NE(out.find("Keyframe cache count 199\n"), std::string::npos);
  EXPECT_EQ(out.find("FULL"), std::string::npos);
  sync_poll(0);
  EXPECT_EQ(keyframe_caches[198].value, 198.0f);
}

// The 200th distinct channel prints the full message and ends the process with exit code 0.
TEST(ScriptParserDeathTest, TwoHundredthChannelQuits) {
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  std::string text;
  for (int i = 0; i < 200; ++i) text += "0 ch" + std::to_string(i) + " set 1\n";
  // The death test's child runs this body too and never returns from the
  // load, so the file is removed as soon as it is open: the load reads it
  // through its descriptor.
  const std::string path = testfiles::write_script(text, "full.script");
  FILE* script = fopen(path.c_str(), "r");
  ASSERT_NE(script, nullptr);
  remove(path.c_str());
  // Opening through the descriptor's /proc path reaches the file even though its name was removed,
  // since the open descriptor keeps it readable.
  const std::string open_path = "/proc/self/fd/" + std::to_string(fileno(script));
  // The log goes to standard output; send it where the death test looks.
  EXPECT_EXIT(
      {
        fflush(stdout);
        dup2(2, 1);
        load_script_file(open_path.c_str());
      },
      testing::ExitedWithCode(0),
      "Keyframe cache count 200\nOH MY GOD OH GOD NO KEYFRAME CACHE IS FULL\n");
  fclose(script);
}

// ---------------------------------------------------------------------------
// Channel evaluation

TEST(ChannelEval, LerpClamped) {
  // lerp_clamped(t, length, a, b) goes from a to b over length: t = 1 of 2 gives 3, t before 0
  // holds a, t past the length holds b.
  EXPECT_EQ(lerp_clamped(1, 2, 2, 4), 3.0f);
  EXPECT_EQ(lerp_clamped(-1, 2, 2, 4), 2.0f);
  EXPECT_EQ(lerp_clamped(5, 2, 2, 4), 4.0f);
  // Zero length: over once it has started, even at its first instant.
  EXPECT_EQ(lerp_clamped(0, 0, 2, 4), 4.0f);
  EXPECT_EQ(lerp_clamped(1, 0, 2, 4), 4.0f);
  EXPECT_EQ(lerp_clamped(-1, 0, 2, 4), 2.0f);
  // A NaN time is not clamped and comes out as NaN.
  EXPECT_TRUE(std::isnan(lerp_clamped(NAN, 1, 2, 4)));
}

struct eval_case_s {
  const char* name;
  const char* row; // one keyframe of channel "c" starting at time 10
  struct sample_s {
    float d; // time since the keyframe's start
    float value;
    bool active;
  } samples[5];
  int count;
};

// Gives gtest a readable name for a failing parameter instead of a raw byte dump.
void PrintTo(const eval_case_s& e, std::ostream* os) { *os << e.name; }

class ChannelKinds : public testing::TestWithParam<eval_case_s> {};

TEST_P(ChannelKinds, ValueAndActiveFollowTheKind) {
  const eval_case_s& e = GetParam();
  load_rows(e.row);
  keyframe_cache_c* c = channel("c");
  ASSERT_NE(c, nullptr);
  // One second before the keyframe's start the channel still has no value and no hit.
  sync_poll(9.0f);
  EXPECT_EQ(c->value, 0.0f);
  EXPECT_FALSE(c->hit);
  for (int i = 0; i < e.count; ++i) {
    const auto& s = e.samples[i];
    sync_poll(10.0f + s.d);
    // current stays 0 even for the linear sample at d = -1, taken after later ones: evaluation
    // never steps back a keyframe, and the value clamps to the start value 2.
    EXPECT_EQ(c->current, 0);
    EXPECT_NEAR(c->value, s.value, 1e-5) << "d=" << s.d;
    EXPECT_EQ(c->active, s.active) << "d=" << s.d;
  }
}

const float pi_f = 3.14159265f;

// Sinus reads p0 + p1·sin(p2·d) and never goes inactive: at d = 0.5, 1 + 2·sin(π/2) = 3. Expfade
// eases from p0 to p1 by (d/length)^exponent: at d = 1, (1/4)² = 0.0625. Transitions stay active
// through d equal to their length and go inactive after it.
INSTANTIATE_TEST_SUITE_P(
    Sync, ChannelKinds,
    testing::Values(
        eval_case_s{"set", "10 c set 7\n", {{0, 7, false}, {100, 7, false}}, 2},
        eval_case_s{"linear",
                    "10 c linear 2 2 4\n",
                    {{0, 2, true}, {1, 3, true}, {2, 4, true}, {3, 4, false}, {-1, 2, true}},
                    5},
        eval_case_s{"bezier3",
                    "10 c bezier3 1 0 1 0\n",
                    {{0, 0, true}, {0.5f, 0.5f, true}, {1, 0, true}, {2, 0, false}},
                    4},
        eval_case_s{"bezier4",
                    "10 c bezier4 1 0 0 1 1\n",
                    {{0.25f, 0.15625f, true}, {0.5f, 0.5f, true}, {1, 1, true}, {5, 1, false}},
                    4},
        eval_case_s{"sinus",
                    "10 c sinus 1 2 3.14159265\n",
                    {{0, 1, true},
                     {0.5f, 3, true},
                     {1.5f, -1, true},
                     {1000, 1 + 2 * std::sin(pi_f * 1000), true}},
                    4},
        eval_case_s{
            "expfade",
            "10 c expfade 4 2 0 1\n",
            {{0, 0, true}, {1, 0.0625f, true}, {2, 0.25f, true}, {4, 1, true}, {5, 1, false}},
            5},
        // Zero-length transitions end on their last value from the first instant.
        eval_case_s{"linear0", "10 c linear 0 2 4\n", {{0, 4, true}, {1, 4, false}}, 2},
        eval_case_s{"bezier3_0", "10 c bezier3 0 1 2 3\n", {{0, 3, true}, {1, 3, false}}, 2},
        eval_case_s{"bezier4_0", "10 c bezier4 0 1 2 3 4\n", {{0, 4, true}, {1, 4, false}}, 2},
        eval_case_s{"expfade0", "10 c expfade 0 2 5 6\n", {{0, 6, true}, {1, 6, false}}, 2}),
    [](const testing::TestParamInfo<eval_case_s>& info) { return std::string(info.param.name); });

// Time 10 makes this keyframe current; stepping back to 9 gives a negative fraction, which must
// hold the start value 5 instead of turning NaN under the exponent 0.5.
TEST(ChannelEval, ExpfadeBeforeItsStartHoldsTheFirstValue) {
  // A show time that went back below the keyframe (skip, restart) must not
  // take a fractional power of a negative fraction.
  load_rows("10 c expfade 4 0.5 5 6\n");
  keyframe_cache_c* c = channel("c");
  sync_poll(10.0f);
  sync_poll(9.0f);
  EXPECT_FLOAT_EQ(c->value, 5.0f);
}

// hit is true only on the poll that reaches the keyframe; a later poll keeps the value but clears
// hit.
TEST(ChannelEval, SetAtFiveHitsOnce) {
  load_rows("5 c set 3\n");
  keyframe_cache_c* c = channel("c");
  sync_poll(0);
  sync_poll(4.99f);
  EXPECT_EQ(c->value, 0.0f);
  EXPECT_FALSE(c->hit);
  sync_poll(5);
  EXPECT_EQ(c->value, 3.0f);
  EXPECT_TRUE(c->hit);
  sync_poll(6);
  EXPECT_EQ(c->value, 3.0f);
  EXPECT_FALSE(c->hit);
}

// Time 10 is past all three keyframes, yet each poll advances only one, so reaching the last takes
// three polls; a fourth finds nothing new and clears hit.
TEST(ChannelEval, AdvancesOneKeyframePerEvaluation) {
  load_rows("1 c set 1\n2 c set 2\n3 c set 3\n");
  keyframe_cache_c* c = channel("c");
  for (int step = 0; step < 3; ++step) {
    sync_poll(10);
    EXPECT_EQ(c->current, step);
    EXPECT_TRUE(c->hit);
    EXPECT_EQ(c->value, static_cast<float>(step + 1));
  }
  sync_poll(10);
  EXPECT_EQ(c->current, 2);
  EXPECT_FALSE(c->hit);
  EXPECT_EQ(c->value, 3.0f);
}

// Every comparison with NaN is false, so no keyframe is ever reached.
TEST(ChannelEval, NanTimeNeverAdvances) {
  load_rows("0 c set 1\n");
  sync_poll(NAN);
  EXPECT_EQ(channel("c")->current, -1);
  EXPECT_FALSE(channel("c")->hit);
}

// At time 4 the linear keyframe gives 4 of 10; the name-only keyframe at 5 becomes current at time
// 50 but computes nothing, so the value stays 4 instead of the 10 the linear keyframe would reach.
TEST(ChannelEval, EmptyKeyframeKeepsValueAndActive) {
  load_rows("0 c linear 10 0 10\n5 c\n");
  keyframe_cache_c* c = channel("c");
  sync_poll(4);
  EXPECT_EQ(c->value, 4.0f);
  EXPECT_TRUE(c->active);
  sync_poll(50);
  EXPECT_TRUE(c->hit);
  EXPECT_EQ(c->current, 1);
  EXPECT_EQ(c->value, 4.0f);
  EXPECT_TRUE(c->active);
}

TEST(ChannelEval, OnlyChannelsInUseAreEvaluated) {
  load_rows("0 a set 1\n0 b set 2\n");
  load_rows("0 a set 3\n");
  // Only the first keyframe_cache_count slots are evaluated; slot 1 still holds "b" from the first
  // load.
  sync_poll(1);
  EXPECT_EQ(keyframe_caches[0].value, 3.0f);
  EXPECT_EQ(keyframe_caches[1].value, 0.0f); // slot 1 was left as the first load made it
  EXPECT_EQ(keyframe_caches[1].current, -1);
}

// ---------------------------------------------------------------------------
// Track handles

TEST(SyncHandle, MissingChannelReadsZeroAndRetries) {
  load_rows("");
  ASSERT_EQ(keyframe_cache_count, 0);
  // A handle whose name is not loaded reads 0 with kf() and a() false, and it looks its name up
  // again on later reads rather than giving up.
  sync_c h("late");
  EXPECT_EQ(h.v(), 0.0f);
  EXPECT_FALSE(h.kf());
  EXPECT_FALSE(h.a());
  EXPECT_EQ(h.cache, nullptr);

  load_rows("0 other set 1\n");
  sync_poll(0);
  EXPECT_EQ(h.v(), 0.0f);
  EXPECT_EQ(h.cache, nullptr);

  // Once "late" loads into slot 1, the handle binds to that slot and reads the linear value at
  // time 1: 0 + 4·(1/2) = 2.
  load_rows("0 other set 1\n0 late linear 2 0 4\n");
  sync_poll(1);
  EXPECT_EQ(h.v(), 2.0f);
  EXPECT_TRUE(h.kf());
  EXPECT_TRUE(h.a());
  EXPECT_EQ(h.cache, &keyframe_caches[1]);
}

// Handles with the same name bind to the same slot, not to copies of it.
TEST(SyncHandle, SameNameSameSlot) {
  load_rows("0 x set 1\n0 y set 2\n");
  sync_poll(0);
  sync_c h1("y");
  sync_c h2("y");
  EXPECT_EQ(h1.v(), 2.0f);
  EXPECT_EQ(h2.v(), 2.0f);
  EXPECT_EQ(h1.cache, h2.cache);
  EXPECT_EQ(h1.cache, &keyframe_caches[1]);
}

// A handle keeps the slot it first bound, not its name.
TEST(SyncHandle, KeepsSlotAcrossReload) {
  load_rows("0 a set 0\n0 b set 1\n0 c set 2\n0 d set 3\n0 target set 4\n");
  sync_poll(0);
  sync_c h("target");
  EXPECT_EQ(h.v(), 4.0f);
  ASSERT_EQ(h.cache, &keyframe_caches[4]);

  // "target" moves to slot 6; the handle still reads slot 4.
  load_rows("0 a set 10\n0 b set 11\n0 c set 12\n0 d set 13\n0 e set 14\n0 f set 15\n"
            "0 target set 16\n");
  sync_poll(0);
  EXPECT_EQ(h.cache, &keyframe_caches[4]);
  // After the reload, slot 4 holds "e", so the handle reads 14.
  EXPECT_EQ(h.v(), 14.0f);
  EXPECT_STREQ(channel("target")->name, "target");
  EXPECT_EQ(channel("target"), &keyframe_caches[6]);

  // Beyond the new count the slot keeps its last results.
  load_rows("0 a set 20\n");
  sync_poll(0);
  // With the count now 1, slot 4 is no longer evaluated and keeps its last value, and kf() still
  // reports that last evaluation's keyframe hit.
  EXPECT_EQ(h.v(), 14.0f);
  EXPECT_TRUE(h.kf());
}
