/*
 * Lets a leave pass at once when there is no serializer or its write succeeds. Otherwise one path
 * asks the user through the dialog, and the other, with nobody to ask, gives the edits up.
 */
#include "Scripts/UI/UnsavedEditsGuard.h"

#include "Quarn/Scripts/QuarnSerializer.h"
#include "Scripts/UI/ConfirmationDialog.h"

#include <string>

namespace kelo {

bool UnsavedEditsGuard::AllowsLeave(std::function<void()> goAhead)
{
    QuarnSerializer* saver = serializer.Get();
    if (saver == nullptr || saver->SaveBeforeLeaving())
        return true;
    const int edits = saver->UnsavedEdits();
    const std::string question = (edits == 1 ? std::string("1 edit is") : std::to_string(edits) + " edits are")
        + " not saved: " + saver->FailureCause() + ".\nLeave and lose " + (edits == 1 ? "it?" : "them?");
    dialog.Required().Ask(
        question, "Leave, lose " + std::string(edits == 1 ? "it" : "them"),
        [target = serializer, goAhead = std::move(goAhead)] {
            // Looked up again when the user confirms, as the serializer may be gone by then; the
            // leave goes ahead either way.
            if (QuarnSerializer* given = target.Get())
                given->LoseUnsavedEdits();
            goAhead();
        },
        "Stay");
    return false;
}

bool UnsavedEditsGuard::KeepsWorkUnasked()
{
    QuarnSerializer* saver = serializer.Get();
    if (saver == nullptr || saver->SaveBeforeLeaving())
        return true;
    saver->LoseUnsavedEdits();
    return false;
}

} // namespace kelo
