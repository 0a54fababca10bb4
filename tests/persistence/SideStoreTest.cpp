// The side file beside the save: its versions, and what a broken or hostile file costs (nothing but
// itself).
#include "engine/services_test_support.h"
#include "persistence/SideStore.h"
#include "platform/Files.h"
#include "platform/SideFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Engine::SideFile::Fields;
using Tarnbolt::SideStore;

// The two paths are built from `folder`, which therefore has to be declared before them. The
// backup's name is the file's with ".bak" added, which is where Save puts the previous file.
class SideStoreFiles : public ::testing::Test {
protected:
    // Binary mode keeps the bytes exactly as given, which the test of invalid UTF-8 relies on. The
    // stream is a temporary, so the file is closed before the next statement loads it.
    void Put(const std::filesystem::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string Text(const std::filesystem::path& path) { return EngineTest::ReadWholeFile(path); }

    EngineTest::TemporaryFolder folder;
    std::filesystem::path file = folder.Path() / "tarnbolt.side.json";
    std::filesystem::path backup = folder.Path() / "tarnbolt.side.json.bak";
};

// Version 3 of a made-up side file: version 2 renamed "guide" to "guideStep", version 3 counts the
// boost in milliseconds where version 2 had seconds.
void RenameGuide(Fields& fields) { fields.Rename("guide", "guideStep"); }
// A file without the field stays without it, so the upgrade invents no boost. 2.5 seconds become
// 2500.
void BoostInMilliseconds(Fields& fields) {
    if (auto seconds = fields.Number("boostLeft")) fields.SetNumber("boostLeft", *seconds * 1000);
}
// The steps are in order of version: the first leads from 1 to 2, the second from 2 to 3. A file
// of version 1 goes through both.
SideStore VersionThree() { return SideStore(3, {RenameGuide, BoostInMilliseconds}); }

// Two saves are needed to see the backup: the second moves the 12.5 of the first into it and
// leaves 3 in the file.
TEST_F(SideStoreFiles, FieldsComeBackAfterASaveAndTheSaveKeepsTheFileBeforeAsBackup) {
    SideStore store;
    store.Fields().SetText("notation", "letters");
    store.Fields().SetNumber("boostLeft", 12.5);
    store.Fields().SetFlag("seenGuide", true);
    store.Save(file.string());
    store.Fields().SetNumber("boostLeft", 3);
    store.Save(file.string());

    SideStore read;
    read.Load(file.string());
    EXPECT_EQ(read.Fields().Text("notation"), "letters");
    EXPECT_EQ(read.Fields().Number("boostLeft"), 3);
    EXPECT_EQ(read.Fields().Flag("seenGuide"), true);
    EXPECT_EQ(read.Fields().Number("notation"), std::nullopt) << "a field of another kind is not a number";
    EXPECT_EQ(read.Version(), SideStore::GameVersion);
    // Loading into a store already filled replaces its fields, so the 3 read before gives way to
    // 12.5.
    read.Load(backup.string());
    EXPECT_EQ(read.Fields().Number("boostLeft"), 12.5);
}

TEST_F(SideStoreFiles, AnOlderVersionIsUpgradedStepByStepAndWrittenAtTheNewOne) {
    Put(file, R"({"version": 1, "guide": 4, "boostLeft": 2.5})");
    SideStore store = VersionThree();
    store.Load(file.string());
    EXPECT_EQ(store.Fields().Number("guideStep"), 4);
    EXPECT_FALSE(store.Fields().Has("guide"));
    EXPECT_EQ(store.Fields().Number("boostLeft"), 2500);
    store.Save(file.string());

    // Parsed directly and not through a store, which would upgrade an old file on loading and so
    // hide a version left at 1.
    const Engine::SideFile::Content written = Engine::SideFile::Parse(Engine::Files::ReadAll(file.string()));
    EXPECT_EQ(written.version, 3);
    EXPECT_EQ(written.fields, store.Fields());
}

TEST_F(SideStoreFiles, ANewerVersionKeepsItsVersionAndEveryFieldItHadWhenWrittenBack) {
    // Version 9 is above the store's own, so no upgrade step applies. The nested values, the null
    // and the non-ASCII text are fields the store has no use for and still must not lose.
    Put(file, R"({"version": 9, "notation": "letters", "stats": {"hits": [1, 2, {"x": null}]}, "z": "é"})");
    SideStore store;
    store.Load(file.string());
    EXPECT_EQ(store.Fields().Text("notation"), "letters");
    store.Fields().SetText("notation", "scientific");
    store.Save(file.string());

    const Engine::SideFile::Content written = Engine::SideFile::Parse(Engine::Files::ReadAll(file.string()));
    EXPECT_EQ(written.version, 9);
    // The backup gives the original content, so the comparison allows exactly one difference, the
    // field that was set.
    Engine::SideFile::Content expected =
        Engine::SideFile::Parse(Engine::Files::ReadAll(backup.string()));  // the file as it came
    expected.fields.SetText("notation", "scientific");
    EXPECT_EQ(written, expected);
}

TEST_F(SideStoreFiles, ABrokenFileIsKeptAsideWithAWarningAndTheBackupOrTheDefaultsTakeItsPlace) {
    struct Case {
        const char* what;
        std::string text;
    };
    // 4294967297 is 2^32 + 1 and would turn into a valid 1 if cut to 32 bits, as 1.5 would if its
    // fraction were dropped. The padding alone fills the cap, so the text around it takes the file
    // past it. The 100,000 brackets would go equally deep into the stack of a parser that recursed
    // without a limit.
    const std::vector<Case> cases = {
        {"not JSON", "{\"version\": 1, "},
        {"not an object", "[1, 2]"},
        {"no version", R"({"notation": "letters"})"},
        {"a version of 0", R"({"version": 0})"},
        {"a fractional version", R"({"version": 1.5})"},
        {"a version in a text", R"({"version": "1"})"},
        {"a version past Int32", R"({"version": 4294967297})"},
        {"bytes that are not UTF-8", "{\"version\": 1, \"n\": \"\xff\xfe\"}"},
        {"a file past the cap", "{\"version\": 1, \"pad\": \"" + std::string(SideStore::MaxFileBytes, 'x') + "\"}"},
        {"deep nesting", "{\"version\": 1, \"x\": " + std::string(100000, '[') + std::string(100000, ']') + "}"},
    };
    for (const bool withBackup : {false, true}) {
        for (const Case& broken : cases) {
            SCOPED_TRACE(std::string(broken.what) + (withBackup ? ", with a backup" : ", without a backup"));
            // Clears away the last round's backup and ".unreadable" file, which would otherwise
            // decide this round's result.
            std::filesystem::remove_all(folder.Path());
            std::filesystem::create_directories(folder.Path());
            Put(file, broken.text);
            if (withBackup) Put(backup, R"({"version": 1, "notation": "letters"})");
            EngineTest::WarningCapture log;
            SideStore store;
            // A field set before loading shows that a failed load also empties the store and does
            // not mix old fields with the defaults.
            store.Fields().SetText("left over", "from before");
            store.Load(file.string());

            EXPECT_EQ(store.Fields().Text("notation"),
                      withBackup ? std::optional<std::string>("letters") : std::nullopt);
            EXPECT_FALSE(store.Fields().Has("left over"));
            // An assertion that stops the test, because the lines after it read the first warning.
            ASSERT_EQ(log.warnings.size(), 1u);
            EXPECT_NE(log.warnings[0].find("could not be read"), std::string::npos) << log.warnings[0];
            EXPECT_NE(log.warnings[0].find(file.string() + ".unreadable"), std::string::npos) << log.warnings[0];
            EXPECT_EQ(Text(file.string() + ".unreadable"), broken.text);
            // The broken file is moved, not copied, so its name is free for the next save.
            EXPECT_FALSE(std::filesystem::exists(file));
        }
    }
}

// A missing file is the normal first start and must not warn, while a folder in the file's place
// is a fault and warns once.
TEST_F(SideStoreFiles, WithoutAFileTheDefaultsAreUsedQuietlyAndAFolderAtItsNameIsMovedAside) {
    {
        EngineTest::WarningCapture log;
        SideStore store;
        store.Load(file.string());
        EXPECT_EQ(store.Fields().Count(), 0u);
        EXPECT_TRUE(log.warnings.empty());
    }
    // The inner folder shows that the whole tree is moved aside and not deleted.
    std::filesystem::create_directories(file / "inside");
    EngineTest::WarningCapture log;
    SideStore store;
    store.Load(file.string());
    EXPECT_EQ(store.Fields().Count(), 0u);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(file.string() + ".unreadable/inside"));
    // Saving works again only because the folder no longer holds the name.
    store.Save(file.string());
    EXPECT_EQ(Engine::SideFile::Parse(Engine::Files::ReadAll(file.string())).version, 1);
}

}  // namespace
