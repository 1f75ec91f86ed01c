// A request to end the process (SIGTERM, SIGINT): the event queue gives it
// once as a Quit, and a blocking box is closed on the spot, the process it
// started killed, so no state of the program can hold the request back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "posixsystem.h"
#include "sdlevents.h"

namespace {

class TerminationTest : public ::testing::Test {
protected:
    void SetUp() override {
        PosixCatchTermination();
        PosixResetTermination();
    }
    void TearDown() override { PosixResetTermination(); }
};

TEST_F(TerminationTest, ASignalBecomesOneQuitFromTheQueue) {
    for (int sig : {SIGTERM, SIGINT}) {
        PosixResetTermination();
        SdlEvents events;
        PlEvent ev;
        EXPECT_FALSE(events.PollWindow(&ev));
        ASSERT_EQ(raise(sig), 0);
        EXPECT_TRUE(PosixTerminationRequested());
        EXPECT_TRUE(PosixSystem().TerminationRequested());
        EXPECT_TRUE(events.WaitPending(60000, false)) << "a request ends an idle wait";
        ASSERT_TRUE(events.Poll(&ev)) << sig;
        EXPECT_EQ(ev.type, PlEventType::Quit);
        EXPECT_EQ(ev.code, 0);
        EXPECT_FALSE(events.Poll(&ev)) << "given once";
        EXPECT_FALSE(events.PollWindow(&ev));
    }
    // The endgame's window pump sees it too.
    PosixResetTermination();
    SdlEvents events;
    ASSERT_EQ(raise(SIGTERM), 0);
    PlEvent ev;
    ASSERT_TRUE(events.PollWindow(&ev));
    EXPECT_EQ(ev.type, PlEventType::Quit);
}

// The work stands in for the desktop's message box, which runs in a process
// of its own and is waited for, as SDL does it on X11.
TEST_F(TerminationTest, ABoxWaitingForAPersonEndsAtARequest) {
    pid_t boxProcess = 0;
    int status = -1;
    auto box = [&] {
        boxProcess = fork();
        if (boxProcess == 0) {
            for (;;) pause();
        }
        while (waitpid(boxProcess, &status, 0) < 0) {
        }
    };
    std::thread asker([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        kill(getpid(), SIGTERM);
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(PosixRunUntilTerminated(box));
    asker.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    ASSERT_GT(boxProcess, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the box's process is gone";

    // Once asked, no box waits at all; without a request the work's own end
    // is waited for.
    int runs = 0;
    EXPECT_FALSE(PosixRunUntilTerminated([&] { ++runs; }));
    EXPECT_EQ(runs, 0);
    PosixResetTermination();
    EXPECT_TRUE(PosixRunUntilTerminated([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ++runs;
    }));
    EXPECT_EQ(runs, 1);
}

}  // namespace
