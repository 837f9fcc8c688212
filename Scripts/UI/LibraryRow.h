#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Button;
class RawImage;
class Text;
} // namespace engine

namespace kelo {

// The parts of a row of the motion library's lists, pointed at by the row's template, so the
// panel fills a row without looking its parts up by name. Absent parts are left out.
class LibraryRow : public engine::Component {
public:
    engine::Ref<engine::Text> name;
    engine::Ref<engine::Text> details;
    engine::Ref<engine::RawImage> thumbnail;
    // The row's own operation (restore, export), beside the row's face.
    engine::Ref<engine::Button> action;
};

} // namespace kelo
