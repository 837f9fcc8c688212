/*
 * Checks how a failed file operation is put into words for the user: known system error numbers
 * give a fixed phrase, others the failure's own message.
 */
#include "Engine/Core/IoFailureCause.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using engine::IoFailureCause;
using engine::IoResult;

TEST(IoFailureCause, TheSystemsErrorIsSaidPlainlyAndAnyOtherFailureKeepsItsMessage)
{
    // Each case carries the same message, so only the error number can pick the phrase.
    // ENAMETOOLONG has no phrase of its own and 0 means no system error, so both fall back to the
    // message.
    const struct {
        int error;
        const char* cause;
    } cases[] = {
        {ENOSPC, "the disk is full"},
        {EDQUOT, "the disk quota is used up"},
        {EROFS, "the disk is read-only"},
        {EACCES, "the data folder may not be written"},
        {EPERM, "the data folder may not be written"},
        {EIO, "the disk reports an error"},
        {ENOTDIR, "a file stands where a folder belongs"},
        {EISDIR, "a folder stands where a file belongs"},
        {ENAMETOOLONG, "cannot write x: File name too long"},
        {0, "cannot write x: File name too long"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IoFailureCause::Of(IoResult::Failure("cannot write x: File name too long", c.error)), c.cause)
            << c.error;
}

} // namespace
