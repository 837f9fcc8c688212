#pragma once

#include "Engine/Core/AtomicFile.h"
#include "Engine/Core/DataPaths.h"
#include "Quarn/Scripts/QuarnSerializer.h"
#include "tests/DataModel/Motions/MotionSamples.h"
#include "tests/Motions/TestMotionHolder.h"
#include "tests/Support/EngineFixture.h"
#include "tests/Support/TempDir.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <sys/stat.h>

namespace testing_support {

namespace fs = std::filesystem;

// A recording screen reduced to a motion holder and the serializer, over a fresh data folder.
class SerializerFixture : public EngineFixture {
protected:
    void SetUp() override { OpenScreen(); }

    // The screen as it is after a restart of the app (without running a frame).
    void OpenScreen()
    {
        world.Shutdown();
        auto& object = world.CreateObject("recording");
        auto& newHolder = object.AddComponent<TestMotionHolder>();
        auto& newSerializer = object.AddComponent<kelo::QuarnSerializer>();
        newSerializer.motionContoller = &newHolder;
        newHolder.serializer = &newSerializer;
        holder = &newHolder;
        serializer = &newSerializer;
        // A failed write also logs an error line, which the log guard reports.
        _saved = newSerializer.OnSaved().Subscribe([this](const engine::IoResult&) { ++saves; });
        saves = 0;
    }

    // Hands a motion to the holder and saves it, as an edit of the recording screen does.
    void SaveMotion(std::shared_ptr<kelo::MotionInfo> motion)
    {
        holder->SetMotionInfo(std::move(motion));
        Step();
    }

    std::shared_ptr<kelo::EventTimeline> Timeline() const { return holder.Required().MotionInfo()->FindTimeline(0); }

    fs::path Folder() const { return data / "save/quarn/my_motion"; }
    fs::path Document() const { return Folder() / "my_motion.quarn"; }
    fs::path Images() const { return Folder() / "images"; }

    std::string Text(const fs::path& path) const { return engine::AtomicFile::ReadFile(path, 1 << 26).bytes; }
    nlohmann::json DocumentJson() const { return nlohmann::json::parse(Text(Document())); }
    void Put(const fs::path& path, const std::string& bytes) const
    {
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(engine::AtomicFile::WriteAtomically(path, bytes));
    }

    // Names of the entries of a folder, "name/" for folders.
    static std::set<std::string> Entries(const fs::path& folder)
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string() + (entry.is_directory() ? "/" : ""));
        return names;
    }
    // A file rewritten atomically gets a new inode.
    static ino_t Inode(const fs::path& path)
    {
        struct stat info { };
        return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
    }

    TempDir data;
    engine::DataPaths paths {data.Path()};
    const engine::Connection pathsInstalled = world.Systems().dataPaths.Install(paths);
    engine::Ref<TestMotionHolder> holder;
    engine::Ref<kelo::QuarnSerializer> serializer;
    int saves = 0;

private:
    engine::Connection _saved;
};

} // namespace testing_support
