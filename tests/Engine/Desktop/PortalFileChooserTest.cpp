/*
 * Runs the portal-backed file chooser against FakePortal on a private bus and checks the answer it
 * hands to its callback. AnswerWithin pumps both sides in turn, and the callback made by Keep
 * stores the result in the fixture's answer field. That field outlives a request, so a test that
 * asks twice has to reset it first, or the wait would end at once with the old answer.
 */
#include "Engine/Desktop/PortalFileChooser.h"

#include "Engine/Core/FrameSchedule.h"
#include "Engine/Core/Time.h"
#include "tests/Engine/Bluetooth/PrivateBus.h"
#include "tests/Engine/Desktop/FakePortal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace {

using engine::IFileChooser;
using engine::PortalFileChooser;
using Mode = testing_support::FakePortal::Mode;
using Outcome = IFileChooser::Outcome;

// In order: dialog title, accept button label, file filters, suggested name and starting folder.
const IFileChooser::Request kExport {
    "Export motion", "Export", {{"KELO motions", {"*.kelo"}}}, "Wave.kelo", "/home/ada"};

class PortalFileChooserTest : public ::testing::Test {
protected:
    // Pumps both ends, as the frame loop and the desktop would, until an answer comes or
    // `seconds` of real time have passed.
    std::optional<IFileChooser::Answer> AnswerWithin(
        PortalFileChooser& chooser, testing_support::FakePortal* portal, double seconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The portal is null when nobody plays the desktop. The deadline uses the real clock, and
        // the short sleep keeps the loop from spinning; an empty result means no callback came in
        // time.
        while (!answer && std::chrono::steady_clock::now() < end) {
            if (portal)
                portal->Pump();
            chooser.Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return answer;
    }
    IFileChooser::Callback Keep()
    {
        return [this](const IFileChooser::Answer& given) { answer = given; };
    }

    testing_support::PrivateBus bus;
    engine::Time time;
    engine::FrameSchedule frames {time};
    std::optional<IFileChooser::Answer> answer;
};

TEST_F(PortalFileChooserTest, AChosenFileArrivesAsItsLocalPathWithTheRequestAsAsked)
{
    testing_support::FakePortal portal(bus.Address(), Mode::Choose);
    PortalFileChooser chooser(frames, bus.Address());
    chooser.SaveFile(kExport, Keep());
    const auto chosen = AnswerWithin(chooser, &portal, 10);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->outcome, Outcome::Chosen) << chosen->message;
    // The %20 in the URI arrives decoded as a space.
    EXPECT_EQ(chosen->path, "/home/ada/my motions/wave.kelo");
    ASSERT_EQ(portal.methods, std::vector<std::string> {"SaveFile"});
    EXPECT_EQ(portal.title, "Export motion");
    EXPECT_EQ(portal.options.at("current_name").get<std::string>(), "Wave.kelo");
    EXPECT_EQ(portal.options.at("accept_label").get<std::string>(), "Export");
    const auto folder = portal.options.at("current_folder").get<std::vector<std::uint8_t>>();
    // The folder travels as bytes with a closing null: 9 characters plus 1 make 10. The explicit
    // length is needed because a plain literal would be cut at the null.
    EXPECT_EQ(std::string(folder.begin(), folder.end()), std::string("/home/ada\0", 10));

    // A URI that names no local file is no choice.
    portal.chosenUri = "sftp://host/wave.kelo";
    answer.reset();
    chooser.OpenFile(kExport, Keep());
    const auto remote = AnswerWithin(chooser, &portal, 10);
    ASSERT_TRUE(remote);
    EXPECT_EQ(remote->outcome, Outcome::Unavailable);
}

TEST_F(PortalFileChooserTest, ACancelledDialogSaysSo)
{
    testing_support::FakePortal cancelling(bus.Address(), Mode::Cancel);
    PortalFileChooser chooser(frames, bus.Address());
    chooser.OpenFile(kExport, Keep());
    const auto cancelled = AnswerWithin(chooser, &cancelling, 10);
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(cancelled->outcome, Outcome::Cancelled);
}

TEST_F(PortalFileChooserTest, ADialogLeftOpenIsWaitedForPastTheReplyTimeout)
{
    testing_support::FakePortal open(bus.Address(), Mode::LeaveOpen);
    PortalFileChooser chooser(frames, bus.Address());
    chooser.OpenFile(kExport, Keep());
    // The fake has already returned the request path, so the reply timeout no longer applies and
    // only the user is being waited for.
    EXPECT_FALSE(AnswerWithin(chooser, &open, 1.5));
    EXPECT_EQ(open.methods.size(), 1u);
}

TEST_F(PortalFileChooserTest, APortalThatNeverRepliesOrIsMissingIsUnavailableAndNotAskedAgain)
{
    {
        testing_support::FakePortal hanging(bus.Address(), Mode::NeverReply);
        PortalFileChooser chooser(frames, bus.Address());
        chooser.OpenFile(kExport, Keep());
        // The loop would sleep until then: the chooser asked for a frame just past the timeout.
        ASSERT_TRUE(frames.NextRequestedTime());
        EXPECT_GT(*frames.NextRequestedTime(), std::chrono::duration<double>(PortalFileChooser::kReplyTimeout).count());
        const auto unanswered = AnswerWithin(chooser, &hanging, 10);
        ASSERT_TRUE(unanswered);
        EXPECT_EQ(unanswered->outcome, Outcome::Unavailable);
        EXPECT_NE(unanswered->message.find("did not answer"), std::string::npos) << unanswered->message;

        answer.reset();
        chooser.SaveFile(kExport, Keep());
        // Nothing is pumped between SaveFile and this check, so the callback has to run inside the
        // call itself.
        ASSERT_TRUE(answer) << "answered at once";
        EXPECT_EQ(answer->outcome, Outcome::Unavailable);
        EXPECT_EQ(hanging.methods.size(), 1u);
    }
    answer.reset();
    // The fake left the bus with the block above, and a new chooser carries no memory of the
    // earlier failure, so this one meets a missing portal on its own.
    PortalFileChooser alone(frames, bus.Address());
    alone.OpenFile(kExport, Keep());
    const auto missing = AnswerWithin(alone, nullptr, 10);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->outcome, Outcome::Unavailable);

}

} // namespace
