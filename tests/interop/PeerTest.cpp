// Saves against the original runtime: our files must deserialize in BinaryFormatter with every
// value and every shared object as written, and BinaryFormatter's files must load here the same.
// Both sides print the canonical graph dump; equal dumps mean equal values and equal sharing.

#include "Peer.h"

#include "persistence/GraphDump.h"
#include "persistence/SampleSave.h"
#include "persistence/SaveFiles.h"

#include "persistence/SaveReader.h"
#include "persistence/SaveWriter.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

namespace Tarnbolt {
namespace {

using Testing::GraphDump;
using Testing::RunPeer;

class Peer : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::string missing = Testing::PeerMissing(); !missing.empty()) GTEST_SKIP() << missing;
        folder = Testing::TestFolder();
    }

    // What the peer sees in a file.
    std::string PeerDump(const std::string& path) {
        const Testing::PeerRun run = RunPeer({"dump", path});
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        return run.output;
    }

    // A file the peer wrote.
    std::vector<std::uint8_t> PeerWrites(const std::vector<std::string>& arguments, const std::string& path) {
        std::vector<std::string> all = arguments;
        all.push_back(path);
        const Testing::PeerRun run = RunPeer(all);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        return Engine::Files::ReadAll(path);
    }

    std::string folder;
};

TEST_F(Peer, ReadsOurSampleWithEveryValueAndSharedObject) {
    const std::string path = folder + "/ours.bin";
    Engine::Files::ReplaceFileAtomically(path, WriteSave(Testing::SampleSave()));
    EXPECT_EQ(PeerDump(path), GraphDump(Testing::SampleSave()));
}

TEST_F(Peer, ItsSampleLoadsHereWithTheSameValuesAndSharing) {
    const std::vector<std::uint8_t> bytes = PeerWrites({"sample"}, folder + "/mono.bin");
    const DecodedSave read = ReadSave(bytes);
    ASSERT_TRUE(read.Complete());
    EXPECT_EQ(GraphDump(read.payload), GraphDump(Testing::SampleSave()));
    EXPECT_EQ(read.payload.hangarData[0]->TankData, read.payload.tankData[0]);
    EXPECT_EQ(read.payload.hangarData[0]->TankId, read.payload.tankData[0]->Id);

    EXPECT_EQ(bytes, Testing::MonoSampleBytes())
        << "tests/persistence/data/mono-sample.bin is out of date: copy " << folder << "/mono.bin over it";
}

// 600 hangars: lists of capacity 1024, so runs of more than 255 nulls (ObjectNullMultiple).
TEST_F(Peer, LargeSavesCrossInBothDirections) {
    const std::string ours = folder + "/ours.bin";
    Engine::Files::ReplaceFileAtomically(ours, WriteSave(Testing::LargeSave(600)));
    const std::string expected = GraphDump(Testing::LargeSave(600));
    EXPECT_EQ(PeerDump(ours), expected);

    const DecodedSave read = ReadSave(PeerWrites({"large", "600"}, folder + "/mono.bin"));
    EXPECT_EQ(GraphDump(read.payload), expected);
    for (std::size_t i = 0; i < read.payload.hangarData.size(); ++i) {
        ASSERT_EQ(read.payload.hangarData[i]->TankData, read.payload.tankData[i]) << i;
    }
}

TEST_F(Peer, ItsRewriteOfOurFileLoadsHere) {
    const std::string ours = folder + "/ours.bin";
    Engine::Files::ReplaceFileAtomically(ours, WriteSave(Testing::SampleSave()));
    const DecodedSave read = ReadSave(PeerWrites({"rewrite", ours}, folder + "/rewritten.bin"));
    EXPECT_EQ(GraphDump(read.payload), GraphDump(Testing::SampleSave()));
}

// A shorter save written over a longer file leaves the old tail behind the stream.
TEST_F(Peer, BothReadAShorterSaveWrittenOverALongerFile) {
    const std::string path = folder + "/save.bin";
    Engine::Files::WriteFromStart(path, WriteSave(Testing::LargeSave(50)));
    Engine::Files::WriteFromStart(path, WriteSave(Testing::SampleSave()));
    ASSERT_GT(Engine::Files::ReadAll(path).size(), WriteSave(Testing::SampleSave()).size());

    EXPECT_EQ(PeerDump(path), GraphDump(Testing::SampleSave()));
    EXPECT_EQ(GraphDump(ReadSave(Engine::Files::ReadAll(path)).payload), GraphDump(Testing::SampleSave()));
}

}  // namespace
}  // namespace Tarnbolt
