// Opening web addresses: only http and https, never through a shell.

#include "engine/services/UrlOpener.h"
#include "engine/services_test_support.h"
#include "platform/Application.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Checks which addresses OpenURL accepts and how it hands them to a launcher. The first fixture
// swaps in a launcher that only records, so the tests can tell a refused address from a launched
// one. The second uses the system launcher with a small script named xdg-open placed on PATH, and
// reads back the arguments that script received. The launcher is a setting of the whole process,
// so each fixture sets it up before its tests.
class ServicesOpenUrl : public ::testing::Test {
protected:
    void SetUp() override {
        // The launcher captures this, so TearDown has to replace it before the fixture is
        // destroyed.
        Engine::Application::SetUrlLauncher([this](const std::string& address) {
            opened.push_back(address);
            return true;
        });
    }
    void TearDown() override { Engine::Application::UseSystemUrlLauncher(); }

    std::vector<std::string> opened;
    EngineTest::WarningCapture capture;
};

TEST_F(ServicesOpenUrl, HttpAndHttpsAddressesAreHandedOnUnchanged) {
    const std::vector<std::string> addresses = {
        "http://example.com",
        "https://example.com/",
        "https://example.com/path/page.html?q=1&r=two#part",
        "HTTPS://Example.COM/Upper",
        "https://user@example.com:8443/x",
        "http://[::1]:8080/",
        "https://example.com/a%20b",
        "https://example.com/it's;a=(list),*!~$+",
    };
    for (const std::string& address : addresses) {
        EXPECT_TRUE(Engine::Application::OpenURL(address)) << address;
    }
    EXPECT_EQ(opened, addresses);
    EXPECT_TRUE(capture.warnings.empty());
}

TEST_F(ServicesOpenUrl, AnythingElseIsRefusedWithAWarningAndNeverLaunched) {
    const std::vector<std::string> addresses = {
        "",
        "javascript:alert(1)",
        "file:///etc/passwd",
        "ftp://example.com/file",
        "mailto:someone@example.com",
        "data:text/html,<b>x</b>",
        "http:/x",
        "http:x",
        "http//example.com",
        "httpx://example.com",
        "http://",
        "https:///path",
        "https://:8080/",
        "https://user@/path",
        "https://[::1/",
        " https://example.com",
        "https://example.com/a b",
        "https://example.com/\ta",
        "https://example.com/a\nb",
        "https://example.com/`id`",
        "https://example.com/a|b",
        "https://example.com/a\"b",
        "https://example.com/a\\b",
        "https://example.com/<script>",
        "https://example.com/{x}^",
        "https://example.com/%zz",
        "https://example.com/%2",
        "https://\xE4\xBE\x8B\xE3\x81\x88.jp/",
        std::string("https://example.com/\0x", 21),
    };
    for (const std::string& address : addresses) {
        EXPECT_FALSE(Engine::Application::IsOpenableAddress(address)) << address;
        EXPECT_FALSE(Engine::Application::OpenURL(address)) << address;
    }
    EXPECT_TRUE(opened.empty());
    // Each address goes through both calls but gives one warning in total.
    ASSERT_EQ(capture.warnings.size(), addresses.size());
    // Control characters in the address do not reach the log line.
    for (const std::string& warning : capture.warnings) {
        // char can be signed, and then bytes of 0x80 and above are negative and would fail the
        // comparison. The cast keeps them in the range 128 to 255.
        for (char c : warning) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << warning;
    }
}

TEST_F(ServicesOpenUrl, AFailingLauncherIsReported) {
    // The address itself is fine here, so the false can only come from the launcher and has to
    // reach the caller.
    Engine::Application::SetUrlLauncher([](const std::string&) { return false; });
    EXPECT_FALSE(Engine::Application::OpenURL("https://example.com"));
}

// The system launcher, with a stand-in for xdg-open that writes down the arguments it was given.
class ServicesSystemUrlLauncher : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::UseSystemUrlLauncher();
        std::filesystem::path fake = folder.Path() / "xdg-open";
        // The script writes the number of arguments and then each one on its own line. It writes
        // to a temporary name and renames it at the end, so a file called "arguments" is complete
        // as soon as it can be seen.
        std::ofstream(fake) << "#!/bin/sh\n"
                               "cd \"$(dirname \"$0\")\"\n"
                               "printf '%s\\n' \"$#\" \"$@\" > arguments.tmp\n"
                               "mv arguments.tmp arguments\n";
        // A file made by ofstream isn't executable, and without this it couldn't be started as a
        // program.
        chmod(fake.c_str(), 0755);
    }

    std::string WaitForArguments() {
        std::filesystem::path written = folder.Path() / "arguments";
        // The launched script runs as its own process, so its file may appear after OpenURL has
        // returned. The loop waits up to 1000 times 10 ms, about ten seconds. If the file never
        // comes, the text read is empty and the comparison fails.
        for (int i = 0; i < 1000 && !std::filesystem::exists(written); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return EngineTest::ReadWholeFile(written);
    }

    EngineTest::TemporaryFolder folder;
};

TEST_F(ServicesSystemUrlLauncher, TheAddressIsXdgOpensOneArgumentAndNoShellReadsIt) {
    EngineTest::ScopedVariable path("PATH", folder.Path().string() + ":/usr/bin:/bin");
    // Every character here would mean something to a shell; none of it may run.
    std::string marker = (folder.Path() / "marker").string();
    // An address with a space would be refused, so $IFS stands in its place: a shell would expand
    // it to white space and run touch, creating the marker file.
    std::string address = "https://example.com/a;touch$IFS" + marker + "&b=$(touch$IFS'" + marker + "')'q'*";
    ASSERT_TRUE(Engine::Application::OpenURL(address));
    // The count 1 shows that the address arrived whole, not split at the semicolon or the
    // ampersand.
    EXPECT_EQ(WaitForArguments(), "1\n" + address + "\n");
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(ServicesSystemUrlLauncher, AMissingXdgOpenIsReportedWithAWarning) {
    EngineTest::TemporaryFolder empty;
    // PATH holds only an empty folder, so no xdg-open can be found, and OpenURL must report that
    // in its own return value.
    EngineTest::ScopedVariable path("PATH", empty.Path().string());
    EngineTest::WarningCapture capture;
    EXPECT_FALSE(Engine::Application::OpenURL("https://example.com"));
    // Ends the test if there is no warning, since the next line reads the first one.
    ASSERT_EQ(capture.warnings.size(), 1u);
    EXPECT_NE(capture.warnings[0].find("xdg-open"), std::string::npos);
}

}  // namespace
