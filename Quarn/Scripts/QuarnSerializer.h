#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/EventSink.h"
#include "Engine/Core/IoResult.h"
#include "Engine/Core/Ref.h"
#include "Motions/AbstractMotionController.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class DataPaths;
}

namespace kelo {

class EventTimelineController;

// Keeps the motion of its holder in the persistent data folder under "save/quarn"/NAME, NAME
// being the open motion's folder ("my_motion" unless another is opened). The motion is loaded
// in the first frame; save requests of a frame become one write at the end of that frame, and a
// request still pending when the component goes is written then. A write that fails is tried
// again every few seconds, and once more when the component goes, until one succeeds; edits
// still unsaved then are logged as lost.
class QuarnSerializer : public engine::Component {
public:
    static constexpr const char* kDefaultName = "my_motion";
    // Seconds between the tries of a motion whose last write failed.
    static constexpr double kRetrySeconds = 5;

    // The motion folder of NAME under the data folder of `paths`.
    static std::filesystem::path MotionFolder(const engine::DataPaths& paths, const std::string& filename);

    // The folder Save() and Load() use.
    const std::string& OpenFolder() const { return _openFolder; }
    // Chooses the motion the first-frame load reads; throws std::logic_error once it has run
    // (the holder's motion would be saved into another motion's folder).
    void SetOpenFolder(std::string folder);
    // Writes the open motion now, then reads the motion of `folder` and hands it to the holder,
    // which makes it the open one. When the open motion cannot be saved, or the other one cannot
    // be read, nothing changes and the result says why.
    engine::IoResult Open(const std::string& folder);
    // Writes the pending save requests now; the outcome of the last write, success when none.
    engine::IoResult SaveNow();

    // Requests a save; throws MissingObjectError when no holder is set.
    void Save() { Save(_openFolder); }
    void Save(const std::string& filename);
    // Reads the motion and hands it to the holder. A document read and found unusable (the editor
    // cannot show it either) is moved aside with its folder, as is a file standing where the
    // folder belongs (when it was another motion than "my_motion", that one is read instead); a
    // document that cannot be opened stays where it is and saving is switched off. Neither is
    // ever written over.
    void Load() { Load(_openFolder); }
    void Load(const std::string& filename);

    // Why saving is off for the rest of the run (logged once when it happened); empty while on.
    const std::string& SavingOffReason() const { return _savingOffReason; }
    bool IsSavingOff() const { return !_savingOffReason.empty(); }

    // What the user is told of a stored motion moved aside by the load ("NAME could not be read
    // and was set aside; nothing was deleted"); empty when none was. The log names the folder.
    const std::string& SetAsideNotice() const { return _setAsideNotice; }
    // Raised with that notice when it happens.
    engine::EventSink<const std::string&> OnSetAside() { return _onSetAside; }

    // The outcome of the latest write (success before any).
    const engine::IoResult& LastSaveResult() const { return _lastSaveResult; }
    // The disk lags behind the holder: the last write failed, or saving is off.
    bool IsFailing() const { return IsSavingOff() || !_lastSaveResult; }
    // Edits whose writes failed since the last write that succeeded.
    int UnsavedEdits() const { return _unsavedEdits; }
    // Why the disk lags behind, in words for the screen ("the disk is full"); empty while not.
    std::string FailureCause() const;
    // Writes now what is pending or failed; true when no edit is left unsaved.
    bool SaveBeforeLeaving();
    // Gives the unsaved edits up: they are logged as lost and not tried again.
    void LoseUnsavedEdits();
    // Raised after every write with its outcome.
    engine::EventSink<const engine::IoResult&> OnSaved() { return _onSaved; }
    // Raised when IsFailing, UnsavedEdits or FailureCause may have changed.
    engine::EventSink<> OnSavingStateChanged() { return _onSavingStateChanged; }
    // Raised after the holder is handed a motion read from disk (the first load, Open).
    engine::EventSink<> OnMotionOpened() { return _onMotionOpened; }

    engine::Ref<AbstractMotionController> motionContoller;
    // The editor of the holder's motion, optional: each of its changes that is to be kept is
    // saved.
    engine::Ref<EventTimelineController> eventTimelineController;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The motion folder of NAME under the world's data folder.
    std::filesystem::path StoredFolder(const std::string& filename) const;
    engine::Event<const engine::IoResult&> _onSaved {"OnSaved"};
    engine::Event<const std::string&> _onSetAside {"OnSetAside"};
    engine::Event<> _onSavingStateChanged {"OnSavingStateChanged"};
    engine::Event<> _onMotionOpened {"OnMotionOpened"};
    void HandOver(std::shared_ptr<MotionInfo> motion);
    void Request(const std::string& filename);
    void FlushPendingSaves();
    void WriteMotion(const std::string& filename);
    void Record(engine::IoResult result);
    engine::Routine RetryLater();
    // `what` begins the notice: "NAME could not be read". False when it could not be moved.
    bool SetAside(const std::filesystem::path& folder, const std::string& reason, const std::string& what);
    // After the open motion was set aside: "my_motion" is the open one, read as at a start.
    void LoadAppMotionInstead(const std::string& filename);
    // The motion's name when its document still names it, else a phrase naming the folder.
    static std::string DisplayName(const std::filesystem::path& folder, const std::string& filename);
    void SwitchSavingOff(std::string reason);

    bool isFirstTime = false;
    std::string _openFolder = kDefaultName;
    // Set when the stored document could not be read or moved aside: saving would overwrite it.
    std::string _savingOffReason;
    std::string _setAsideNotice;
    std::vector<std::string> _pendingSaves;
    // An edit asked for a save since the last flush (a retry asks for none).
    bool _editRequested = false;
    int _unsavedEdits = 0;
    bool _retryWaiting = false;
    engine::IoResult _lastSaveResult = engine::IoResult::Success();
    engine::Connection _endOfFrame;
    engine::Connection _editorChanged;
};

} // namespace kelo
