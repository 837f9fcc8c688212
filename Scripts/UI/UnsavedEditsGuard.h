#pragma once

#include "Engine/Core/LeaveGuard.h"
#include "Engine/Core/Ref.h"

#include <functional>

namespace kelo {

class ConfirmationDialog;
class QuarnSerializer;

// Keeps the recording screen from ending over edits that are not on disk: a leave first tries
// the write again, and when that fails too, asks whether to stay or to leave and lose them.
// Without anybody to ask, the edits that cannot be written are logged as lost.
class UnsavedEditsGuard : public engine::LeaveGuard {
public:
    engine::Ref<QuarnSerializer> serializer;
    engine::Ref<ConfirmationDialog> dialog;

protected:
    bool AllowsLeave(std::function<void()> goAhead) override;
    bool KeepsWorkUnasked() override;
};

} // namespace kelo
