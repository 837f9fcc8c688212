#pragma once

namespace engine {

// U+02DA RING ABOVE: the mark every angle the app writes ends with, in the status text, on the
// gauges and the sliders (the UI font has the glyph).
inline constexpr char kDegreeMark[] = "\u02DA";

} // namespace engine
