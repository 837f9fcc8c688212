#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class World;

// Named screen layouts. A layout builder creates the screen's objects, then wires them.
class ScreenRegistry {
public:
    using Builder = std::function<void(World&)>;

    void Register(std::string name, Builder builder) { _builders[std::move(name)] = std::move(builder); }
    bool Has(std::string_view name) const { return _builders.find(name) != _builders.end(); }
    const Builder* Find(std::string_view name) const
    {
        auto it = _builders.find(name);
        return it == _builders.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Builder, std::less<>> _builders;
};

} // namespace engine
