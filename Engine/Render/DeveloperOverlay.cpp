/*
 * Draws an ImGui window with the world's object tree, rebuilt from the live objects on every call.
 * Draw writes a status line and starts DrawNode at each root, which recurses into the children of
 * opened nodes. It must run inside an ImGui frame.
 */
#include "Engine/Render/DeveloperOverlay.h"

#include "Engine/Core/World.h"

#include <cxxabi.h>
#include <imgui.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace engine {

namespace {

// typeid on the reference gives the component's dynamic type. The demangled text is allocated with
// malloc, hence std::free as the deleter; if demangling fails, the mangled name is shown.
std::string TypeName(const Component& component)
{
    const char* mangled = typeid(component).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? name.get() : mangled;
}

} // namespace

void DeveloperOverlay::Draw(World& world)
{
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(380, 480), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Objects (Ctrl+F1)")) {
        ImGui::Text("screen %s, frame %ld, %.0f fps", world.ActiveScreen().c_str(), world.GetTime().FrameCount(),
            ImGui::GetIO().Framerate);
        for (GameObject* root : world.RootObjects())
            DrawNode(*root);
    }
    // ImGui needs End even when Begin returned false for a collapsed window.
    ImGui::End();
}

void DeveloperOverlay::DrawNode(GameObject& object)
{
    // The object's address keeps ImGui ids apart, as every checkbox has the same label and
    // siblings may share a name.
    ImGui::PushID(&object);
    bool active = object.ActiveSelf();
    // Checkbox edits the local copy and returns true only when clicked, so SetActive runs only
    // then.
    if (ImGui::Checkbox("##active", &active))
        object.SetActive(active);
    ImGui::SameLine();
    const ImGuiTreeNodeFlags flags = object.ChildCount() == 0 ? ImGuiTreeNodeFlags_Leaf : 0;
    // A closed node returns false, which skips its whole subtree and the TreePop that only an open
    // node needs.
    if (ImGui::TreeNodeEx(object.Name().c_str(), flags)) {
        const Vec3 position = object.GetTransform().Position();
        ImGui::TextDisabled("at (%.2f, %.2f, %.2f)", position.x, position.y, position.z);
        for (Component* component : object.GetComponents<Component>())
            ImGui::BulletText("%s%s", TypeName(*component).c_str(), component->Enabled() ? "" : " (disabled)");
        for (GameObject* child : object.Children())
            DrawNode(*child);
        ImGui::TreePop();
    }
    ImGui::PopID();
}

} // namespace engine
