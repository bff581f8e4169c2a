/*
 * Tests DriverSink, which takes interleaved stereo frames through write() and hands them to a
 * driver's fill() as separate left and right arrays, with silence where nothing is queued.
 * restart() empties the queue, and open() returns, as text, why a driver did not open. Each test
 * makes a few calls, then checks queued() and the frames that fill() gives out.
 */
#include "DriverSink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Frames whose left sample is the frame's number and whose right one is its negative.
std::vector<float> numberedFrames(int first, int count) {
    std::vector<float> frames;
    for (int number = first; number < first + count; ++number) {
        frames.push_back(static_cast<float>(number));
        frames.push_back(-static_cast<float>(number));
    }
    return frames;
}

struct Taken {
    std::vector<float> left;
    std::vector<float> right;
};

Taken take(DriverSink& sink, int frames) {
    // Both arrays start at 99, so any frame that fill() leaves unwritten shows up instead of
    // passing for silence.
    Taken taken{std::vector<float>(static_cast<std::size_t>(frames), 99.0F),
                std::vector<float>(static_cast<std::size_t>(frames), 99.0F)};
    sink.fill(frames, taken.left.data(), taken.right.data());
    return taken;
}

TEST(DriverSink, TheDriverTakesTheFramesInOrderAcrossTheRingsEndThenSilence) {
    DriverSink sink(8);
    EXPECT_EQ(take(sink, 3).left, std::vector<float>(3, 0.0F));
    // A sink made with 8 gets three rounds of six frames, so the second and third rounds run past
    // position 8 and wrap. Round 1, for example, writes frames 7 to 12, and they must still come
    // out in order.
    for (int round = 0; round < 3; ++round) {
        const int first = 1 + 6 * round;
        ASSERT_TRUE(sink.write(numberedFrames(first, 6).data(), 6));
        EXPECT_EQ(sink.queued(), 6);
        const Taken taken = take(sink, 8);
        EXPECT_EQ(taken.left, (std::vector<float>{float(first), float(first + 1), float(first + 2),
                                                  float(first + 3), float(first + 4),
                                                  float(first + 5), 0.0F, 0.0F}));
        EXPECT_EQ(taken.right[5], -float(first + 5));
        EXPECT_EQ(sink.queued(), 0);
    }
}

TEST(DriverSink, ARestartDropsWhatIsQueuedAndTheNextFramesComeAtOnce) {
    DriverSink sink(16);
    sink.write(numberedFrames(1, 10).data(), 10);
    take(sink, 2);
    sink.restart();
    EXPECT_EQ(sink.queued(), 0);
    sink.write(numberedFrames(100, 3).data(), 3);
    EXPECT_EQ(take(sink, 4).left, (std::vector<float>{100.0F, 101.0F, 102.0F, 0.0F}));
}

TEST(DriverSink, FramesThatWouldOverrunTheDriverAreDropped) {
    DriverSink sink(8);
    sink.write(numberedFrames(1, 6).data(), 6);
    // Six of 8 are already queued, so this second write of 6 does not fit. It is dropped whole:
    // queued() stays 6, and frame 6 is the last one taken.
    sink.write(numberedFrames(7, 6).data(), 6);
    EXPECT_EQ(sink.queued(), 6);
    EXPECT_EQ(take(sink, 8).left[5], 6.0F);
}

TEST(DriverSink, AnUnknownDriverSaysWhyItDidNotOpen) {
    DriverSink sink(8);
    const std::string why = sink.open("no-such-driver", 44100.0, 256, 4);
    EXPECT_NE(why.find("no-such-driver"), std::string::npos) << why;
}

} // namespace
