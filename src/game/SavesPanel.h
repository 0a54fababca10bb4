#pragma once
// The settings' Saves panel: the save carried out of the game and back in, and a start afresh.
//
// - Export file writes the save and its side file as one file (SaveTransfer.h) into the data folder's
//   exports/, named after the date and time; the web build also offers it as a download.
// - Copy code puts the same as a text code on the clipboard and shows its start.
// - Import file lists the files in exports/, newest first (the web build also opens the browser's file
//   picker, and the file chosen there is read as soon as the page has it); Paste code takes a code from
//   the clipboard (the web page hands it over a moment later, read from the browser's clipboard or
//   pasted into its box).
// - Start afresh asks, naming what is lost, then starts the game as at a first start.
//
// The game is saved first, so that what is exported or kept is the progress of this moment. An import
// is read with every check of the save reader and must pass all of them before the player is asked;
// whatever fails, the save is not touched. Before an import or a start afresh replaces the save, the
// save is kept in exports/ ("before-import-...", "before-afresh-..."), the same kind of file as an
// export, so that a second import brings it back; when that backup cannot be written nothing is
// replaced. The game then restarts (Engine::Application::RequestRestart) on the imported save, from
// "<data folder>/<fileName>.import.bin" and its side file, or afresh.

#include "persistence/SaveCode.h"
#include "persistence/SaveTransfer.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <optional>
#include <string>
#include <vector>

namespace Tarnbolt {

class SavesPanel : public Engine::Component {
public:
    /// The settings' button that opens the panel.
    Engine::Ref<Engine::Button> OpenButton;
    /// Hidden until opened.
    Engine::Ref<Engine::GameObject> Panel;
    Engine::Ref<Engine::Button> CloseButton;
    Engine::Ref<Engine::Button> ExportFileButton;
    Engine::Ref<Engine::Button> CopyCodeButton;
    Engine::Ref<Engine::Button> ImportFileButton;
    Engine::Ref<Engine::Button> PasteCodeButton;
    Engine::Ref<Engine::Button> AfreshButton;
    /// What the last action did, or why it failed.
    Engine::Ref<Engine::Label> Message;
    /// The list of export files: one button per file (captioned with its name), the newest first;
    /// files past the buttons are not offered.
    Engine::Ref<Engine::GameObject> FilesPanel;
    std::vector<Engine::Ref<Engine::Button>> FileButtons;
    Engine::Ref<Engine::Button> FilesCancelButton;
    /// The question before a save is replaced, with the button that answers yes.
    Engine::Ref<Engine::GameObject> ConfirmPanel;
    Engine::Ref<Engine::Label> ConfirmText;
    Engine::Ref<Engine::Button> ConfirmButton;
    Engine::Ref<Engine::Button> ConfirmCancelButton;

    void DeclareFields(Engine::FieldVisitor& f) override;
    /// Wires the buttons and hides the panel and its two popups.
    void Start() override;
    /// Takes what the web page hands over: a pasted code or a picked file, while one is awaited.
    void Update() override;

    void Open();
    void Close();
    void ExportFile();
    void CopyCode();
    void ImportFile();
    void PickFile(std::size_t index);
    void PasteCode();
    void StartAfresh();
    /// The player said yes: the save is kept, then replaced by a restart.
    void Confirm();
    void Cancel();

    /// The data folder's exports/.
    static std::string ExportsFolder();

private:
    enum class Pending { None, Import, Afresh };

    /// The game saved now and its two files; nothing, with the message shown, when that failed.
    std::optional<SaveBundle> CurrentSave();
    /// Asks before `bundle` replaces the save, once it passed every check; otherwise says why not.
    void OfferImport(const SaveBundle& bundle, const std::string& from);
    /// Reads the export file at `path` and offers it, or says why it cannot be read.
    void ImportExport(const std::string& path);
    /// Decodes a pasted code and offers it, or says why it cannot be used.
    void ImportCode(const std::string& text);
    /// Keeps the save in exports/ under `stem`; false, with the message shown, when it cannot.
    bool KeepBackup(const std::string& stem);
    std::string MoneyText(float money, std::int32_t tier) const;
    void Say(const std::string& text);

    Pending pending_ = Pending::None;
    SaveBundle import_;
    std::vector<std::string> files_;
    bool waitingForPaste_ = false;
    bool waitingForPick_ = false;
};

}  // namespace Tarnbolt
