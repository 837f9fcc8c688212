#pragma once

#include <zip.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace testing_support {

// One entry of a hand-made zip: a name ending in '/' is a folder; `mode` (a Unix st_mode) is
// stored as the entry's attributes when not 0.
struct ZipEntry {
    std::string name;
    std::string bytes;
    std::uint32_t mode = 0;
    bool store = false; // kept as it is rather than deflated
};

// Archives as other tools (or an attacker) make them, not as the app writes them.
inline void WriteZip(const std::filesystem::path& file, const std::vector<ZipEntry>& entries)
{
    std::filesystem::remove(file);
    int error = 0;
    zip_t* zip = zip_open(file.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
    ASSERT_NE(zip, nullptr) << "zip error " << error;
    for (const auto& entry : entries) {
        zip_int64_t index = -1;
        if (entry.name.ends_with('/')) {
            index = zip_dir_add(zip, entry.name.c_str(), ZIP_FL_ENC_RAW);
        } else {
            zip_source_t* source = zip_source_buffer(zip, entry.bytes.data(), entry.bytes.size(), 0);
            ASSERT_NE(source, nullptr);
            index = zip_file_add(zip, entry.name.c_str(), source, ZIP_FL_ENC_RAW);
        }
        ASSERT_GE(index, 0) << entry.name << ": " << zip_strerror(zip);
        const auto at = static_cast<zip_uint64_t>(index);
        if (entry.mode != 0)
            zip_file_set_external_attributes(zip, at, 0, ZIP_OPSYS_UNIX, entry.mode << 16);
        if (entry.store)
            zip_set_file_compression(zip, at, ZIP_CM_STORE, 0);
    }
    ASSERT_EQ(zip_close(zip), 0) << zip_strerror(zip);
}

inline std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Every occurrence of `from` in the file becomes `to` (of the same length): names in the local
// and central headers, which no checksum covers.
inline void ReplaceBytes(const std::filesystem::path& file, const std::string& from, const std::string& to)
{
    ASSERT_EQ(from.size(), to.size());
    auto bytes = ReadBytes(file);
    for (auto at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size()))
        bytes.replace(at, from.size(), to);
    WriteBytes(file, bytes);
}

// The uncompressed size the central directory gives the entry `name`.
inline void SetCentralSize(const std::filesystem::path& file, const std::string& name, std::uint32_t size)
{
    auto bytes = ReadBytes(file);
    const std::string signature("PK\x01\x02", 4);
    for (auto at = bytes.find(signature); at != std::string::npos; at = bytes.find(signature, at + 4)) {
        const auto length = static_cast<std::uint8_t>(bytes[at + 28]) | static_cast<std::uint8_t>(bytes[at + 29]) << 8;
        if (bytes.compare(at + 46, static_cast<std::size_t>(length), name) != 0)
            continue;
        for (int i = 0; i < 4; ++i)
            bytes[at + 24 + static_cast<std::size_t>(i)] = static_cast<char>((size >> (8 * i)) & 0xFF);
        WriteBytes(file, bytes);
        return;
    }
    FAIL() << name << " is not in " << file;
}

} // namespace testing_support
