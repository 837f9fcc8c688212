#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace testing_support {

// Writes PNG files through libpng's full API, for the layouts our encoder never makes:
// 16-bit samples, grey colour types and Adam7 interlacing.
class LibpngWrittenPng {
public:
    struct Layout {
        int width = 1;
        int height = 1;
        int colorType = 0; // a PNG_COLOR_TYPE_* of grey or truecolour, with or without alpha
        int bitDepth = 8; // 8 or 16
        bool interlaced = false;
    };
    // sample(x, rowFromTop, channel) gives each sample, within the bit depth's range.
    using SampleSource = std::function<std::uint16_t(int x, int rowFromTop, int channel)>;

    // Empty when libpng refuses the layout.
    static std::vector<std::uint8_t> Make(const Layout& layout, const SampleSource& sample);
};

} // namespace testing_support
