#include "Engine/Core/Settings.h"

#include "Engine/Core/AtomicFile.h"
#include "Engine/Core/DataPaths.h"
#include "Engine/Core/JsonReader.h"
#include "Engine/Core/Log.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <system_error>

namespace engine {
namespace {

// Settings are a handful of short values; anything bigger is not ours.
constexpr std::size_t kMaxFileBytes = std::size_t {1} << 20;

bool IsStoredInt(const nlohmann::json& value)
{
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    return value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<int>::min()
        && value.get<std::int64_t>() <= std::numeric_limits<int>::max();
}

// The value of `key` if it holds a T; a value of the other type reads as missing.
template <class T, class Values> const T* FindAs(const Values& values, const std::string& key)
{
    const auto found = values.find(key);
    return found != values.end() ? std::get_if<T>(&found->second) : nullptr;
}

} // namespace

std::filesystem::path Settings::AppStoreFile(const DataPaths& paths)
{
    return paths.ConfigFolder() / kSharedFileName;
}

Settings::Settings(std::filesystem::path file)
    : _file(std::move(file))
{
    Load();
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) const
{
    const auto* value = FindAs<std::string>(_values, key);
    return value != nullptr ? *value : defaultValue;
}

int Settings::GetInt(const std::string& key, int defaultValue) const
{
    const auto* value = FindAs<int>(_values, key);
    return value != nullptr ? *value : defaultValue;
}

bool Settings::HasKey(const std::string& key) const
{
    return _values.contains(key);
}

void Settings::SetString(const std::string& key, const std::string& value)
{
    _values[key] = value;
    Save();
}

void Settings::SetInt(const std::string& key, int value)
{
    _values[key] = value;
    Save();
}

void Settings::DeleteKey(const std::string& key)
{
    if (_values.erase(key) > 0)
        Save();
}

// A corrupt file is only reported here, never rewritten or removed: it stays on disk for
// inspection until the next change replaces it with a valid one.
void Settings::Load()
{
    std::error_code error;
    if (!std::filesystem::exists(_file, error)) {
        Log::Info("settings: no " + _file.string() + " yet, starting empty");
        return;
    }
    const auto file = AtomicFile::ReadFile(_file, kMaxFileBytes);
    if (!file.ok) {
        Log::Warning("settings: " + file.message + "; using defaults");
        return;
    }
    const auto parsed = JsonReader::Parse<nlohmann::json>(file.bytes);
    if (!parsed) {
        Log::Warning("settings: " + _file.string() + ": " + parsed.error + "; using defaults");
        return;
    }
    if (!parsed.value.is_object()) {
        Log::Warning("settings: " + _file.string() + ": valid JSON but not an object (" + parsed.value.type_name()
            + "); using defaults");
        return;
    }
    for (const auto& item : parsed.value.items()) {
        if (item.value().is_string())
            _values[item.key()] = item.value().get<std::string>();
        else if (IsStoredInt(item.value()))
            _values[item.key()] = item.value().get<int>();
        else
            Log::Warning("settings: ignoring \"" + item.key() + "\" in " + _file.string() + ": not a string or int");
    }
}

// A failed write keeps the new value in memory; the next successful write stores it.
void Settings::Save() const
{
    auto document = nlohmann::json::object();
    // Not a structured binding: clang 14 cannot capture one in a lambda.
    for (const auto& entry : _values)
        std::visit([&](const auto& v) { document[entry.first] = v; }, entry.second);
    // Replacing invalid UTF-8 (a device name can hold any bytes) keeps dump from throwing.
    const auto text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    const auto result = AtomicFile::WriteAtomically(_file, text);
    if (!result.ok)
        Log::Error("settings: cannot save: " + result.message);
}

} // namespace engine
