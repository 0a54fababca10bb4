// A save interrupted by a crash at any step: a child process writes a save and is killed at step
// k (before and after every write, flush, close and rename), for every k. What it leaves under the
// save's name must read as the old save or the new one, and the backup as a whole save too.

#include "GraphDump.h"
#include "SampleSave.h"
#include "SaveFiles.h"

#include "engine/files/ReplaceSteps.h"
#include "persistence/SaveReader.h"
#include "persistence/SaveWriter.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace Tarnbolt {
namespace {

using Engine::Files::ReplaceStep;

// One call of the replace hook: the step it reported, and whether the call came before the step
// ran (done is false) or after it (done is true).
struct Event {
    ReplaceStep step;
    bool done;
};

// Records the hook calls of one save over an existing file with a backup path, the same kind of
// save the child makes. Index k in the result therefore names the step at which the child's
// counter reaches k. The first replace runs before the hook is set, so it adds no events.
std::vector<Event> StepsOfOneSave(const std::string& folder, const std::vector<std::uint8_t>& bytes) {
    const std::string path = folder + "/probe.bin";
    Engine::Files::ReplaceFileAtomically(path, bytes);
    std::vector<Event> events;
    Engine::Files::SetReplaceStepHook([&](ReplaceStep step, bool done) { events.push_back({step, done}); });
    Engine::Files::ReplaceFileAtomically(path, bytes, Engine::Files::BackupPathOf(path));
    // The hook holds a reference to the local events, so it has to be cleared before this function
    // returns.
    Engine::Files::SetReplaceStepHook({});
    return events;
}

using Testing::TestFolder;

std::string DumpOfFile(const std::string& path) {
    return Testing::GraphDump(ReadSave(Engine::Files::ReadAll(path)).payload);
}

// Uses three payloads with different dumps, so a file's dump tells which save it holds: older
// starts in the backup, old under the save's name, and next is the one being written.
TEST(SaveCrash, AKillAtAnyStepLeavesTheOldOrTheNewSave) {
    const std::string folder = TestFolder();
    const std::string path = folder + "/save.bin";
    const std::string backup = Engine::Files::BackupPathOf(path);
    const std::vector<std::uint8_t> older = WriteSave(Testing::LargeSave(1));
    const std::vector<std::uint8_t> old = WriteSave(Testing::LargeSave(40));
    const std::vector<std::uint8_t> next = WriteSave(Testing::SampleSave());
    const std::string olderDump = Testing::GraphDump(Testing::LargeSave(1));
    const std::string oldDump = Testing::GraphDump(Testing::LargeSave(40));
    const std::string nextDump = Testing::GraphDump(Testing::SampleSave());

    const std::vector<Event> events = StepsOfOneSave(folder, next);
    ASSERT_GE(events.size(), 16u);
    // Finds the event reported just after the rename over the target. A child killed at a later
    // event must have left the new save.
    std::size_t renamed = 0;
    while (!(events[renamed].step == ReplaceStep::RenameOverTarget && events[renamed].done)) ++renamed;

    bool sawOld = false;
    bool sawNew = false;
    // Runs one round more than there are events: when kill equals events.size() the child's
    // counter does not reach it, so the save must finish.
    for (std::size_t kill = 0; kill <= events.size(); ++kill) {
        const std::string at = kill < events.size()
                                   ? std::string(events[kill].done ? "after " : "before ") +
                                         std::string(Engine::Files::ReplaceStepName(events[kill].step))
                                   : "no kill";
        SCOPED_TRACE(at);
        // Puts both files back to the same start, since the round before may have changed them.
        // The parent has no hook set here.
        Engine::Files::ReplaceFileAtomically(backup, older);
        Engine::Files::ReplaceFileAtomically(path, old);

        // The child works on a copy of the parent's memory, so the hook it sets is not seen by the
        // parent.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::size_t seen = 0;
            Engine::Files::SetReplaceStepHook([&](ReplaceStep, bool) {
                // Compares before counting, so kill 0 dies at the first hook call. SIGKILL cannot
                // be caught: no destructor or buffer flush runs afterwards, as in a real crash.
                if (seen++ == kill) std::raise(SIGKILL);
            });
            try {
                Engine::Files::ReplaceFileAtomically(path, next, backup);
            } catch (...) {
                // Leaves without returning into the test or running exit handlers. Code 3 fails
                // the status checks in the parent.
                _exit(3);
            }
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (kill < events.size()) {
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        } else {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        }

        const std::string now = DumpOfFile(path);
        EXPECT_TRUE(now == oldDump || now == nextDump);
        if (kill > renamed) {
            EXPECT_EQ(now, nextDump);
        }
        sawOld = sawOld || now == oldDump;
        sawNew = sawNew || now == nextDump;
        const std::string kept = DumpOfFile(backup);
        EXPECT_TRUE(kept == olderDump || kept == oldDump);
        // Once the new save is in place, the backup must already hold the save it replaced, not
        // the older one.
        if (now == nextDump) {
            EXPECT_EQ(kept, oldDump) << "the save replaced is the one kept";
        }
    }
    // The check in each round would also pass if one outcome turned up throughout, so both must
    // have been seen.
    EXPECT_TRUE(sawOld);
    EXPECT_TRUE(sawNew);
}

}  // namespace
}  // namespace Tarnbolt
