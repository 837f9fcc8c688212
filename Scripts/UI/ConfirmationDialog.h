#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

#include <functional>
#include <string>

namespace engine {
class Text;
}

namespace kelo {

// A modal question: `panel` covers the screen so nothing behind it takes a click, and the
// action asked about runs only on Confirm. One question at a time: asking while one is open
// does nothing.
class ConfirmationDialog : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> message;
    // The confirm button's caption, which names the action asked about.
    engine::Ref<engine::Text> confirmCaption;
    // The cancel button's caption: what not confirming means.
    engine::Ref<engine::Text> cancelCaption;

    // False when another question is open.
    bool Ask(const std::string& question, const std::string& confirmText, std::function<void()> action,
        const std::string& cancelText = "Cancel");
    void Confirm();
    void Cancel();
    bool IsOpen() const;

protected:
    void Start() override;

private:
    std::function<void()> _action;
};

} // namespace kelo
