#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The text of a one-line field with its caret and selection. Positions are byte offsets that
// always fall between UTF-8 characters; the selection runs between the anchor and the caret
// (empty when they meet), so extending it moves the caret and keeps the anchor.
class EditableText {
public:
    const std::string& Text() const { return _text; }
    std::size_t Caret() const { return _caret; }
    std::size_t Anchor() const { return _anchor; }
    bool HasSelection() const { return _caret != _anchor; }
    std::size_t SelectionStart() const { return _caret < _anchor ? _caret : _anchor; }
    std::size_t SelectionEnd() const { return _caret < _anchor ? _anchor : _caret; }
    std::string_view Selected() const;

    // A new text, the caret at its end and nothing selected.
    void Reset(std::string text);
    // Typed or pasted text in place of the selection (at the caret when there is none).
    void Insert(std::string_view text);
    // The selection, else the character before (Backspace) or after (Delete) the caret.
    // False when there was nothing to erase.
    bool EraseBackward();
    bool EraseForward();

    // One character left or right; without `extend` a selection collapses to its side.
    void MoveLeft(bool extend);
    void MoveRight(bool extend);
    void MoveHome(bool extend) { SetCaret(0, extend); }
    void MoveEnd(bool extend) { SetCaret(_text.size(), extend); }
    // To the character boundary at or before `offset` (clamped to the text).
    void SetCaret(std::size_t offset, bool extend);
    void SelectAll();
    // The word (or run of blanks, or of punctuation) that holds the character at `offset`,
    // or the one before it at the end of the text.
    void SelectWordAt(std::size_t offset);

    // The boundary after or before the character at `offset`.
    std::size_t NextBoundary(std::size_t offset) const;
    std::size_t PreviousBoundary(std::size_t offset) const;

private:
    void EraseSelection();

    std::string _text;
    std::size_t _caret = 0;
    std::size_t _anchor = 0;
};

} // namespace engine
