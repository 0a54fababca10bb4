// The documentation's examples against the code: every piece of content on a page is a piece of the
// real content and loads, every command runs (headless, in a scratch folder, with the files the page
// shows), and an example that is not run says why (tests/app/DocExamples.h has the markers).
#include "app/DocExamples.h"

#include "engine/content/Content.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using DocExamples::Block;

const fs::path kSource = TARNBOLT_SOURCE_DIR;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string WithoutSpace(std::string text) {
    text.erase(std::remove_if(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); }), text.end());
    return text;
}

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

struct Page {
    std::string name;  // docs/x.md
    std::vector<Block> blocks;
};

std::vector<Page> Pages() {
    std::vector<Page> pages;
    for (const auto& entry : fs::directory_iterator(kSource / "docs"))
        if (entry.path().extension() == ".md")
            pages.push_back({"docs/" + entry.path().filename().string(), DocExamples::BlocksOf(ReadAll(entry.path()))});
    std::sort(pages.begin(), pages.end(), [](const Page& a, const Page& b) { return a.name < b.name; });
    return pages;
}

std::string Where(const std::string& page, const Block& block) { return page + ":" + std::to_string(block.line); }

TEST(DocExamples, EveryExampleOnEveryPageSaysWhatItIs) {
    const std::vector<Page> pages = Pages();
    ASSERT_GT(pages.size(), 10u);
    int examples = 0;
    for (const Page& page : pages) {
        for (const Block& block : page.blocks) {
            if (!DocExamples::IsExample(block) && block.marker.empty()) continue;
            ++examples;
            SCOPED_TRACE(Where(page.name, block));
            const std::string& marker = block.marker;
            if (marker.empty()) {
                ADD_FAILURE() << "an example without a marker:\n" << block.text;
            } else if (StartsWith(marker, "not run")) {
                EXPECT_TRUE(StartsWith(marker, "not run, ") && !DocExamples::Trimmed(marker.substr(9)).empty())
                    << "a reason is given after 'not run, ': " << marker;
            } else if (StartsWith(marker, "from ")) {
                EXPECT_TRUE(DocExamples::IsContent(block)) << "content is a json block";
            } else if (StartsWith(marker, "file ")) {
                EXPECT_TRUE(DocExamples::IsInputScript(block)) << "a file for the commands is an input script";
            } else {
                EXPECT_EQ(marker, "command") << "known markers: from FILE, file NAME, command, not run, REASON";
            }
        }
    }
    EXPECT_GT(examples, 20);
}

TEST(DocExamples, ContentIsAPieceOfTheRealContentAndLoads) {
    int loaded = 0;
    for (const Page& page : Pages()) {
        for (const Block& block : page.blocks) {
            if (!StartsWith(block.marker, "from ")) continue;
            SCOPED_TRACE(Where(page.name, block));
            const fs::path file = kSource / block.marker.substr(5);
            const std::string written = ReadAll(file);
            ASSERT_FALSE(written.empty()) << file << " is read";
            EXPECT_NE(WithoutSpace(written).find(WithoutSpace(block.text)), std::string::npos)
                << "the example stands in " << file << " as written";
            // An object, a template under its name, or a template file's object (it has no name):
            // loaded in a content file of its own. An object's "before" places it among the children
            // of the template it is added to, which a piece on its own does not have: it is left out.
            std::string text = DocExamples::Trimmed(block.text);
            nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false, /*ignore_comments=*/true);
            if (parsed.is_object() && parsed.erase("before") > 0) text = parsed.dump();
            const bool templateFile = parsed.is_object() && !parsed.contains("name");
            const std::string asFile = StartsWith(text, "\"") ? "{\"templates\": {" + text + "}}"
                                       : templateFile         ? "{\"templates\": {\"Example\": " + text + "}}"
                                                              : "{\"objects\": [" + text + "]}";
            const std::string contentDir = (kSource / "content").string();
            try {
                Engine::Content::LoadText(asFile, Where(page.name, block), contentDir);
            } catch (const Engine::ContentError& alone) {
                // A piece that names templates of the rest of the content (a target's explosion) loads
                // as a template of its own beside the game's scene.
                std::string piece = text;
                if (StartsWith(text, "\""))
                    piece = nlohmann::json::parse("{" + text + "}", nullptr, false, true).begin()->dump();
                const std::string besideScene =
                    "{\"include\": [\"main.json\"], \"templates\": {\"DocExample\": " + piece + "}}";
                EXPECT_NO_THROW(Engine::Content::LoadText(besideScene, Where(page.name, block), contentDir))
                    << "alone: " << alone.what();
            }
            ++loaded;
        }
    }
    EXPECT_GE(loaded, 3) << "docs/content.md's examples of an object, a template and an instance";
}

/// A page's commands, each block run in a fresh scratch folder that holds the page's files.
class PageCommands : public ::testing::TestWithParam<std::string> {};

std::vector<std::string> PagesWithCommands() {
    std::vector<std::string> names;
    for (const Page& page : Pages())
        if (std::any_of(page.blocks.begin(), page.blocks.end(), [](const Block& b) { return b.marker == "command"; }))
            names.push_back(page.name);
    return names;
}

struct Outcome {
    int exitCode = -1;
    std::string output;
};

Outcome RunInScratchFolder(const fs::path& folder, const std::string& commands) {
    std::ofstream(folder / "commands.sh") << commands;
    // A link tapped by a script (the settings panel's) opens no browser: xdg-open is a stand-in that
    // notes the address.
    fs::create_directories(folder / "stand-ins");
    std::ofstream(folder / "stand-ins" / "xdg-open")
        << "#!/bin/sh\necho \"$1\" >>'" << (folder / "opened.txt").string() << "'\n";
    fs::permissions(folder / "stand-ins" / "xdg-open", fs::perms::owner_all);
    // The programs by their bare names; no display, no sound, and the default data folder inside the
    // scratch folder, so that no command reaches a player's save. Each block has a minute.
    const std::string bin = fs::path(TARNBOLT_BINARY_DIR).append("bin").string();
    const std::string line = "cd '" + folder.string() + "' && env PATH='" + (folder / "stand-ins").string() + ":" +
                             bin +
                             "':\"$PATH\" HOME=. XDG_DATA_HOME=./data SDL_VIDEODRIVER=offscreen "
                             "SDL_AUDIODRIVER=dummy timeout 60 sh -e commands.sh >output.txt 2>&1";
    const int status = std::system(line.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(folder / "output.txt")};
}

TEST_P(PageCommands, RunHeadlessAndSayNothingWrong) {
    const std::string name = GetParam();
    const std::vector<Block> blocks = DocExamples::BlocksOf(ReadAll(kSource / name));
    std::map<std::string, std::string> files;
    for (const Block& block : blocks)
        if (StartsWith(block.marker, "file ")) files[block.marker.substr(5)] = block.text;

    for (const Block& block : blocks) {
        if (block.marker != "command") continue;
        SCOPED_TRACE(Where(name, block));
        const fs::path folder = fs::temp_directory_path() /
                                ("tarnbolt-docs-" + std::to_string(getpid()) + "-" + std::to_string(block.line));
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const auto& [file, text] : files) std::ofstream(folder / file) << text;

        const Outcome outcome = RunInScratchFolder(folder, block.text);
        EXPECT_EQ(outcome.exitCode, 0) << block.text << outcome.output;
        // The terminal shows the log's warnings: a tap on an element that is not there, a script's
        // bad line, a save that failed.
        EXPECT_EQ(outcome.output, "") << block.text;
        EXPECT_FALSE(fs::exists(folder / "opened.txt")) << "opened a link:\n" << ReadAll(folder / "opened.txt");
        fs::remove_all(folder);
    }
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = fs::path(info.param).stem().string();
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Docs, PageCommands, ::testing::ValuesIn(PagesWithCommands()), TestName);

}  // namespace
