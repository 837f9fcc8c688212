#include "App/Screens/Parts/SceneCardTemplate.h"

#include "App/Theme.h"
#include "App/UiFactory.h"
#include "Engine/Core/World.h"
#include "Engine/UI/EventTrigger.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Motions/Scene/PlayTimeControlBar.h"
#include "Motions/Scene/SceneController.h"
#include "Motions/Scene/SceneMoveWarning.h"
#include "Scripts/Controls/LinearDragController.h"
#include "Scripts/Controls/ThumbnailFit.h"

namespace kelo {
namespace {

constexpr float kInset = 6;
constexpr float kTextBand = 40;
constexpr int kTextSize = 28;

// Stretched over the parent, `inset` in from each edge.
engine::GameObject& Inside(engine::GameObject& parent, const std::string& name, float inset)
{
    // Fill gives the stretched object; moving it by the inset and shrinking it by twice that keeps
    // the border even. With 4, a 450 by 196 card gets a face of 442 by 188.
    engine::GameObject& object = UiFactory::Fill(parent, name);
    auto& rect = engine::RectTransform::Of(object);
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({inset, inset});
    rect.SetSizeDelta({-2 * inset, -2 * inset});
    return object;
}

constexpr float kFaceInset = 4;
// The picture fills the face's height, so scenes can be told apart; the times lie over it.
constexpr float kPictureHeight = SceneCardTemplate::kHeight - 2 * kFaceInset - 2 * kInset;

void BuildPicture(engine::GameObject& face)
{
    engine::GameObject& picture
        = UiFactory::Empty(face, "Picture", {{0, 1}, {kInset, -kInset}, {0, kPictureHeight}, {0, 1}});
    picture.AddComponent<engine::RawImage>().raycastTarget = false;
    picture.AddComponent<ThumbnailFit>().margin = kInset;
}

// Where the picture would be, across the face: a card whose picture file is missing or cannot
// be read says so, rather than looking like a picture of nothing.
void BuildNoPictureMark(engine::GameObject& face, SceneController& card)
{
    engine::Image& mark = UiFactory::Panel(face, "No Picture Mark", {}, Theme::kPanel);
    mark.raycastTarget = false;
    auto& rect = engine::RectTransform::Of(mark.GetGameObject());
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetAnchoredPosition({0, -kInset});
    rect.SetSizeDelta({-2 * kInset, kPictureHeight});
    engine::Text& text = UiFactory::Label(mark.GetGameObject(), "No Picture Text", {}, "no picture", kTextSize);
    auto& textRect = engine::RectTransform::Of(text.GetGameObject());
    textRect.SetAnchors({0, 0}, {1, 1});
    textRect.SetSizeDelta({0, 0});
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.color = Theme::kTextDim;
    text.raycastTarget = false;
    mark.GetGameObject().SetActive(false);
    card.noPictureMark = mark.GetGameObject();
}

void BuildPlayTimeBar(engine::GameObject& root, SceneController& card)
{
    engine::GameObject& bar = UiFactory::Fill(root, "Play Time Bar");
    auto& rect = engine::RectTransform::Of(bar);
    // Anchored to the card's right edge over its full height, so the bar stays at the edge when
    // the card's width changes.
    rect.SetAnchors({1, 0}, {1, 1});
    rect.SetPivot({1, 0.5f});
    rect.SetSizeDelta({SceneCardTemplate::kHandleWidth, 0});
    engine::Image& handle = UiFactory::Panel(bar, "Play Time Handle", {}, Theme::kAccent);
    auto& handleRect = engine::RectTransform::Of(handle.GetGameObject());
    handleRect.SetAnchors({0, 0}, {1, 1});
    handleRect.SetSizeDelta({0, 0});
    engine::Text& grip
        = UiFactory::Label(handle.GetGameObject(), "Grip", {{0.5f, 0.5f}, {0, 0}, {40, 60}}, "\u2194", kTextSize);
    grip.alignment = engine::TextAnchor::MiddleCenter;
    grip.color = Theme::kTextDark;
    // Takes the handle's drags, so that stretching a card does not also drag the card.
    handle.GetGameObject().AddComponent<engine::EventTrigger>();
    auto& control = bar.AddComponent<PlayTimeControlBar>();
    // The bar links the handle's drag controller to the card's root, the object whose width stands
    // for the play time.
    control.targetScene = root;
    control.sceneTimeControl = handle.GetGameObject().AddComponent<LinearDragController>();
    card.playtimeControlBar = bar;
}

// Under the card's times, over the bottom of the picture: dark enough for the texts on any
// picture.
void BuildTimeBand(engine::GameObject& face)
{
    engine::Image& band = UiFactory::Panel(face, "Time Band", {}, {0, 0, 0, 0.6f});
    band.raycastTarget = false;
    auto& rect = engine::RectTransform::Of(band.GetGameObject());
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetPivot({0.5f, 0});
    rect.SetAnchoredPosition({0, kInset});
    rect.SetSizeDelta({-2 * kInset, kTextBand});
}

// A badge at the face's top right, clear of the play-time handle, and beside the play time the
// line the selected card shows.
void BuildMoveWarning(engine::GameObject& root, engine::GameObject& face)
{
    constexpr float kBadge = 40;
    auto& warning = root.AddComponent<SceneMoveWarning>();
    // The badge's right edge is 46 in from the face's, or 50 from the card's, which leaves 10
    // beside the 40 wide handle.
    engine::Image& badge = UiFactory::Panel(face, "Move Warning",
        {{1, 1}, {-kInset - SceneCardTemplate::kHandleWidth, -kInset}, {kBadge, kBadge}, {1, 1}}, Theme::kWarning);
    badge.raycastTarget = false;
    engine::Text& sign
        = UiFactory::Label(badge.GetGameObject(), "Sign", {{0.5f, 0.5f}, {0, 0}, {kBadge, kBadge}}, "!", kTextSize);
    sign.alignment = engine::TextAnchor::MiddleCenter;
    sign.raycastTarget = false;
    // Begins 70 from the face's left while the duration text begins at 10, so the duration has 60
    // units before the two would touch.
    engine::Text& need = UiFactory::Label(
        face, "Move Need Text", {{0, 0}, {kInset + 64, kInset}, {300, kTextBand}, {0, 0}}, "", kTextSize);
    need.alignment = engine::TextAnchor::MiddleLeft;
    need.color = Theme::kWarning;
    need.raycastTarget = false;
    warning.mark = badge.GetGameObject();
    warning.needText = need;
}

} // namespace

engine::Template SceneCardTemplate::Make()
{
    return {"Scene Card", [](engine::GameObject& root) {
                auto& rect = engine::RectTransform::Of(root);
                rect.SetAnchors({0, 1}, {0, 1});
                rect.SetSizeDelta({kDefaultWidth, kHeight});
                // The root takes the taps and drags; the frame shows the selection.
                root.AddComponent<engine::Image>().color = {0, 0, 0, 0};
                // A card of a group of selected cards; the anchor's own frame lies over it.
                engine::GameObject& groupFrame = Inside(root, "Group Frame", 0);
                auto& groupImage = groupFrame.AddComponent<engine::Image>();
                groupImage.color = Theme::kText;
                groupImage.raycastTarget = false;
                groupFrame.SetActive(false);
                engine::GameObject& frame = Inside(root, "Selection Frame", 0);
                auto& frameImage = frame.AddComponent<engine::Image>();
                frameImage.color = Theme::kAccent;
                frameImage.raycastTarget = false;
                engine::GameObject& face = Inside(root, "Face", kFaceInset);
                auto& faceImage = face.AddComponent<engine::Image>();
                faceImage.color = Theme::kButtonQuiet;
                faceImage.raycastTarget = false;
                auto& toggle = root.AddComponent<engine::Toggle>();
                toggle.graphic = frameImage;
                toggle.targetGraphic = faceImage;
                toggle.pressedTint = Theme::kPressedTint;
                root.AddComponent<engine::EventTrigger>();
                auto& card = root.AddComponent<SceneController>();
                card.groupMark = groupFrame;
                BuildPicture(face);
                BuildNoPictureMark(face, card);
                BuildTimeBand(face);
                engine::Text& duration = UiFactory::Label(
                    face, "Duration Text", {{0, 0}, {kInset + 4, kInset}, {160, kTextBand}, {0, 0}}, "", kTextSize);
                duration.alignment = engine::TextAnchor::MiddleLeft;
                card.durationText = duration;
                BuildMoveWarning(root, face);
                BuildPlayTimeBar(root, card);
            }};
}

} // namespace kelo
