#pragma once

namespace engine {

// A component that places the rectangles of its object's children. A child tells it when its
// size, anchors or pivot change or when it comes or goes, so the group looks again only then.
class ILayoutGroup {
public:
    virtual void SetLayoutDirty() = 0;

protected:
    ~ILayoutGroup() = default;
};

} // namespace engine
