/*
 * Packs a motion folder into a ZIP file and unpacks such a file into a folder. Pack builds the ZIP
 * under a temporary name beside the target, syncs it and then moves it into place, so a failed
 * build leaves the target as it was. Unpack has Reader plan the whole archive first, checking
 * names, layout and sizes, and writes nothing until that plan succeeds. Extract depends on the
 * plan for its paths and sizes. Both directions stop at the first failure and return it as an
 * IoResult.
 */
#include "Quarn/Scripts/MotionArchive.h"

#include "Engine/Core/AtomicFile.h"
#include "Engine/Core/FileDescriptor.h"
#include "Engine/Core/FolderMove.h"
#include "Engine/Core/RegularFile.h"
#include "Engine/Core/Texture2D.h"
#include "Quarn/Scripts/MotionFolderName.h"
#include "Quarn/Scripts/QuarnMotionDocument.h"

#include <zip.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace kelo {
namespace {

namespace fs = std::filesystem;
using engine::IoResult;

constexpr const char* kDocumentExtension = ".quarn";
constexpr const char* kImages = "images";

// Closes without writing, so an early return while building a ZIP drops the pending changes. After
// a successful zip_close the handle is already freed and must be released from the pointer first.
struct ZipCloser {
    void operator()(zip_t* zip) const { zip_discard(zip); }
};
using Zip = std::unique_ptr<zip_t, ZipCloser>;

struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

std::string ZipError(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // Copied into a string because the error object owns the text, which zip_error_fini may free.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// Entry names come from the file: shown, never echoed raw to a terminal.
std::string Shown(std::string_view name)
{
    // Control characters become '?', so a line break in a name cannot split the message. The cast
    // keeps bytes from 0x80 up, as in UTF-8 names, from comparing as negative and being replaced
    // too.
    std::string shown;
    for (const char c : name)
        shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    return '"' + shown + '"';
}

// Keeps empty parts: "a//b" gives "a", "" and "b", and "images/" gives "images" and "". The loop
// runs while start equals the size, which is what yields the empty part after a trailing slash.
std::vector<std::string> Split(std::string_view name)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= name.size()) {
        const auto slash = name.find('/', start);
        const auto end = slash == std::string_view::npos ? name.size() : slash;
        parts.emplace_back(name.substr(start, end - start));
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return parts;
}

// What an entry is, judged from its name within the motion folder and what the directory says.
struct Planned {
    zip_uint64_t index = 0;
    bool directory = false;
    std::string path; // within the motion folder: "NAME.quarn", "images", "images/FILE"
    zip_uint64_t size = 0;
};

class Reader {
public:
    Reader(const fs::path& archive, zip_t* zip)
        : _archive(archive.string())
        , _zip(zip)
    {
    }

    // Judges entries in a fixed order: CheckSafe on the full name, Place on the name within the
    // top folder, then Size, which needs the path Place has set. Nothing is written here; on
    // failure the plan may be partly filled and is not to be used.
    IoResult Plan(std::vector<Planned>& plan) const
    {
        const zip_int64_t count = zip_get_num_entries(_zip, 0);
        if (count <= 0)
            return Fail("is empty");
        if (static_cast<zip_uint64_t>(count) > MotionArchive::kMaxEntries)
            return Fail("holds " + std::to_string(count) + " entries, more than the "
                + std::to_string(MotionArchive::kMaxEntries) + " a motion may have");
        std::vector<std::string> names;
        for (zip_int64_t i = 0; i < count; ++i) {
            // Raw: the bytes an unzip tool would make a file name of.
            const char* name = zip_get_name(_zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
            if (name == nullptr)
                return Fail("has an entry without a name");
            names.emplace_back(name);
        }
        const auto top = CommonTopFolder(names);
        std::uintmax_t total = 0;
        int documents = 0;
        for (zip_uint64_t i = 0; i < names.size(); ++i) {
            const auto& name = names[i];
            if (auto safe = CheckSafe(i, name); !safe)
                return safe;
            // CommonTopFolder returns a name only if each entry starts with it and a slash, so the
            // cut stays within the string. With top "wave", "wave/wave.quarn" becomes "wave.quarn"
            // and "wave/" becomes empty.
            std::string inside = top.empty() ? name : name.substr(top.size() + 1);
            if (inside.empty())
                continue; // the top folder's own entry
            // A trailing slash marks a directory in a ZIP. It is removed before Place, since Split
            // would otherwise find a second, empty part in "images/".
            Planned entry {i, inside.ends_with('/'), {}, 0};
            if (entry.directory)
                inside.pop_back();
            if (auto placed = Place(name, inside, entry); !placed)
                return placed;
            if (!entry.directory) {
                if (auto sized = Size(name, entry); !sized)
                    return sized;
                // Size has already capped the single entry; this caps the sum, and stops at the
                // first entry that takes it over.
                total += entry.size;
                if (total > MotionArchive::kMaxTotalBytes)
                    return Fail("unpacks to more than the " + std::to_string(MotionArchive::kMaxTotalBytes)
                        + " bytes a motion may have");
                documents += entry.path.ends_with(kDocumentExtension) ? 1 : 0;
            }
            plan.push_back(std::move(entry));
        }
        if (documents != 1)
            return Fail("holds " + std::to_string(documents) + " motion documents (.quarn), not exactly one");
        return IoResult::Success();
    }

    // Writes one planned entry below a destination that must already exist, because mkdir creates
    // a single level. A directory that is there already is accepted, a file is not.
    IoResult Extract(const Planned& entry, const fs::path& destination) const
    {
        const auto target = destination / entry.path;
        if (entry.directory) {
            if (::mkdir(target.c_str(), 0755) != 0 && errno != EEXIST)
                return Failed(target, errno);
            return IoResult::Success();
        }
        // An archive may list "images/a.png" without an entry for "images", or list that entry
        // later, so the parent is created on demand.
        if (entry.path.find('/') != std::string::npos)
            if (::mkdir(target.parent_path().c_str(), 0755) != 0 && errno != EEXIST)
                return Failed(target.parent_path(), errno);
        const std::unique_ptr<zip_file_t, ZipFileCloser> in(zip_fopen_index(_zip, entry.index, 0));
        if (!in)
            return Fail("cannot read " + Shown(entry.path) + ": " + zip_strerror(_zip));
        // O_EXCL makes the open fail if the name is taken, so two entries with the same path
        // cannot overwrite each other and a file already in the destination is kept. O_NOFOLLOW
        // refuses a link as the last part of the path.
        engine::FileDescriptor out(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (!out.IsOpen())
            return Failed(target, errno);
        std::array<char, 64 * 1024> buffer {};
        zip_uint64_t copied = 0;
        for (;;) {
            const zip_int64_t read = zip_fread(in.get(), buffer.data(), buffer.size());
            if (read < 0)
                return Fail("cannot read " + Shown(entry.path) + ": " + zip_file_strerror(in.get()));
            if (read == 0)
                break;
            // The count is checked before the write. For an entry planned at 1000 bytes, a read
            // that brings the count to 1001 fails and that block is not written.
            copied += static_cast<zip_uint64_t>(read);
            // The directory's size is a claim: what was judged is what gets written.
            if (copied > entry.size)
                return Fail(Shown(entry.path) + " holds more bytes than the archive says");
            if (auto written = WriteAll(out.Get(), buffer.data(), static_cast<std::size_t>(read), target); !written)
                return written;
        }
        if (copied != entry.size)
            return Fail(Shown(entry.path) + " holds fewer bytes than the archive says");
        return IoResult::Success();
    }

private:
    IoResult Fail(const std::string& why) const { return IoResult::Failure(_archive + ": " + why); }

    static IoResult Failed(const fs::path& path, int error)
    {
        return IoResult::Failure("cannot write " + path.string() + ": " + std::strerror(error));
    }

    // write may take fewer bytes than asked, so the loop goes on from where it stopped, and it
    // retries when a signal interrupts. A result of zero sets no errno, so it is reported as EIO.
    static IoResult WriteAll(int fd, const char* bytes, std::size_t size, const fs::path& target)
    {
        while (size > 0) {
            const ssize_t written = ::write(fd, bytes, size);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return Failed(target, written < 0 ? errno : EIO);
            bytes += written;
            size -= static_cast<std::size_t>(written);
        }
        return IoResult::Success();
    }

    // The folder every entry sits in, as an unzip tool makes it; empty when they do not share one.
    static std::string CommonTopFolder(const std::vector<std::string>& names)
    {
        // One entry outside the folder is enough to return empty: "wave/wave.quarn" with
        // "wave/images/a.png" gives "wave", but adding "notes.txt" gives none. A name that starts
        // with a slash also ends the search, and CheckSafe then refuses it.
        std::string top;
        for (const auto& name : names) {
            const auto slash = name.find('/');
            if (slash == std::string::npos || slash == 0)
                return {};
            const auto first = name.substr(0, slash);
            if (!top.empty() && first != top)
                return {};
            top = first;
        }
        // A lone "images/..." tree has no folder of its own around it.
        return top == kImages ? std::string {} : top;
    }

    // Refuses what no motion holds before looking at the layout: each of these could write or
    // read outside the folder it is unpacked into.
    IoResult CheckSafe(zip_uint64_t index, const std::string& name) const
    {
        if (name.empty() || name.front() == '/')
            return Fail("entry " + Shown(name) + " has an absolute path");
        if (name.find('\\') != std::string::npos)
            return Fail("entry " + Shown(name) + " has a backslash in its path");
        for (const auto& part : Split(name))
            if (part == "..")
                return Fail("entry " + Shown(name) + " climbs out of the motion's folder");
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(_zip, index, 0, &system, &attributes) == 0 && system == ZIP_OPSYS_UNIX) {
            // For entries made on Unix, the upper 16 bits of the attributes hold the file mode. A
            // type of 0 means that none was recorded, and the entry is then judged by its name
            // alone.
            const auto type = (attributes >> 16) & S_IFMT;
            if (type == S_IFLNK)
                return Fail("entry " + Shown(name) + " is a link");
            if (type != 0 && type != S_IFREG && type != S_IFDIR)
                return Fail("entry " + Shown(name) + " is a device or another special file");
        }
        return IoResult::Success();
    }

    // Where an entry goes: the one document at the folder's top, or a picture in "images".
    IoResult Place(const std::string& name, const std::string& inside, Planned& entry) const
    {
        // The number of parts decides the role: "wave.quarn" has one and is the document,
        // "images/a.png" has two and is a picture. "images/sub/a.png" has three and is refused, as
        // is a plain file called "images".
        const auto parts = Split(inside);
        const bool plain = std::all_of(
            parts.begin(), parts.end(), [](const std::string& part) { return MotionFolderName::IsPlain(part); });
        const bool document = parts.size() == 1 && !entry.directory && parts[0].ends_with(kDocumentExtension);
        const bool images = parts.size() == 1 && entry.directory && parts[0] == kImages;
        const bool picture = parts.size() == 2 && !entry.directory && parts[0] == kImages;
        if (!plain || !(document || images || picture))
            return Fail("entry " + Shown(name) + " is not part of a motion folder (one document, pictures in \""
                + std::string(kImages) + "\")");
        entry.path = inside;
        return IoResult::Success();
    }

    // The valid bits tell which fields of the stat were filled in, so each field is read only
    // after its bit. The size stored here is the number of bytes Extract must find, no more and no
    // fewer.
    IoResult Size(const std::string& name, Planned& entry) const
    {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(_zip, entry.index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            return Fail("entry " + Shown(name) + " has no size");
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
            return Fail("entry " + Shown(name) + " is encrypted");
        if ((stat.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(stat.comp_method, 0))
            return Fail("entry " + Shown(name) + " is compressed in a way this app cannot read");
        const bool document = entry.path.ends_with(kDocumentExtension) && entry.path.find('/') == std::string::npos;
        const std::uintmax_t limit = document ? QuarnMotionDocument::kMaxBytes : engine::Texture2D::kMaxLoadBytes;
        if (stat.size > limit)
            return Fail("entry " + Shown(name) + " is " + std::to_string(stat.size) + " bytes, more than the "
                + std::to_string(limit) + " a " + (document ? "motion document" : "picture") + " may have");
        entry.size = stat.size;
        return IoResult::Success();
    }

    std::string _archive;
    // Borrowed: the handle has to stay open for as long as the Reader is used.
    zip_t* _zip;
};

// Adds one file of the motion folder under `name`, stored as it is (pictures are compressed
// already) or deflated (the document).
IoResult AddFile(zip_t* zip, const fs::path& file, const std::string& name, bool deflate)
{
    // Offset 0 and length -1 take the whole file. The library reads it only when the archive is
    // closed, so the file must stay in place until then.
    zip_source_t* source = zip_source_file(zip, file.c_str(), 0, -1);
    if (source == nullptr)
        return IoResult::Failure("cannot read " + file.string() + ": " + zip_strerror(zip));
    const zip_int64_t index = zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // The archive takes over the source only when the add succeeds; after a failure it is
        // still ours to free.
        zip_source_free(source);
        return IoResult::Failure("cannot add " + file.string() + ": " + zip_strerror(zip));
    }
    const auto at = static_cast<zip_uint64_t>(index);
    zip_set_file_compression(zip, at, deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    // The file mode goes into the upper 16 bits, the same place CheckSafe reads it from.
    zip_file_set_external_attributes(zip, at, 0, ZIP_OPSYS_UNIX, (S_IFREG | 0644u) << 16);
    return IoResult::Success();
}

IoResult AddFolder(zip_t* zip, const std::string& name)
{
    const zip_int64_t index = zip_dir_add(zip, name.c_str(), ZIP_FL_ENC_UTF_8);
    if (index < 0)
        return IoResult::Failure("cannot add " + name + ": " + zip_strerror(zip));
    zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX, (S_IFDIR | 0755u) << 16);
    return IoResult::Success();
}

// The folder's document and pictures, as the export wrote them.
struct FolderFiles {
    fs::path document;
    std::vector<fs::path> pictures;
};

std::optional<FolderFiles> ListFolder(const fs::path& folder, std::string& message)
{
    FolderFiles files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == kDocumentExtension && entry.is_regular_file(error)) {
            if (!files.document.empty()) {
                message = folder.string() + ": holds more than one motion document";
                return std::nullopt;
            }
            files.document = entry.path();
        }
    // A folder that cannot be opened gives an empty loop and ends here too, with the same message.
    if (error || files.document.empty()) {
        message = folder.string() + ": no motion document to pack";
        return std::nullopt;
    }
    const auto images = folder / kImages;
    // symlink_status looks at the name itself, so a link called "images" is not followed. Inside,
    // is_regular_file does follow links, hence the separate test that leaves linked pictures out.
    if (fs::is_directory(fs::symlink_status(images, error)))
        for (const auto& entry : fs::directory_iterator(images, error))
            if (entry.is_regular_file(error) && !entry.is_symlink(error))
                files.pictures.push_back(entry.path());
    if (error) {
        message = "cannot list " + images.string() + ": " + error.message();
        return std::nullopt;
    }
    return files;
}

// The folder and the document inside the ZIP are named after `top`, not after the source: packing
// "old.quarn" with top "wave" stores "wave/wave.quarn". It is passed separately because `target`
// carries the temporary name.
IoResult WriteZip(const fs::path& folder, const fs::path& target, const std::string& top)
{
    std::string message;
    const auto files = ListFolder(folder, message);
    if (!files)
        return IoResult::Failure(message);
    int code = 0;
    // The target exists already as the empty file made by mkstemp; ZIP_TRUNCATE starts a new
    // archive whatever it holds.
    Zip zip(zip_open(target.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!zip)
        return IoResult::Failure("cannot create " + target.string() + ": " + ZipError(code));
    IoResult added = AddFolder(zip.get(), top + "/");
    if (added)
        added = AddFile(zip.get(), files->document, top + "/" + top + kDocumentExtension, true);
    if (added)
        added = AddFolder(zip.get(), top + "/" + kImages + "/");
    for (const auto& picture : files->pictures)
        if (added)
            added = AddFile(zip.get(), picture, top + "/" + kImages + "/" + picture.filename().string(), false);
    if (!added)
        return added;
    // The data is read and written here, so an unreadable picture or a full disk shows up only
    // now. A failed close leaves the handle open, which keeps zip_strerror usable and lets the
    // deleter discard it.
    if (zip_close(zip.get()) != 0)
        return IoResult::Failure("cannot write " + target.string() + ": " + zip_strerror(zip.get()));
    (void)zip.release();
    return IoResult::Success();
}

// Run before the move into place, so that after a crash the final name does not stand for data
// that never reached the disk.
IoResult SyncFile(const fs::path& path)
{
    engine::FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.IsOpen() || ::fsync(fd.Get()) != 0)
        return IoResult::Failure("cannot write " + path.string() + ": " + std::strerror(errno));
    return IoResult::Success();
}

} // namespace

// Looks at the first four bytes only, so any ZIP passes; whether it holds a motion is decided in
// Unpack. Folders and files shorter than four bytes give false.
bool MotionArchive::IsArchive(const fs::path& path)
{
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return false;
    const auto opened = engine::RegularFile::OpenToRead(path);
    if (!opened)
        return false;
    std::array<char, 4> head {};
    if (::pread(opened.fd.Get(), head.data(), head.size(), 0) != static_cast<ssize_t>(head.size()))
        return false;
    // A local file header, or the end record alone of an empty archive.
    return std::memcmp(head.data(), "PK\x03\x04", 4) == 0 || std::memcmp(head.data(), "PK\x05\x06", 4) == 0;
}

IoResult MotionArchive::Pack(const fs::path& folder, const fs::path& archive, Existing existing)
{
    const auto name = archive.filename().string();
    // The name without its last extension becomes the folder and document name inside: "wave.zip"
    // gives "wave".
    const auto top = archive.stem().string();
    if (name.empty() || !MotionFolderName::IsPlain(top))
        return IoResult::Failure(archive.string() + ": not a file a motion can be named after");
    std::error_code error;
    // The status is that of the name itself, so a link at the target counts as existing and not a
    // file, and is refused even with Replace.
    const auto status = fs::symlink_status(archive, error);
    if (fs::exists(status) && (existing == Existing::Refuse || !fs::is_regular_file(status)))
        return IoResult::Failure(
            archive.string() + (fs::is_regular_file(status) ? " exists" : " exists and is not a file"));
    // The temporary file sits in the target's own folder because a rename works only within one
    // file system. mkstemp fills in the X characters in place, so `pattern` then holds the real
    // name.
    const auto parent = archive.has_parent_path() ? archive.parent_path() : fs::path(".");
    std::string pattern = (parent / ("." + name + ".tmp-XXXXXX")).string();
    engine::FileDescriptor temp(::mkstemp(pattern.data()));
    if (!temp.IsOpen())
        return IoResult::Failure("cannot write into " + parent.string() + ": " + std::strerror(errno));
    // Readable as any file the app writes; the zip library keeps the mode of the file it replaces.
    ::fchmod(temp.Get(), 0644);
    // Closes the descriptor; the zip library opens the file again by its path.
    temp = engine::FileDescriptor();
    const fs::path staging = pattern;
    IoResult result = WriteZip(folder, staging, top);
    if (result)
        result = SyncFile(staging);
    if (result && existing == Existing::Replace) {
        if (std::rename(staging.c_str(), archive.c_str()) != 0)
            result = IoResult::Failure("cannot write " + archive.string() + ": " + std::strerror(errno));
        else
            result = engine::AtomicFile::SyncDirectory(parent);
    } else if (result) {
        // Something may have appeared at the target since the check above, so this move must not
        // replace it either.
        result = engine::FolderMove::WithoutReplacing(staging, archive);
    }
    // If only the directory sync failed, the temporary name is already gone and the removal does
    // nothing.
    if (!result)
        fs::remove(staging, error);
    return result;
}

IoResult MotionArchive::Unpack(const fs::path& archive, const fs::path& destination)
{
    auto opened = engine::RegularFile::OpenToRead(archive);
    if (!opened)
        return IoResult::Failure(opened.message);
    int code = 0;
    // ZIP_CHECKCONS has the library make extra consistency checks while opening. The descriptor
    // changes hands only on success; after a failure `opened` still closes it.
    Zip zip(zip_fdopen(opened.fd.Get(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!zip)
        return IoResult::Failure(archive.string() + ": not a motion file (" + ZipError(code) + ")");
    (void)opened.fd.Release(); // the archive owns it now
    const Reader reader(archive, zip.get());
    std::vector<Planned> plan;
    if (auto planned = reader.Plan(plan); !planned)
        return planned;
    // Entries written before a failing one stay in the destination.
    for (const auto& entry : plan)
        if (auto extracted = reader.Extract(entry, destination); !extracted)
            return extracted;
    return IoResult::Success();
}

} // namespace kelo
