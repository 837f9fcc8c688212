#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/PictureCache.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/RectF.h"

#include <cstddef>

namespace engine {

class ScrollRect;

// Keeps decoded only the pictures near a scroll view's sight: the textures of the RawImages on
// its content's items that lie within `ahead` viewport lengths of the viewport stay in a
// PictureCache; those scrolled far away give their pixels back and are read again from their
// files when they come near and are drawn. Looks again at the end of a frame in which the
// content moved, changed size or gained or lost items, or the viewport changed.
class ScrollViewPictures : public Component {
public:
    static constexpr std::size_t kDefaultCapacity = 40;

    Ref<ScrollRect> scroll;
    // Viewport lengths kept beyond each edge, so a short scroll back does not read again.
    float ahead = 0.5f;

    // Drops what is kept; pictures beyond the new capacity give their pixels back.
    void SetCapacity(std::size_t capacity);
    const PictureCache& Cache() const { return _cache; }
    // Looks again now, whether or not anything moved.
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override { _endOfFrame.Reset(); }

private:
    struct Sight {
        RectF view;
        RectF content;
        std::size_t items = 0;
        friend bool operator==(const Sight&, const Sight&) = default;
    };

    void RefreshWhenMoved();
    Sight Current() const;

    PictureCache _cache {kDefaultCapacity};
    Sight _seen;
    bool _looked = false;
    Connection _endOfFrame;
};

} // namespace engine
