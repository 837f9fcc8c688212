#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

class DataPaths;

// A small persistent key-value store of strings and ints, kept as one JSON object and written
// atomically on every change. Keys are free text ("Last Connected Device"). Reading a key as the
// other type gives the default, as if it were missing.
class Settings {
public:
    static constexpr const char* kSharedFileName = "settings.json";
    // Where the app's store is kept: kSharedFileName in the paths' config folder; the app
    // installs that store in its World.
    static std::filesystem::path AppStoreFile(const DataPaths& paths);

    // Reads `file` now; a missing or unreadable file starts empty.
    explicit Settings(std::filesystem::path file);

    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    int GetInt(const std::string& key, int defaultValue = 0) const;
    bool HasKey(const std::string& key) const;

    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value);
    void DeleteKey(const std::string& key);

    const std::filesystem::path& File() const { return _file; }

private:
    void Load();
    void Save() const;

    std::filesystem::path _file;
    std::map<std::string, std::variant<std::string, int>, std::less<>> _values;
};

} // namespace engine
