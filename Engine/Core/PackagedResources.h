#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

namespace engine {

// Files embedded in the executable at build time (cmake/EmbedResources.cmake). A name is the
// file's path under the resource folder with '/' separators and without its last extension:
// Resources/MotionFiles/intro_motion.json is "MotionFiles/intro_motion".
class PackagedResources {
public:
    struct Entry {
        std::string_view name;
        std::string_view bytes;
    };

    // The bytes live as long as the program; nullopt for an unknown name.
    static std::optional<std::string_view> Load(std::string_view name);

    // Generated code registers its files through a static Registrar before main runs.
    class Registrar {
    public:
        Registrar(std::initializer_list<Entry> entries);
    };
};

} // namespace engine
