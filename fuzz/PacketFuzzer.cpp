#include "FuzzSupport.h"
#include "Quarn/Scripts/QuarnPacketDecoder.h"

#include <cstddef>
#include <cstdint>
#include <span>

// Any bytes decode to a packet or to an invalid one that says why, and every result describes
// itself in one line.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto packet = kelo::QuarnPacketDecoder::Decode(std::span(data, size));
    fuzzing::Require(packet.IsValid() == packet.Error.empty(), "a packet is valid exactly when it has no error");
    fuzzing::Require(packet.IsValid() || size != 14 || data[0] != 'B', "every 14-byte B packet is a pose");
    const auto line = packet.Describe();
    fuzzing::Require(!line.empty() && line.find('\n') == std::string::npos, "a description is one line");
    return 0;
}
