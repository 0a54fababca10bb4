// tarnbolt-save: answers "what is in my save?".
//
//   tarnbolt-save dump FILE         prints the save's four entries as JSON
//   tarnbolt-save write JSON FILE   writes a save from such JSON
//   tarnbolt-save check FILE        says whether FILE is a good save, and if not, what is wrong
//   tarnbolt-save export FILE OUT   writes FILE and its side file as one export file
//   tarnbolt-save import IN FILE    makes FILE and its side file what the export file IN holds
//   tarnbolt-save code FILE         prints the code of FILE and its side file
//   tarnbolt-save decode CODE FILE  makes FILE and its side file what the code holds
//
// Exit status: 0 done (check: the save is good), 1 failed (check: the save is bad), 2 usage.

#include "SaveJson.h"

#include "economy/MoneySuffixes.h"
#include "persistence/SaveCode.h"
#include "persistence/SaveFormatError.h"
#include "persistence/SaveReader.h"
#include "persistence/SaveSalvage.h"
#include "persistence/SaveTransfer.h"
#include "persistence/SaveWriter.h"
#include "platform/Clock.h"
#include "platform/Files.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

using namespace Tarnbolt;

constexpr const char* Usage =
    "usage: tarnbolt-save dump FILE\n"
    "       tarnbolt-save write JSON FILE\n"
    "       tarnbolt-save check FILE\n"
    "       tarnbolt-save export FILE OUT\n"
    "       tarnbolt-save import IN FILE\n"
    "       tarnbolt-save code FILE\n"
    "       tarnbolt-save decode CODE FILE\n"
    "\n"
    "dump   prints the four entries of a save as JSON: data, tankData, hangarData, targetDriver,\n"
    "       each record with its fields by name. A record's first appearance carries \"$id\": n;\n"
    "       where the same object appears again it is {\"$ref\": n} (a hangar's tank that is the\n"
    "       tank list's entry shows so). Entries of the wrong kind are null, listed under \"problems\".\n"
    "write  writes the save file FILE from JSON in the form dump prints (JSON may be - for stdin).\n"
    "check  reads FILE as the game would and says whether it is a good save; exit status 1 if not.\n"
    "       A save the game would repair (null list elements, repeated records, a tank without an\n"
    "       upgrade record, money that is not a finite number of at least 0) is not good.\n"
    "export writes the save FILE and its side file (FILE with .bin replaced by .side.json) as one\n"
    "       export file OUT, which holds the save's code; FILE must be a good save.\n"
    "import makes FILE and its side file hold what the export file IN holds, after IN passed every\n"
    "       check of the game's import; a save at FILE is first kept as an export file in the folder\n"
    "       exports/ beside FILE (before-import-<date and time>.tarnbolt).\n"
    "code   prints the code of the save FILE and its side file: one line, TB1-...\n"
    "decode does what import does with a code in place of an export file (CODE may be - for stdin).\n"
    "Exit status: 0 done (check: good), 1 failed (check: bad; a bad code or save), 2 usage.\n";

// Indexed by an entry's position in DecodedSave::entries, so the order here must be the order of
// the entries in the save.
constexpr std::array<const char*, 4> EntryNames{"data", "tankData", "hangarData", "targetDriver"};

// Gives one line for each entry that is missing or of the wrong kind, and an empty list when there
// is none. Dump adds the lines to its JSON and still succeeds; Check fails on them. It looks at
// the entries only, not at the records inside them.
std::vector<std::string> Problems(const DecodedSave& save) {
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < save.entries.size(); ++i) {
        if (save.entries[i] == EntryState::WrongKind) {
            problems.push_back("entry " + std::to_string(i) + " (" + EntryNames[i] + ") holds " + save.found[i]);
        } else if (save.entries[i] == EntryState::Missing) {
            problems.push_back("entry " + std::to_string(i) + " (" + EntryNames[i] + ") is missing: the root has " +
                               std::to_string(save.rootLength) + " entries");
        }
    }
    return problems;
}

// Uses the save reader's default size limit, so this tool accepts files up to the same size as the
// reader's own setting.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
    return Engine::Files::ReadAll(path, SaveReadLimits{}.maxFileBytes);
}

DecodedSave Load(const std::string& path) { return ReadSave(ReadFile(path)); }

// Problems with single entries do not change the exit status: the readable entries are still
// printed. Only an exception, such as one for a stream that cannot be decoded, makes dump fail,
// and then nothing has been printed yet.
int Dump(const std::string& path) {
    const DecodedSave save = Load(path);
    nlohmann::ordered_json json = SaveTool::ToJson(save.payload);
    if (std::vector<std::string> problems = Problems(save); !problems.empty()) json["problems"] = problems;
    std::cout << json.dump(2) << "\n";
    return 0;
}

// Writes the save without running Check's tests on it, so JSON that describes a save in need of
// repair is written as it stands. The side file is not touched.
int Write(const std::string& jsonPath, const std::string& path) {
    std::stringstream text;
    if (jsonPath == "-") {
        text << std::cin.rdbuf();
    } else {
        std::ifstream in(jsonPath);
        if (!in) throw std::runtime_error("cannot read " + jsonPath);
        text << in.rdbuf();
    }
    const SavePayload save = SaveTool::FromJson(nlohmann::ordered_json::parse(text.str()));
    // By now the JSON has been parsed and converted, and WriteSave runs before the replacement
    // starts, so a failure in any of these steps leaves an existing file as it was.
    Engine::Files::ReplaceFileAtomically(path, WriteSave(save));
    return 0;
}

// Judges in two stages, first the kinds of the entries, then the records in them, and prints its
// verdict on stdout whether good or bad. It works on the decoded copy in memory; the file itself
// is never written.
int Check(const std::string& path) {
    const std::vector<std::uint8_t> bytes = ReadFile(path);
    DecodedSave save = ReadSave(bytes);
    std::vector<std::string> problems = Problems(save);
    // The records are looked at only when every entry is present and of the right kind. Each
    // repair that salvaging reports counts as a problem, even though the game could load the save
    // after making it.
    if (problems.empty()) {
        for (const std::string& repair : SalvageRecords(save.payload)) {
            problems.push_back(repair + " when the game loads it");
        }
    }
    if (!problems.empty()) {
        for (const std::string& problem : problems) std::cout << "bad: " << path << ": " << problem << "\n";
        return 1;
    }
    // Compares addresses, not contents: a hangar's tank counts as shared only when it is the very
    // object in the tank list. A separate record with equal fields does not count.
    std::unordered_set<const TankData*> listedTanks;
    for (const auto& tank : save.payload.tankData) listedTanks.insert(tank.get());
    std::size_t targets = 0;
    std::size_t sharedTanks = 0;
    // The hangars can be dereferenced without a test because a null list element would have been
    // reported as a repair above. A hangar without a tank is still allowed, hence the test on
    // TankData.
    for (const auto& hangar : save.payload.hangarData) {
        targets += hangar->targetsData.size();
        if (hangar->TankData && listedTanks.contains(hangar->TankData.get())) ++sharedTanks;
    }
    // The stream's length and the file's size are only reported side by side; a difference between
    // them does not make the save bad.
    std::cout << "good: " << path << ": " << save.payload.tankData.size() << " tanks, "
              << save.payload.hangarData.size() << " hangars (" << sharedTanks << " holding a tank of the tank list), "
              << targets << " target types; the stream takes " << save.streamEnd << " of the file's " << bytes.size()
              << " bytes\n";
    return 0;
}

// Throws when the save does not pass the transfer check, so Export and Code get either a bundle
// that passed or none. The summary that Check returns is not needed here.
SaveBundle GoodBundle(const std::string& path) {
    SaveBundle bundle = SaveTransfer::ReadBundle(path, SaveTransfer::SidePathOf(path));
    SaveTransfer::Check(bundle, {});
    return bundle;
}

std::string Described(const SaveSummary& summary) {
    const std::vector<std::string> suffixes = DefaultMoneySuffixes();
    char money[64];
    // snprintf cuts an amount too long for the buffer instead of writing past its end.
    std::snprintf(money, sizeof money, "%.2f", static_cast<double>(summary.money));
    // A tier outside the suffix table is shown by number, so an amount of 1.5 at tier -1 reads
    // "1.50 at tier -1" and the table is not indexed with it.
    const bool knownTier = summary.moneyTier >= 0 && static_cast<std::size_t>(summary.moneyTier) < suffixes.size();
    std::string text = std::to_string(summary.hangars) + " hangars, " + std::to_string(summary.tanks) +
                       " tanks, money " + money + " " +
                       (knownTier ? suffixes[static_cast<std::size_t>(summary.moneyTier)]
                                  : "at tier " + std::to_string(summary.moneyTier));
    if (!summary.date.empty()) text += ", written " + summary.date;
    return text;
}

int Export(const std::string& path, const std::string& out) {
    // GoodBundle runs before WriteExport is entered, so a save that fails the check leaves the
    // output file alone.
    SaveTransfer::WriteExport(out, GoodBundle(path));
    std::cout << "exported: " << path << " to " << out << "\n";
    return 0;
}

int Code(const std::string& path) {
    std::cout << SaveCode::Encode(GoodBundle(path)) << "\n";
    return 0;
}

// The save at path is kept as an export before the bundle, which passed every check, replaces it.
int Replace(const SaveBundle& bundle, const std::string& path) {
    // Comes before anything is written: if the check throws, neither the save nor the exports
    // folder has been touched. The summary is kept for the closing message.
    const SaveSummary summary = SaveTransfer::Check(bundle, {});
    std::string kept;
    if (Engine::Files::Occupied(path)) {
        std::filesystem::path folder = std::filesystem::path(path).parent_path();
        // A bare file name has no parent path: for "save.bin" the folder becomes "." and the
        // export goes to ./exports.
        if (folder.empty()) folder = ".";
        kept = SaveTransfer::FreeExportPath((folder / "exports").string(), "before-import", Engine::Clock::Now());
        // The old save is read but not put through the check, so one that fails it can still be
        // kept. If reading it or writing the export throws, the replacement below is not reached
        // and the old save stays in place.
        SaveTransfer::WriteExport(kept, SaveTransfer::ReadBundle(path, SaveTransfer::SidePathOf(path)));
    }
    SaveTransfer::WriteAsSave(bundle, path);
    std::cout << "imported: " << path << " holds " << Described(summary);
    if (!kept.empty()) std::cout << "; the save it replaces is kept as " << kept;
    std::cout << "\n";
    return 0;
}

int Decode(const std::string& code, const std::string& path) {
    if (code != "-") return Replace(SaveCode::Decode(code), path);
    // The extra parentheses around the first iterator are needed: without them this would declare
    // a function named text. All of stdin is taken, including a final line break, and handed to
    // the decoder as it is.
    const std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    return Replace(SaveCode::Decode(text), path);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << Usage;
        return 0;
    }
    // Tests the command together with its number of arguments, so the dispatch below can use
    // args[1] and args[2] without further tests.
    const bool known =
        (args.size() == 2 && (args[0] == "dump" || args[0] == "check" || args[0] == "code")) ||
        (args.size() == 3 && (args[0] == "write" || args[0] == "export" || args[0] == "import" || args[0] == "decode"));
    if (!known) {
        std::cerr << Usage;
        return 2;
    }
    // Handlers are tried from top to bottom, so the one for std::exception has to stay last;
    // placed earlier it would take every exception derived from it and the more specific messages
    // would be lost.
    try {
        if (args[0] == "dump") return Dump(args[1]);
        if (args[0] == "check") return Check(args[1]);
        if (args[0] == "export") return Export(args[1], args[2]);
        if (args[0] == "import") return Replace(SaveTransfer::ReadExport(args[1]), args[2]);
        if (args[0] == "code") return Code(args[1]);
        if (args[0] == "decode") return Decode(args[1], args[2]);
        // Only write is left here. A command added to the list above without its own line before
        // this one would end up writing a save.
        return Write(args[1], args[2]);
    } catch (const SaveImportError& error) {
        // export and code name the save they read, import the export file, decode the code.
        std::cerr << "tarnbolt-save: " << (args[0] == "decode" ? "the code" : args[1])
                  << " cannot be used: " << error.what() << "\n";
        return 1;
    } catch (const SaveCodeError& error) {
        std::cerr << "tarnbolt-save: the code cannot be used: " << error.what() << "\n";
        return 1;
    } catch (const SaveFormatError& error) {
        (args[0] == "check" ? std::cout : std::cerr) << "bad: " << args.back() << ": " << error.what() << "\n";
        return 1;
    } catch (const Engine::Files::FileError& error) {
        // For check, a file that cannot be read is an answer too, so it goes to stdout in the same
        // "bad:" form that Check prints; other commands report it on stderr.
        if (args[0] == "check") std::cout << "bad: " << args.back() << ": " << error.what() << "\n";
        else std::cerr << "tarnbolt-save: " << error.what() << "\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "tarnbolt-save: " << error.what() << "\n";
        return 1;
    }
}
