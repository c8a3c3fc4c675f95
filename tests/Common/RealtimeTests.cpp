/*
 * Tests the clock in Realtime, one-line output from Log::error and the cached device record.
 * update() stores the current time in now and the step since the last call in dt, while realtime()
 * only reads the clock. sleep() must run its full length even when a signal interrupts it.
 */
#include "Common/Device.h"
#include "Common/Log.h"
#include "Common/Realtime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <ctime>
#include <sys/time.h>

namespace {

double Elapsed(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void IgnoreAlarm(int) {}

} // namespace

TEST(Realtime, UpdateStoresNowAndTheStepBetweenUpdates)
{
    Realtime::init();
    // Zeroing both makes the first update's step equal to its time, since dt counts from the
    // previous now.
    Realtime::now = 0.0;
    Realtime::dt = 0.0;

    Realtime::update();
    const double first = Realtime::now;
    EXPECT_GE(first, 0.0);
    EXPECT_EQ(Realtime::dt, first) << "the first step counts from zero";

    Realtime::sleep(20);
    Realtime::update();
    // 0.019 leaves a millisecond of slack below the 20 ms slept.
    EXPECT_GE(Realtime::now - first, 0.019);
    EXPECT_DOUBLE_EQ(Realtime::dt, Realtime::now - first);

    const double peek = Realtime::realtime();
    EXPECT_GE(peek, Realtime::now);
    EXPECT_DOUBLE_EQ(Realtime::dt, Realtime::now - first) << "realtime() stores nothing";
}

TEST(Realtime, UnixIsTheWallClock)
{
    const int64_t before = static_cast<int64_t>(std::time(nullptr));
    const int64_t now = Realtime::unix();
    EXPECT_GE(now, before);
    // One second of slack covers a second boundary passing between the two reads.
    EXPECT_LE(now, before + 1);
}

TEST(Realtime, SleepLastsTheWholeTimeDespiteSignals)
{
    // An alarm without SA_RESTART interrupts the sleep after 30 ms.
    struct sigaction action = {};
    action.sa_handler = IgnoreAlarm;
    struct sigaction previous = {};
    ASSERT_EQ(sigaction(SIGALRM, &action, &previous), 0);
    // With it_interval left zero the timer fires once, and because the handler lacks SA_RESTART
    // the alarm cuts the sleep short unless sleep() resumes it.
    itimerval timer = {};
    timer.it_value.tv_usec = 30000;
    ASSERT_EQ(setitimer(ITIMER_REAL, &timer, nullptr), 0);

    const auto start = std::chrono::steady_clock::now();
    Realtime::sleep(1150);
    const double seconds = Elapsed(start);
    // Restores the old handler so the alarm setup does not outlast this test.
    sigaction(SIGALRM, &previous, nullptr);

    EXPECT_GE(seconds, 1.15);
    EXPECT_LT(seconds, 2.0);
}

TEST(Log, ErrorWritesOneFormattedLineToStandardError)
{
    ::testing::internal::CaptureStderr();
    Log::error("{} of {} at {:.1f}", "line", 3, 0.3);
    Log::error("plain");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "line of 3 at 0.3\nplain\n");
}

TEST(Device, InfoIsReadOnceAndNamesLinux)
{
    const DeviceInfo& first = Device::info();
    const DeviceInfo& second = Device::info();
    EXPECT_EQ(&first, &second);
    // This pins the raw value of the platform field, and the next line checks the enum name.
    EXPECT_EQ(first.platform, 4);
    EXPECT_EQ(readDeviceInfo().platform, DeviceInfo::Linux);
}
