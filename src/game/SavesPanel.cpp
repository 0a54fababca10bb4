/*
 * Carries a save out of the game and back in, and starts a fresh one. Exporting and copying take
 * their bundle from CurrentSave, which writes the running game first. Files and pasted codes meet
 * in OfferImport, which checks the bundle, parks it in import_ and sets pending_ to say what the
 * player is being asked. The save is replaced through Confirm, which needs a backup before it
 * requests a restart. A browser delivers files and text later, so Update collects them while the
 * matching waiting flag is set.
 */
#include "game/SavesPanel.h"

#include "economy/MoneyManager.h"
#include "game/GameManager.h"
#include "persistence/ContentValueLimits.h"
#include "persistence/DataManager.h"
#include "platform/Application.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/ComponentTypes.h"
#include "platform/Fields.h"
#include "platform/FileExchange.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "presentation/AudioManager.h"
#include "presentation/ButtonText.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <new>

namespace Tarnbolt {
namespace {

// Cuts a path to its last part for messages and captions: "/data/exports/a.txt" gives "a.txt".
std::string NameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// The start of a code, enough to tell two codes apart at a glance.
constexpr std::size_t ShownCodeCharacters = 28;

void PlayClick() {
    if (AudioManager::Instance) AudioManager::Instance->Play("Click");
}

// Picks the singular for exactly 1: "1 hangar", but "0 hangars" and "2 hangars".
std::string Count(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

void SavesPanel::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("OpenButton", OpenButton);
    f.Field("Panel", Panel);
    f.Field("CloseButton", CloseButton);
    f.Field("ExportFileButton", ExportFileButton);
    f.Field("CopyCodeButton", CopyCodeButton);
    f.Field("ImportFileButton", ImportFileButton);
    f.Field("PasteCodeButton", PasteCodeButton);
    f.Field("AfreshButton", AfreshButton);
    f.Field("Message", Message);
    f.Field("FilesPanel", FilesPanel);
    f.Field("FileButtons", FileButtons);
    f.Field("FilesCancelButton", FilesCancelButton);
    f.Field("ConfirmPanel", ConfirmPanel);
    f.Field("ConfirmText", ConfirmText);
    f.Field("ConfirmButton", ConfirmButton);
    f.Field("ConfirmCancelButton", ConfirmCancelButton);
}

void SavesPanel::Start() {
    // Absent buttons are skipped, so a scene may leave some of them out.
    auto wire = [this](const Engine::Ref<Engine::Button>& button, void (SavesPanel::*action)()) {
        if (button) button->OnClick().AddListener(this, action);
    };
    wire(OpenButton, &SavesPanel::Open);
    wire(CloseButton, &SavesPanel::Close);
    wire(ExportFileButton, &SavesPanel::ExportFile);
    wire(CopyCodeButton, &SavesPanel::CopyCode);
    wire(ImportFileButton, &SavesPanel::ImportFile);
    wire(PasteCodeButton, &SavesPanel::PasteCode);
    wire(AfreshButton, &SavesPanel::StartAfresh);
    wire(ConfirmButton, &SavesPanel::Confirm);
    wire(ConfirmCancelButton, &SavesPanel::Cancel);
    wire(FilesCancelButton, &SavesPanel::Cancel);
    for (std::size_t i = 0; i < FileButtons.size(); ++i) {
        // The index is captured by value, so each button keeps its own place. The file is looked
        // up in files_ at the click, because the list is filled long after this wiring.
        if (FileButtons[i]) FileButtons[i]->OnClick().AddListener(*this, [this, i] { PickFile(i); });
    }
    for (const auto& shown : {Panel, FilesPanel, ConfirmPanel}) {
        if (shown) shown->SetActive(false);
    }
}

void SavesPanel::Update() {
    // What the page hands over after the panel was closed is dropped.
    if (std::optional<std::string> text = Engine::Clipboard::TakeAskedText(); text && waitingForPaste_) {
        // Cleared before the import, so that one request accepts one text.
        waitingForPaste_ = false;
        ImportCode(*text);
    }
    if (std::optional<std::string> path = Engine::FileExchange::TakePicked(); path && waitingForPick_) {
        waitingForPick_ = false;
        // The list of kept files may still be open beside the browser's picker; the arriving file
        // settles the choice, so the list is closed.
        if (FilesPanel) FilesPanel->SetActive(false);
        ImportExport(*path);
    }
}

std::string SavesPanel::ExportsFolder() { return Engine::Application::PersistentDataPath() + "/exports"; }

void SavesPanel::Open() {
    PlayClick();
    Say("Export keeps your save as a file or a code; Import brings one back.");
    if (Panel) Panel->SetActive(true);
}

// Besides hiding the panel this withdraws an open question and both waits, so a text or file that
// arrives after closing starts no import.
void SavesPanel::Close() {
    PlayClick();
    Cancel();
    waitingForPaste_ = false;
    waitingForPick_ = false;
    if (Panel) Panel->SetActive(false);
}

void SavesPanel::Say(const std::string& text) {
    if (Message) Message->SetText(text);
}

// Gives the wallet's own wording when there is a MoneyManager, and otherwise the plain number with
// its tier, so the confirmation can still name an amount.
std::string SavesPanel::MoneyText(float money, std::int32_t tier) const {
    if (MoneyManager::instance) {
        // Units have no suffix: the text then ends in the space before it.
        std::string text = MoneyManager::instance->ParseMoney(money, tier);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    }
    return std::to_string(money) + " at tier " + std::to_string(tier);
}

// Gets the bundle in three steps: the game must be loaded with a data saver present, the save must
// succeed, and both files must read back. Each failure shows its own message and returns nothing,
// so callers just return. A result also means that DataManager::dataSaver is set, which Confirm
// relies on.
std::optional<SaveBundle> SavesPanel::CurrentSave() {
    if (!GameManager::Instance || !GameManager::Instance->IsLoaded() || !DataManager::dataSaver) {
        Say("The game is still loading.");
        return std::nullopt;
    }
    GameManager::Instance->Save();
    // Save reports failure through this text. Without the test an older save still on disk would
    // be read and passed off as the present progress.
    if (!DataManager::saveProblem.empty()) {
        Say("Your progress could not be saved (" + DataManager::saveProblem + "), so nothing was written.");
        return std::nullopt;
    }
    try {
        return SaveTransfer::ReadBundle(DataManager::dataSaver->SavePath(), DataManager::dataSaver->SidePath());
    } catch (const Engine::Files::FileError& error) {
        Say("Your save could not be read (" + error.Reason().message() + ").");
        Engine::Log::Warning(std::string("The save could not be read for an export: ") + error.what());
        return std::nullopt;
    }
}

void SavesPanel::ExportFile() {
    PlayClick();
    const std::optional<SaveBundle> save = CurrentSave();
    if (!save) return;
    // The time and a path that is still free keep an export from landing on an earlier one.
    const std::string path = SaveTransfer::FreeExportPath(ExportsFolder(), "tarnbolt", Engine::Clock::Now());
    try {
        SaveTransfer::WriteExport(path, *save);
    } catch (const Engine::Files::FileError& error) {
        Engine::Log::Warning(std::string("The export could not be written: ") + error.what());
        Say("The export could not be written (" + error.Reason().message() + "). Your save is as it was.");
        return;
    }
    std::string said = "Exported to " + path;
    // The file in exports/ is already written here, so the download is an extra: if it is not
    // taken up, the message simply keeps naming the path.
    if (Engine::FileExchange::Available()) {
        const std::string code = SaveCode::Encode(*save) + "\n";
        // The span only views the bytes of `code`, so the string has to stay alive and unchanged
        // during the call.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(code.data());
        if (Engine::FileExchange::OfferDownload(NameOf(path), std::span(bytes, code.size()))) {
            said = "Exported as the download " + NameOf(path) + ", and kept in the game's exports.";
        }
    }
    Say(said);
}

// Tries the clipboard first, then a box the player copies from by hand, and last points to the
// file export. The success message is reached only when the clipboard took the code.
void SavesPanel::CopyCode() {
    PlayClick();
    const std::optional<SaveBundle> save = CurrentSave();
    if (!save) return;
    std::string code;
    try {
        code = SaveCode::Encode(*save);
    } catch (const SaveCodeError& error) {
        Say(std::string("No code could be made: ") + error.what() + ".");
        return;
    }
    if (!Engine::Clipboard::SetText(code)) {
        if (Engine::Clipboard::ShowToCopy(code)) {
            Say("The browser kept the code off its clipboard: copy it from the box over the game.");
        } else {
            Say("The clipboard refused the code; Export file keeps your save as a file instead.");
        }
        return;
    }
    Say("The code (" + std::to_string(code.size()) + " characters) is on the clipboard:\n" +
        code.substr(0, ShownCodeCharacters) + "...");
}

// Offers two sources at once where the platform has a picker: the file chosen there arrives
// through Update, while the exports already kept are listed on the buttons.
void SavesPanel::ImportFile() {
    PlayClick();
    const bool picking = Engine::FileExchange::PickInto(ExportsFolder(), SaveTransfer::Extension);
    // Assigned either way, so a wait left from an earlier attempt ends when no picker opens this
    // time.
    waitingForPick_ = picking;
    if (picking) Say("The file you choose is read as soon as it arrives; or pick one the game kept.");
    // PickFile indexes this list by button, so it must stay the one the captions were made from.
    files_ = SaveTransfer::ListExports(ExportsFolder());
    // With a picker open, having no kept exports is no failure: the message about choosing a file
    // stays.
    if (files_.empty()) {
        if (!picking) Say("There is no export in " + ExportsFolder() + " yet.");
        return;
    }
    // Buttons and files are matched by position. With 5 buttons and 3 files, buttons 0 to 2 are
    // shown and 3 and 4 hidden; with 7 files the last two get no button.
    for (std::size_t i = 0; i < FileButtons.size(); ++i) {
        if (!FileButtons[i]) continue;
        FileButtons[i]->Owner().SetActive(i < files_.size());
        if (i < files_.size()) ButtonText::SetCaption(FileButtons[i], NameOf(files_[i]));
    }
    if (FilesPanel) FilesPanel->SetActive(true);
}

void SavesPanel::PickFile(std::size_t index) {
    PlayClick();
    if (FilesPanel) FilesPanel->SetActive(false);
    // The bound guards against a button whose place has no file in the current list.
    if (index < files_.size()) ImportExport(files_[index]);
}

// Tells two failures apart: a file that was read but holds no usable save, and a file that could
// not be read. Neither changes the save, since reading comes before anything is offered.
void SavesPanel::ImportExport(const std::string& path) {
    try {
        OfferImport(SaveTransfer::ReadExport(path), NameOf(path));
    } catch (const SaveImportError& error) {
        Say(NameOf(path) + " cannot be imported: " + error.what() + ". Your save is as it was.");
    } catch (const Engine::Files::FileError& error) {
        Say(NameOf(path) + " cannot be read (" + error.Reason().message() + "). Your save is as it was.");
    }
}

// Where the text comes later, this only notes the wait and Update continues with ImportCode;
// elsewhere the clipboard is read and imported at once.
void SavesPanel::PasteCode() {
    PlayClick();
    if (Engine::Clipboard::AskForText()) {
        waitingForPaste_ = true;
        Say("Paste the code: the page reads it from the clipboard, or shows a box to paste it into.");
        return;
    }
    ImportCode(Engine::Clipboard::Text());
}

void SavesPanel::ImportCode(const std::string& text) {
    // Caught before decoding, so that an empty clipboard gets advice instead of a decoding error.
    if (text.empty()) {
        Say("The clipboard holds no text: copy a save's code first.");
        return;
    }
    try {
        OfferImport(SaveCode::Decode(text), "the code");
    } catch (const SaveCodeError& error) {
        Say(std::string("The pasted text cannot be imported: ") + error.what() + ". Your save is as it was.");
    }
}

void SavesPanel::OfferImport(const SaveBundle& bundle, const std::string& from) {
    SaveSummary summary;
    try {
        summary = SaveTransfer::Check(bundle, ContentValueLimits());
    } catch (const SaveImportError& error) {
        std::string said = from + " cannot be imported: " + error.what() + ". Your save is as it was.";
        // `from` may begin in lower case, as "the code" does, and here it opens a sentence: "The
        // code cannot be imported". The cast to unsigned char is needed because toupper is
        // undefined for negative char values.
        said[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(said[0])));
        Say(said);
        return;
    }
    // Reached only after the check passed, so a refused bundle replaces neither import_ nor an
    // earlier pending choice. The bundle is copied because it must outlive this call until the
    // player answers.
    import_ = bundle;
    pending_ = Pending::Import;
    if (ConfirmText) {
        ConfirmText->SetText("Replace your save with this one?\n\n" + Count(summary.hangars, "hangar", "hangars") +
                             ", " + Count(summary.tanks, "tank", "tanks") + ", money " +
                             MoneyText(summary.money, summary.moneyTier) + "\nwritten " +
                             (summary.date.empty() ? std::string("on an unknown date") : summary.date) +
                             "\n\nYour save now is kept in exports/, and Import file can bring it back.");
    }
    // One confirm panel serves both questions, so each sets the button's caption anew; otherwise
    // the other question's wording could remain.
    ButtonText::SetCaption(ConfirmButton, "Replace my save");
    if (ConfirmPanel) ConfirmPanel->SetActive(true);
}

void SavesPanel::StartAfresh() {
    PlayClick();
    // What is lost is told from the save as it is written now, as an import's content is.
    const std::optional<SaveBundle> save = CurrentSave();
    if (!save) return;
    SaveSummary lost;
    try {
        lost = SaveTransfer::Check(*save, ContentValueLimits());
    } catch (const SaveImportError& error) {
        // A failed check is logged and does not stop the start afresh; the summary only supplies
        // the numbers in the question.
        Engine::Log::Warning(std::string("The save read back for a start afresh: ") + error.what());
    }
    pending_ = Pending::Afresh;
    if (ConfirmText) {
        ConfirmText->SetText("Start afresh?\n\nYou lose " + Count(lost.hangars, "hangar", "hangars") + ", " +
                             Count(lost.tanks, "tank", "tanks") + " and money " +
                             MoneyText(lost.money, lost.moneyTier) +
                             ": the game starts as at its first start.\n\nYour save is kept in exports/, and Import "
                             "file can bring it back.");
    }
    ButtonText::SetCaption(ConfirmButton, "Start afresh");
    if (ConfirmPanel) ConfirmPanel->SetActive(true);
}

// Goes through CurrentSave again, so the backup holds the progress at the moment of the yes, not
// at the moment the question was asked. Confirm stops on false, which keeps a failed backup from
// costing the player the save.
bool SavesPanel::KeepBackup(const std::string& stem) {
    const std::optional<SaveBundle> save = CurrentSave();
    if (!save) return false;
    const std::string path = SaveTransfer::FreeExportPath(ExportsFolder(), stem, Engine::Clock::Now());
    try {
        SaveTransfer::WriteExport(path, *save);
    } catch (const Engine::Files::FileError& error) {
        Engine::Log::Warning(std::string("The backup before replacing the save could not be written: ") + error.what());
        Say("Your save could not be kept as a backup (" + error.Reason().message() + "), so nothing was replaced.");
        return false;
    }
    Engine::Log::Info("The save is kept as " + path);
    return true;
}

void SavesPanel::Confirm() {
    PlayClick();
    // Copied first, because Cancel resets pending_ to None. Cancelling before the work also closes
    // the popups and stops a second press from repeating the answer.
    const Pending pending = pending_;
    Cancel();
    if (pending == Pending::None) return;
    // The backup must be complete before either branch goes on, as both lead to a restart that
    // gives up the present save.
    if (!KeepBackup(pending == Pending::Import ? "before-import" : "before-afresh")) return;
    if (pending == Pending::Afresh) {
        Say("Starting afresh...");
        Engine::Application::RequestRestart("");
        return;
    }
    // The import is staged under a name of its own beside the save, so a failed write leaves the
    // save in use untouched. Using dataSaver unchecked relies on KeepBackup having just succeeded.
    const std::string staged =
        Engine::Application::PersistentDataPath() + "/" + DataManager::dataSaver->fileName + ".import.bin";
    try {
        SaveTransfer::WriteAsSave(import_, staged);
    } catch (const Engine::Files::FileError& error) {
        Engine::Log::Warning(std::string("The import could not be written: ") + error.what());
        Say("The import could not be written (" + error.Reason().message() + "), so nothing was replaced.");
        return;
    }
    // The staged file now carries the import, so the copy in memory is let go.
    import_ = {};
    Say("Starting on the imported save...");
    Engine::Application::RequestRestart(staged);
}

// Shared by both cancel buttons, Close and Confirm. It leaves import_ filled, which has no effect
// because Confirm acts on pending_ alone, and it leaves the waiting flags to Close.
void SavesPanel::Cancel() {
    if (ConfirmPanel) ConfirmPanel->SetActive(false);
    if (FilesPanel) FilesPanel->SetActive(false);
    pending_ = Pending::None;
}

ENGINE_COMPONENT(SavesPanel);

}  // namespace Tarnbolt
