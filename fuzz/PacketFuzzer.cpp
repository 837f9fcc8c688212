#include "FuzzSupport.h"
#include "Quarn/Scripts/PacketHex.h"
#include "Quarn/Scripts/QuarnPacketDecoder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace {

void CheckDecoded(std::span<const std::uint8_t> bytes)
{
    const auto packet = kelo::QuarnPacketDecoder::Decode(bytes);
    fuzzing::Require(packet.IsValid() == packet.Error.empty(), "a packet is valid exactly when it has no error");
    fuzzing::Require(packet.IsValid() || bytes.size() != 14 || bytes[0] != 'B', "every 14-byte B packet is a pose");
    const auto line = packet.Describe();
    fuzzing::Require(!line.empty() && line.find('\n') == std::string::npos, "a description is one line");
}

} // namespace

// Any bytes decode as the robot reads them: to a packet, or to an invalid one that says why. The
// same bytes printed as the tool prints them read back unchanged, and any text handed to the
// tool's decode command is hex that decodes or is refused with a reason.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span bytes(data, size);
    CheckDecoded(bytes);

    const auto printed = kelo::PacketHex::Parse({kelo::PacketHex::Format(bytes)});
    fuzzing::Require(printed.error.empty() && std::ranges::equal(printed.bytes, bytes), "printed hex reads back");

    const auto typed = kelo::PacketHex::Parse({std::string(reinterpret_cast<const char*>(data), size)});
    fuzzing::Require(typed.error.empty() || typed.bytes.empty(), "refused hex gives no bytes");
    if (typed.error.empty())
        CheckDecoded(typed.bytes);
    return 0;
}
