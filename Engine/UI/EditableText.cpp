/*
 * Edits UTF-8 text through two byte offsets, the caret and the anchor. Every removal goes through
 * EraseSelection: Insert clears the selection first, and the erase methods select one neighbouring
 * character when nothing is selected. The boundary functions step over whole encoded characters
 * and SetCaret rounds down to the start of one, which keeps the offsets from splitting a character
 * of valid text. A step is one code point, so a letter and a separate combining accent take two.
 */
#include "Engine/UI/EditableText.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

bool IsContinuation(char byte)
{
    // Bytes after the first of a UTF-8 character look like 10xxxxxx: in C3 A9 the second gives A9
    // & C0 = 80, the first C0.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

enum class CharacterClass { Blank, Punctuation, Word };

// Letters of every script count as word characters: any byte beyond ASCII is one.
CharacterClass ClassOf(char lead)
{
    // Plain char may be signed, and then the test for bytes from 0x80 up would never hold.
    const auto byte = static_cast<unsigned char>(lead);
    if (byte == ' ' || byte == '\t')
        return CharacterClass::Blank;
    const bool word = byte >= 0x80 || (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z')
        || (byte >= 'A' && byte <= 'Z') || byte == '_';
    return word ? CharacterClass::Word : CharacterClass::Punctuation;
}

} // namespace

std::string_view EditableText::Selected() const
{
    // The view points into _text, so it is good only until the next edit.
    return std::string_view(_text).substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

void EditableText::Reset(std::string text)
{
    _text = std::move(text);
    _caret = _anchor = _text.size();
}

void EditableText::Insert(std::string_view text)
{
    EraseSelection();
    _text.insert(_caret, text);
    // EraseSelection has left the caret at the selection's start, so this lands just behind the
    // new text.
    _caret = _anchor = _caret + text.size();
}

bool EditableText::EraseBackward()
{
    // At the start of the text the boundary is the caret itself; the selection stays empty and the
    // result is false.
    if (!HasSelection())
        _anchor = PreviousBoundary(_caret);
    // Has to be read before EraseSelection makes caret and anchor meet.
    const bool erased = HasSelection();
    EraseSelection();
    return erased;
}

bool EditableText::EraseForward()
{
    if (!HasSelection())
        _anchor = NextBoundary(_caret);
    const bool erased = HasSelection();
    EraseSelection();
    return erased;
}

void EditableText::MoveLeft(bool extend)
{
    // Collapsing uses up the key press: with 2 to 5 selected, left ends at 2 and not one character
    // before it.
    if (HasSelection() && !extend)
        return SetCaret(SelectionStart(), false);
    SetCaret(PreviousBoundary(_caret), extend);
}

void EditableText::MoveRight(bool extend)
{
    if (HasSelection() && !extend)
        return SetCaret(SelectionEnd(), false);
    SetCaret(NextBoundary(_caret), extend);
}

void EditableText::SetCaret(std::size_t offset, bool extend)
{
    offset = std::min(offset, _text.size());
    // In the bytes 61 C3 A9, offset 2 moves back to 1. The end offset is a valid position but has
    // no byte to test.
    while (offset > 0 && offset < _text.size() && IsContinuation(_text[offset]))
        --offset;
    _caret = offset;
    if (!extend)
        _anchor = offset;
}

void EditableText::SelectAll()
{
    _anchor = 0;
    _caret = _text.size();
}

void EditableText::SelectWordAt(std::size_t offset)
{
    SetCaret(offset, false);
    // At the end of the text no character follows the caret, so the last one picks the word.
    std::size_t start = _caret == _text.size() ? PreviousBoundary(_caret) : _caret;
    if (start == _text.size())
        return; // an empty text has no word
    const CharacterClass kind = ClassOf(_text[start]);
    while (start > 0 && ClassOf(_text[PreviousBoundary(start)]) == kind)
        start = PreviousBoundary(start);
    // Looks again from the start of the run: in "ab, cd" offset 1 first goes back to 0, then
    // forward to 2, where the comma stops it.
    std::size_t end = NextBoundary(start);
    while (end < _text.size() && ClassOf(_text[end]) == kind)
        end = NextBoundary(end);
    _anchor = start;
    // The caret takes the far end, so extending afterwards keeps the word's start as the anchor.
    _caret = end;
}

std::size_t EditableText::NextBoundary(std::size_t offset) const
{
    if (offset >= _text.size())
        return _text.size();
    ++offset;
    while (offset < _text.size() && IsContinuation(_text[offset]))
        ++offset;
    return offset;
}

std::size_t EditableText::PreviousBoundary(std::size_t offset) const
{
    offset = std::min(offset, _text.size());
    if (offset == 0)
        return 0;
    --offset;
    while (offset > 0 && IsContinuation(_text[offset]))
        --offset;
    return offset;
}

void EditableText::EraseSelection()
{
    const std::size_t start = SelectionStart();
    _text.erase(start, SelectionEnd() - start);
    _caret = _anchor = start;
}

} // namespace engine
