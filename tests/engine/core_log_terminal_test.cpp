// What the terminal shows of the developer log and of the libraries' own messages: the warnings
// only unless every line is asked for; every line reaches the log's sinks either way.
#include "engine/core/LibraryMessages.h"
#include "engine/core/LogSinks.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using Engine::LogLevel;

/// Points stderr (fd 2) at a temporary file while it lives, so a test reads what the terminal got.
class TerminalCapture {
public:
    // Flushes first so that text buffered earlier goes to the real terminal and not into the file,
    // then keeps a duplicate of the old descriptor to go back to.
    TerminalCapture() {
        std::fflush(stderr);
        file_ = std::tmpfile();
        saved_ = ::dup(STDERR_FILENO);
        ::dup2(::fileno(file_), STDERR_FILENO);
    }
    // Closing the file alone would leave descriptor 2 pointing at it, so the terminal is put back
    // first.
    ~TerminalCapture() {
        Restore();
        std::fclose(file_);
    }
    // A copy would restore the descriptor and close the file a second time.
    TerminalCapture(const TerminalCapture&) = delete;
    TerminalCapture& operator=(const TerminalCapture&) = delete;

    /// Everything written to the terminal so far.
    std::string Text() {
        std::fflush(stderr);
        std::string text;
        // Descriptor 2 and the file share one offset, so rewinding moves the place where stderr
        // writes too. Reading through to the end brings it back, and later output is appended.
        std::rewind(file_);
        // The character stays an int until after the comparison, so that a byte of 0xFF is not
        // taken for the end of the file.
        for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_)) text.push_back(static_cast<char>(c));
        return text;
    }

private:
    void Restore() {
        // A negative value means the terminal is already restored, so a repeated call does
        // nothing.
        if (saved_ < 0) return;
        // Pending text must reach the file before the descriptor is switched, or it would come out
        // on the real terminal.
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }
    std::FILE* file_ = nullptr;
    int saved_ = -1;
};

/// Every line the log's sinks receive while it lives, warnings marked "W ".
class SinkLines {
public:
    SinkLines() {
        id_ = Engine::LogSinks::Add([this](LogLevel level, std::string_view line) {
            lines.push_back((level == LogLevel::Warning ? "W " : "I ") + std::string(line));
        });
    }
    ~SinkLines() { Engine::LogSinks::Remove(id_); }
    // The registered function holds this object's address, so a copy would share an id that both
    // destructors remove.
    SinkLines(const SinkLines&) = delete;
    SinkLines& operator=(const SinkLines&) = delete;

    std::vector<std::string> lines;

private:
    int id_;
};

class LogTerminal : public ::testing::Test {
protected:
    // The setting outlives a test, and TearDown resets it even when an assertion ended the test
    // early.
    void TearDown() override { Engine::LogSinks::SetTerminalShowsEverything(false); }
};

TEST_F(LogTerminal, ShowsWarningsOnlyUnlessEveryLineIsAsked) {
    struct Case {
        bool everything;
        const char* terminal;
    };
    // The "Warning: " prefix is expected only when every line is shown. A warning that stands
    // alone appears bare.
    for (Case c : {Case{false, "The ad did not finish due to an error.\n"},
                   Case{true, "Hangar count \nWarning: The ad did not finish due to an error.\nClick Down\n"}}) {
        SCOPED_TRACE(c.everything);
        Engine::LogSinks::SetTerminalShowsEverything(c.everything);
        SinkLines sink;
        TerminalCapture terminal;
        Engine::Log::Info("Hangar count ");
        Engine::Log::Warning("The ad did not finish due to an error.");
        Engine::Log::Info("Click Down");
        EXPECT_EQ(terminal.Text(), c.terminal);
        EXPECT_EQ(sink.lines, (std::vector<std::string>{"I Hangar count ", "W The ad did not finish due to an error.",
                                                        "I Click Down"}));
    }
}

TEST_F(LogTerminal, LibraryMessagesGoToTheLogWhileTheLogsWarningsStillReachTheTerminal) {
    SinkLines sink;
    // Starts before the LibraryMessages scopes, so what they let through to the terminal lands in
    // this file.
    TerminalCapture terminal;
    {
        Engine::LibraryMessages messages("opening the display");
        std::fprintf(stderr, "error: XDG_RUNTIME_DIR is invalid or not set in the environment.\n");
        Engine::Log::Warning("The window cannot open: no display");
        // Covers three line endings in one write: a carriage return before the newline, an empty
        // line, and a last line that is never ended.
        const char raw[] = "ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default\r\n\nno newline at the end";
        // Writes straight to the descriptor, past stdio, as a library may do. The length leaves
        // out the terminating zero.
        ASSERT_EQ(::write(STDERR_FILENO, raw, sizeof raw - 1), static_cast<ssize_t>(sizeof raw - 1));
        {
            Engine::LibraryMessages inner("opening the sound device");
            std::fprintf(stderr, "inner noise\n");
            Engine::Log::Warning("inner warning");
        }
    }
    std::fprintf(stderr, "after the scope\n");

    // The last line shows that stderr works normally again once both scopes have closed.
    EXPECT_EQ(terminal.Text(), "The window cannot open: no display\ninner warning\nafter the scope\n");
    // Warnings come first although library text was printed before them, and the inner scope's
    // line precedes the outer one's. The carriage return and the empty line are dropped, while the
    // unended last line is kept.
    EXPECT_EQ(sink.lines,
              (std::vector<std::string>{
                  "W The window cannot open: no display", "W inner warning",
                  "I Library message (opening the sound device): inner noise",
                  "I Library message (opening the display): error: XDG_RUNTIME_DIR is invalid or not set in the "
                  "environment.",
                  "I Library message (opening the display): ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM "
                  "default",
                  "I Library message (opening the display): no newline at the end"}));
}

}  // namespace
