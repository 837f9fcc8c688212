#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Text;
} // namespace engine

namespace kelo {

// Motion files a later start of the app handed over (a double-click on a .kelo file while the
// app is open). On the Control screen the Motions panel imports and opens them; on any other
// screen this imports them into the library and shows a notice whose Open button goes to the
// Control screen with the motion opened.
class HandedOverMotions : public engine::Component {
public:
    static constexpr const char* kOpenScreen = "Control";

    engine::Ref<engine::GameObject> notice;
    engine::Ref<engine::Text> message;
    engine::Ref<engine::GameObject> openButton;

    void Receive(const std::filesystem::path& file);
    // Opens the motion imported last on the Control screen.
    void OpenImported();
    void Dismiss();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Connection _handedOver;
    std::string _imported; // the folder of the motion imported last
    std::vector<std::filesystem::path> _pending;
    bool _settled = false;
};

} // namespace kelo
