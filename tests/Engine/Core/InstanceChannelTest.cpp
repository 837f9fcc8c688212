/*
 * Exercises the channel through which a second start of the app reaches the one already open on
 * the same data folder. Tests listen on a fresh temporary folder, subscribe to OnHandOver where
 * they count messages, and send from a forked child, because the listening side is served by Pump
 * calls in the test's own process. Probes, oversized messages and messages for another folder must
 * leave the channel able to answer the next caller.
 */
#include "Engine/Core/InstanceChannel.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using engine::HandOverMessage;
using engine::InstanceChannel;
using namespace std::chrono_literals;

// Polls the channel in this process while a child sends, as the open app's frames would.
engine::IoResult SendFromChild(InstanceChannel& channel, const HandOverMessage& message)
{
    // Carries the child's failure text back, since an exit status can say little more than whether
    // the send worked.
    int result[2];
    EXPECT_EQ(::pipe(result), 0);
    // The child works on a copy of this process. Subscribers run in the parent, inside Pump, so
    // what they record is visible to the test.
    const pid_t child = ::fork();
    if (child == 0) {
        const auto sent = InstanceChannel::Send(message, 3s);
        // Leaving through _exit skips the destructors and exit handlers that the child copied from
        // the parent, such as the one that would remove the test's folder.
        const std::string text = sent ? "" : sent.message;
        ::_exit(::write(result[1], text.data(), text.size()) == static_cast<ssize_t>(text.size()) && sent ? 0 : 1);
    }
    ::close(result[1]);
    int status = 0;
    // With WNOHANG waitpid gives 0 while the child still runs. A blocking wait would stop the
    // pumping on which the child's Send depends.
    while (::waitpid(child, &status, WNOHANG) == 0) {
        channel.Pump();
        std::this_thread::sleep_for(5ms);
    }
    char buffer[512];
    // The child has ended and the parent's write end is closed, so an empty pipe gives 0 at once
    // instead of blocking. A text longer than the buffer is cut.
    const ssize_t got = ::read(result[0], buffer, sizeof buffer);
    ::close(result[0]);
    // A child killed by a signal has no exit status to read and counts as a failure too.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return engine::IoResult::Success();
    return engine::IoResult::Failure(std::string(buffer, got > 0 ? static_cast<std::size_t>(got) : 0));
}

TEST(InstanceChannel, OneAppPerDataFolderAndAnotherStartHandsItsArgumentsOver)
{
    testing_support::TempDir data;
    auto opened = InstanceChannel::Listen(data.Path());
    ASSERT_TRUE(opened.channel) << opened.message;
    std::vector<HandOverMessage> received;
    const auto connection
        = opened.channel->OnHandOver().Subscribe([&](const HandOverMessage& m) { received.push_back(m); });

    // The same folder by another spelling is the same app's; another folder is free.
    const auto again = InstanceChannel::Listen(data / "." / "");
    EXPECT_FALSE(again.channel);
    EXPECT_TRUE(again.alreadyOpen);
    EXPECT_TRUE(InstanceChannel::IsListening(data.Path()));
    testing_support::TempDir other;
    EXPECT_FALSE(InstanceChannel::IsListening(other.Path()));
    // This channel is a temporary, gone at the end of the statement.
    EXPECT_TRUE(InstanceChannel::Listen(other.Path()).channel);

    const HandOverMessage message {data.Path(), "/somewhere", {"--screen", "Control", "m.kelo"}, {"/somewhere/m.kelo"}};
    const auto sent = SendFromChild(*opened.channel, message);
    ASSERT_TRUE(sent) << sent.message;
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].arguments, message.arguments);
    EXPECT_EQ(received[0].files, message.files);

    // Destroying the channel must free the folder's name, so that a later start can listen there
    // again.
    opened.channel.reset();
    EXPECT_FALSE(InstanceChannel::IsListening(data.Path())) << "the name outlived its app";
    EXPECT_TRUE(InstanceChannel::Listen(data.Path()).channel);
}

TEST(InstanceChannel, AProbeOrACallerSayingTooMuchIsDroppedAndTheNextIsStillAnswered)
{
    testing_support::TempDir data;
    auto opened = InstanceChannel::Listen(data.Path());
    ASSERT_TRUE(opened.channel) << opened.message;
    int handedOver = 0;
    const auto connection = opened.channel->OnHandOver().Subscribe([&](const HandOverMessage&) { ++handedOver; });

    // A probe connects and goes without a word.
    EXPECT_TRUE(InstanceChannel::IsListening(data.Path()));
    EXPECT_FALSE(opened.channel->Pump());
    {
        // The single argument already fills kMaxBytes, so the text exceeds the limit once its key
        // and the other lines are added.
        HandOverMessage huge {data.Path(), "/", {std::string(HandOverMessage::kMaxBytes, 'x')}, {}};
        EXPECT_FALSE(SendFromChild(*opened.channel, huge));
    }
    EXPECT_TRUE(SendFromChild(*opened.channel, {data.Path(), "/", {"ok"}, {}}));
    EXPECT_EQ(handedOver, 1);

    // A message naming another data folder (a clash of names) is refused.
    testing_support::TempDir other;
    const auto refused = SendFromChild(*opened.channel, {other.Path(), "/", {}, {}});
    EXPECT_FALSE(refused);
    EXPECT_EQ(handedOver, 1);
}

TEST(InstanceChannel, NobodyListeningIsAFailureAtOnce)
{
    testing_support::TempDir data;
    const auto start = std::chrono::steady_clock::now();
    const auto sent = InstanceChannel::Send({data.Path(), "/", {}, {}}, 3s);
    EXPECT_FALSE(sent);
    EXPECT_NE(sent.message.find("Connection refused"), std::string::npos) << sent.message;
    // Returning within one second, although Send was allowed three, shows that the refusal is not
    // retried until the time runs out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
}

TEST(InstanceChannel, ItsDescriptorsWakeALoopThatSleepsWhenACallerComes)
{
    testing_support::TempDir data;
    auto opened = InstanceChannel::Listen(data.Path());
    ASSERT_TRUE(opened.channel) << opened.message;
    // Asks for the descriptors anew on each call, since the set may change as callers come and go.
    // poll gives the number that are ready, or 0 when the time runs out.
    const auto readable = [&](int milliseconds) {
        std::vector<pollfd> watched;
        for (const int descriptor : opened.channel->Descriptors())
            watched.push_back({descriptor, POLLIN, 0});
        return ::poll(watched.data(), watched.size(), milliseconds);
    };
    EXPECT_EQ(readable(0), 0);
    EXPECT_TRUE(InstanceChannel::IsListening(data.Path()));
    // The probe has already gone, but its connection still waits to be taken up, so exactly one
    // descriptor is ready until Pump deals with it.
    EXPECT_EQ(readable(1000), 1) << "a caller did not wake the sleeper";
    EXPECT_FALSE(opened.channel->Pump());
    EXPECT_EQ(readable(0), 0) << "a caller that went is still waited on";
}

} // namespace
