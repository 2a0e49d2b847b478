/*
 * Checks a curve of timed points that is evaluated by linear interpolation, either held at its
 * ends or looped. A curve goes through Init, then AddPoint or AddPointBySpeed, then Evaluate,
 * which also moves a cursor, a loop offset and a done flag kept between calls. Many tests
 * therefore depend on the order of their evaluations. The later tests save this state to a byte
 * record, load it back, and damage the record field by field to see that a bad one is refused.
 */
#include "foundation/util/ZanFuncPointList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>
#include "support/TestNames.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Points (0, 0, 0) and (100, 10, 20).
void MakeLine(CZanFuncPointList& curve, bool loop) {
  EXPECT_TRUE(curve.Init(0.0, 0.0, loop));
  EXPECT_TRUE(curve.AddPoint(0.0, 0.0, 0.0));
  EXPECT_TRUE(curve.AddPoint(100.0, 10.0, 20.0));
}

struct Step {
  double time;
  double x;
  double y;
  // Expected state after the step, not before it.
  bool done;
  double loopOffset;
};

// Evaluates the steps in order on one curve, so the cursor and the loop offset carry over.
void RunSteps(CZanFuncPointList& curve, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    double x = -1.0;
    double y = -1.0;
    // ASSERT ends this helper but not the calling test, which goes on with its next statement.
    ASSERT_TRUE(curve.Evaluate(step.time, x, y)) << step.time;
    EXPECT_DOUBLE_EQ(x, step.x) << step.time;
    EXPECT_DOUBLE_EQ(y, step.y) << step.time;
    EXPECT_EQ(curve.IsDone(), step.done) << step.time;
    EXPECT_DOUBLE_EQ(curve.GetLoopOffset(), step.loopOffset) << step.time;
  }
}

// Times outside the points take the nearest end point. Done is set past the last time, not on it:
// 100 leaves it false, 150 sets it. It then stays set, even when a later call asks for 50 again.
TEST(ZanFuncPointList, Clamped) {
  CZanFuncPointList curve;
  MakeLine(curve, false);
  RunSteps(curve, {{50, 5, 10, false, 0},
                   {25, 2.5, 5, false, 0},
                   {0, 0, 0, false, 0},
                   {-5, 0, 0, false, 0},
                   {100, 10, 20, false, 0},
                   {150, 10, 20, true, 0},
                   {50, 5, 10, true, 0},
                   {1e300, 10, 20, true, 0}});
  // With two points the cursor rests on index 1, the last one, even after a time far past the end.
  EXPECT_EQ(curve.GetCursor(), 1);
}

// The offset grows in whole loops of 100 and is taken off the time: 250 - 200 = 50 gives (5, 10).
// The exact end belongs to the running loop, so 300 keeps offset 200 and gives the last point,
// while 301 moves on to 300. The offset does not go back: -5 gives the first point and leaves it
// at 1e9.
TEST(ZanFuncPointList, Looping) {
  CZanFuncPointList curve;
  MakeLine(curve, true);
  RunSteps(curve, {{150, 5, 10, false, 100},
                   {250, 5, 10, false, 200},
                   {300, 10, 20, false, 200},
                   {301, 0.1, 0.2, false, 300},
                   {1e9 + 50, 5, 10, false, 1e9},
                   {-5, 0, 0, false, 1e9}});
}

TEST(ZanFuncPointList, StartTimeTimeBaseAndAnOffsetFirstPoint) {
  CZanFuncPointList curve;
  ASSERT_TRUE(curve.Init(1000.0, 5.0, true));
  ASSERT_TRUE(curve.AddPoint(15.0, 0.0, 0.0));
  ASSERT_TRUE(curve.AddPoint(35.0, 20.0, -20.0));
  // The time base 5 is taken off as the point is added, so 15 is stored as 10 and 35 as 30.
  EXPECT_DOUBLE_EQ(curve.GetPoint(0).t, 10.0);
  // One loop lasts 20; c = time - 1000.
  RunSteps(curve, {{1020, 10, -10, false, 0}, {1045, 15, -15, false, 20}, {1005, 0, 0, false, 20}});
}

// One point spans no time, so a loop has no length to step by and its offset stays 0. Without
// looping, a time past the point still sets done.
TEST(ZanFuncPointList, OnePointCurves) {
  for (const bool loop : {false, true}) {
    CZanFuncPointList curve;
    ASSERT_TRUE(curve.Init(0.0, 0.0, loop));
    ASSERT_TRUE(curve.AddPoint(5.0, 3.0, 4.0));
    RunSteps(curve, {{-100, 3, 4, false, 0}, {5, 3, 4, false, 0}, {1e12, 3, 4, !loop, 0}});
  }
}

// Evaluation fails before Init, with no points, and for a time that is not finite. The start
// values 7 and 8 show that no failure writes the outs.
TEST(ZanFuncPointList, EvaluateFailures) {
  CZanFuncPointList curve;
  double x = 7.0;
  double y = 8.0;
  EXPECT_FALSE(curve.Evaluate(1.0, x, y));
  ASSERT_TRUE(curve.Init(0.0, 0.0, false));
  EXPECT_FALSE(curve.Evaluate(1.0, x, y));
  ASSERT_TRUE(curve.AddPoint(0.0, 1.0, 1.0));
  EXPECT_FALSE(curve.Evaluate(std::numeric_limits<double>::quiet_NaN(), x, y));
  EXPECT_FALSE(curve.Evaluate(std::numeric_limits<double>::infinity(), x, y));
  EXPECT_EQ(x, 7.0);
  EXPECT_EQ(y, 8.0);
}

TEST(ZanFuncPointList, OtherEvaluateForms) {
  CZanFuncPointList curve;
  ASSERT_TRUE(curve.Init(0.0, 0.0, false));
  ASSERT_TRUE(curve.AddPoint(0.0, 0.0, 0.0));
  ASSERT_TRUE(curve.AddPoint(100.0, -10.0, 15.0));
  // Far outside the integer ranges, so that the integer forms have to saturate at the end of the
  // curve.
  ASSERT_TRUE(curve.AddPoint(200.0, 1e30, -1e30));

  float fx = 0.0f;
  float fy = 0.0f;
  // 55 lies 55% of the way to the second point: -10 * 0.55 = -5.5 and 15 * 0.55 = 8.25.
  ASSERT_TRUE(curve.Evaluate(55.0f, fx, fy));
  EXPECT_FLOAT_EQ(fx, -5.5f);
  EXPECT_FLOAT_EQ(fy, 8.25f);

  int32_t ix = 0;
  int32_t iy = 0;
  ASSERT_TRUE(curve.Evaluate(int32_t{55}, ix, iy));
  // Cut toward zero; rounding down would give -6.
  EXPECT_EQ(ix, -5);
  EXPECT_EQ(iy, 8);
  ASSERT_TRUE(curve.Evaluate(int32_t{300}, ix, iy));
  EXPECT_EQ(ix, INT32_MAX);
  EXPECT_EQ(iy, INT32_MIN);

  int64_t lx = 0;
  int64_t ly = 0;
  ASSERT_TRUE(curve.Evaluate(int64_t{55}, lx, ly));
  EXPECT_EQ(lx, -5);
  EXPECT_EQ(ly, 8);

  // A failed evaluation leaves the outs as they were.
  CZanFuncPointList empty;
  ix = 12;
  iy = -34;
  EXPECT_FALSE(empty.Evaluate(int32_t{1}, ix, iy));
  EXPECT_EQ(ix, 12);
  EXPECT_EQ(iy, -34);
}

// Points may arrive in any order and are inserted by time. A time already present is refused,
// because two points at one time would leave a segment of zero length to interpolate over.
TEST(ZanFuncPointList, AddPointKeepsTimeOrder) {
  CZanFuncPointList curve;
  MakeLine(curve, false);
  EXPECT_FALSE(curve.AddPoint(100.0, 1.0, 1.0));
  EXPECT_FALSE(curve.AddPoint(std::numeric_limits<double>::quiet_NaN(), 1.0, 1.0));
  ASSERT_TRUE(curve.AddPoint(50.0, 7.0, 7.0));
  ASSERT_TRUE(curve.AddPoint(-10.0, 1.0, 1.0));
  ASSERT_EQ(curve.GetCount(), 4);
  const double expected[] = {-10.0, 0.0, 50.0, 100.0};
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(curve.GetPoint(i).t, expected[i]);
  }
  // The value has to move together with its time; 7 belongs to the point added at 50.
  EXPECT_EQ(curve.GetPoint(2).x, 7.0);

  CZanFuncPointList notInitialised;
  // Without Init the list takes no points.
  EXPECT_FALSE(notInitialised.AddPoint(1.0, 1.0, 1.0));
}

TEST(ZanFuncPointList, FullAfterAHundredPoints) {
  CZanFuncPointList curve;
  ASSERT_TRUE(curve.Init(0.0, 0.0, false));
  for (int32_t i = 0; i < CZanFuncPointList::kCapacity; ++i) {
    ASSERT_TRUE(curve.AddPoint(i, i, i));
  }
  // The time -1 is new and finite, so a full list is the one reason left to refuse it.
  EXPECT_FALSE(curve.AddPoint(-1.0, 0.0, 0.0));
  EXPECT_FALSE(curve.AddPointBySpeed(1.0, 1000.0, 0.0));
  EXPECT_EQ(curve.GetCount(), CZanFuncPointList::kCapacity);

  // Init also empties a used list, which makes room again.
  ASSERT_TRUE(curve.Init(0.0, 0.0, false));
  EXPECT_EQ(curve.GetCount(), 0);
  EXPECT_TRUE(curve.AddPoint(1.0, 0.0, 0.0));
}

TEST(ZanFuncPointList, AddPointBySpeed) {
  CZanFuncPointList curve;
  ASSERT_TRUE(curve.Init(0.0, 0.0, false));
  // The speed form measures from the last point, so an empty list gives it nothing to start from.
  EXPECT_FALSE(curve.AddPointBySpeed(2.0, 30.0, 40.0));
  ASSERT_TRUE(curve.AddPoint(10.0, 0.0, 0.0));
  ASSERT_TRUE(curve.AddPointBySpeed(2.0, 30.0, 40.0));
  // From (0, 0) to (30, 40) is 50 units; at speed 2 that takes 25, and 10 + 25 = 35.
  EXPECT_DOUBLE_EQ(curve.GetPoint(1).t, 35.0);
  EXPECT_EQ(curve.GetPoint(1).x, 30.0);

  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(curve.AddPointBySpeed(0.0, 0.0, 0.0));
  EXPECT_FALSE(curve.AddPointBySpeed(-1.0, 0.0, 0.0));
  EXPECT_FALSE(curve.AddPointBySpeed(nan, 0.0, 0.0));
  // The target equals the last point, so the travel time is 0 and the new time would repeat 35.
  EXPECT_FALSE(curve.AddPointBySpeed(1.0, 30.0, 40.0));
  EXPECT_FALSE(curve.AddPointBySpeed(1.0, nan, 0.0));
  // The distance is not zero, but the travel time is so small that 35 plus it rounds back to 35, a
  // repeated time.
  EXPECT_FALSE(curve.AddPointBySpeed(1e300, 30.0, 40.000001));
  EXPECT_EQ(curve.GetCount(), 2);
}

// The record of MakeLine(true) with start 1.5 and time base 0.5, after one loop.
const Bytes kRecord = {
    1, 0, 0, 0,                                      // valid
    0, 0, 0, 0, 0, 0, 0xf8, 0x3f,                    // start time 1.5
    0, 0, 0, 0, 0, 0, 0xe0, 0x3f,                    // time base 0.5
    1, 0, 0, 0,                                      // loop
    0, 0, 0, 0,                                      // done
    0, 0, 0, 0, 0, 0, 0x59, 0x40,                    // loop offset 100
    100, 0, 0, 0,                                    // capacity
    2, 0, 0, 0,                                      // count
    1, 0, 0, 0,                                      // cursor
    0, 0, 0, 0, 0, 0, 0, 0,                          // t 0
    0, 0, 0, 0, 0, 0, 0, 0,                          // x 0
    0, 0, 0, 0, 0, 0, 0, 0,                          // y 0
    0, 0, 0, 0, 0, 0, 0x59, 0x40,                    // t 100
    0, 0, 0, 0, 0, 0, 0x24, 0x40,                    // x 10
    0, 0, 0, 0, 0, 0, 0x34, 0x40,                    // y 20
};

// The points go in backwards but are stored sorted. Time 151.5 less the start 1.5 is 150, one loop
// past 100, which leaves offset 100 and cursor 1 as in kRecord.
void MakeSaved(CZanFuncPointList& curve) {
  EXPECT_TRUE(curve.Init(1.5, 0.5, true));
  EXPECT_TRUE(curve.AddPoint(100.5, 10.0, 20.0));
  EXPECT_TRUE(curve.AddPoint(0.5, 0.0, 0.0));
  double x = 0.0;
  double y = 0.0;
  EXPECT_TRUE(curve.Evaluate(151.5, x, y));
}

TEST(ZanFuncPointList, SaveRecordByteByByte) {
  CZanFuncPointList curve;
  MakeSaved(curve);
  ASSERT_EQ(curve.GetStateSize(), kRecord.size());
  // Four spare bytes stand behind the record; the last one must keep its 0xee.
  Bytes record(kRecord.size() + 4, 0xee);
  // Returns the position after the last byte written, so that records can be chained.
  EXPECT_EQ(curve.SaveState(record.data(), record.size()), record.data() + kRecord.size());
  EXPECT_EQ(Bytes(record.begin(), record.begin() + kRecord.size()), kRecord);
  EXPECT_EQ(record.back(), 0xee);

  EXPECT_EQ(curve.SaveState(nullptr, 1000), nullptr);
  // One byte too few is refused as a whole, with null as the result.
  EXPECT_EQ(curve.SaveState(record.data(), kRecord.size() - 1), nullptr);
}

TEST(ZanFuncPointList, EvaluationIdenticalAfterALoad) {
  CZanFuncPointList original;
  MakeSaved(original);
  CZanFuncPointList loaded;
  // The target starts with other settings, no loop and offset 0, so state that the load failed to
  // replace would show up below.
  MakeLine(loaded, false);
  ASSERT_EQ(loaded.LoadState(kRecord.data(), kRecord.size()), kRecord.data() + kRecord.size());
  EXPECT_TRUE(loaded.IsLooping());
  EXPECT_EQ(loaded.GetCursor(), 1);

  // The times jump forward and back, and each result depends on the offset and cursor left by the
  // one before. The comparisons are exact, since equal state must give equal bits.
  for (const double time : {160.0, 151.5, 1.0, 402.25, 1e7 + 3.0, 40.0}) {
    double ox = 0.0;
    double oy = 0.0;
    double lx = 1.0;
    double ly = 1.0;
    ASSERT_TRUE(original.Evaluate(time, ox, oy));
    ASSERT_TRUE(loaded.Evaluate(time, lx, ly));
    EXPECT_EQ(lx, ox) << time;
    EXPECT_EQ(ly, oy) << time;
    EXPECT_EQ(loaded.GetLoopOffset(), original.GetLoopOffset()) << time;
    EXPECT_EQ(loaded.GetCursor(), original.GetCursor()) << time;
  }

  // Saving both again also compares the fields that the loop did not read.
  Bytes again(loaded.GetStateSize());
  Bytes expected(original.GetStateSize());
  ASSERT_NE(loaded.SaveState(again.data(), again.size()), nullptr);
  ASSERT_NE(original.SaveState(expected.data(), expected.size()), nullptr);
  EXPECT_EQ(again, expected);
}

// A list that never saw Init saves as a bare header. Loading it over a used curve takes away both
// the points and the valid state, so AddPoint is refused as well.
TEST(ZanFuncPointList, AnEmptyListRoundTrips) {
  const CZanFuncPointList fresh;
  Bytes record(fresh.GetStateSize());
  ASSERT_EQ(record.size(), CZanFuncPointList::kStateHeaderSize);
  ASSERT_NE(fresh.SaveState(record.data(), record.size()), nullptr);

  CZanFuncPointList curve;
  MakeLine(curve, false);
  ASSERT_NE(curve.LoadState(record.data(), record.size()), nullptr);
  EXPECT_FALSE(curve.IsValid());
  EXPECT_EQ(curve.GetCount(), 0);
  double x = 0.0;
  double y = 0.0;
  EXPECT_FALSE(curve.Evaluate(1.0, x, y));
  EXPECT_FALSE(curve.AddPoint(1.0, 1.0, 1.0));
}

// Offsets into the record: valid 0, start time 4, time base 12, loop 20, done 24, loop offset 28,
// capacity 36, count 40, cursor 44. Points begin at 48 and take 24 bytes each, so two of them end
// at 96.
void PutWord(Bytes& record, size_t at, uint32_t value) { std::memcpy(&record[at], &value, 4); }

// Copied with memcpy because offsets such as 4 and 28 are not aligned for a double.
void PutDouble(Bytes& record, size_t at, double value) { std::memcpy(&record[at], &value, 8); }

struct Damage {
  const char* name;
  // Edits a copy of kRecord in place; it may also change the length.
  std::function<void(Bytes&)> apply;
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const Damage& damage, std::ostream* os) { *os << damage.name; }

class ZanFuncPointListLoad : public ::testing::TestWithParam<Damage> {};

// The curve does not loop and kRecord does, so a load that wrote fields before finishing its
// checks would show in IsLooping or in the value at 50.
TEST_P(ZanFuncPointListLoad, DamagedRecordIsRefusedAndChangesNothing) {
  Bytes record = kRecord;
  GetParam().apply(record);
  CZanFuncPointList curve;
  MakeLine(curve, false);
  EXPECT_EQ(curve.LoadState(record.data(), record.size()), nullptr);
  EXPECT_EQ(curve.GetCount(), 2);
  EXPECT_FALSE(curve.IsLooping());
  double x = 0.0;
  double y = 0.0;
  ASSERT_TRUE(curve.Evaluate(50.0, x, y));
  EXPECT_EQ(x, 5.0);
}

// Each case breaks one rule of the good record. A count of 3 needs 48 + 3 * 24 = 120 bytes where
// 96 exist, and cursor 2 is one past the last index. Offsets 48 and 72 are the times of the two
// points: 200 puts the first behind the second, and 0 makes both equal.
INSTANTIATE_TEST_SUITE_P(
    Records, ZanFuncPointListLoad,
    ::testing::Values(
        Damage{"capacity above 100", [](Bytes& r) { PutWord(r, 36, 101); }},
        Damage{"capacity 0 with a buffer", [](Bytes& r) { PutWord(r, 36, 0); }},
        Damage{"capacity below count", [](Bytes& r) { PutWord(r, 36, 1); }},
        Damage{"count above capacity", [](Bytes& r) { PutWord(r, 40, 101); }},
        Damage{"count beyond the record", [](Bytes& r) { PutWord(r, 40, 3); }},
        Damage{"huge count", [](Bytes& r) { PutWord(r, 40, 0xffffffff); }},
        Damage{"cursor past the points", [](Bytes& r) { PutWord(r, 44, 2); }},
        Damage{"negative cursor", [](Bytes& r) { PutWord(r, 44, 0xffffffff); }},
        Damage{"points without a buffer", [](Bytes& r) { PutWord(r, 0, 0); }},
        Damage{"flag not 0 or 1", [](Bytes& r) { PutWord(r, 20, 2); }},
        Damage{"start time not a number",
               [](Bytes& r) { PutDouble(r, 4, std::numeric_limits<double>::quiet_NaN()); }},
        Damage{"infinite loop offset",
               [](Bytes& r) { PutDouble(r, 28, std::numeric_limits<double>::infinity()); }},
        Damage{"points out of order", [](Bytes& r) { PutDouble(r, 48, 200.0); }},
        Damage{"two points of one time", [](Bytes& r) { PutDouble(r, 72, 0.0); }},
        Damage{"short by one byte", [](Bytes& r) { r.pop_back(); }},
        Damage{"header only", [](Bytes& r) { r.resize(CZanFuncPointList::kStateHeaderSize); }},
        Damage{"short header", [](Bytes& r) { r.resize(47); }}),
    ZanNameFromLabel());

TEST(ZanFuncPointList, NullRecordIsRefused) {
  CZanFuncPointList curve;
  EXPECT_EQ(curve.LoadState(nullptr, 100), nullptr);
}

}  // namespace
