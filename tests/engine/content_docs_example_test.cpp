// The instance example in docs/content.md is a piece of the real content, and it loads.
#include "engine/content/Content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace Engine;

namespace {

const std::string kSource = TARNBOLT_SOURCE_DIR;

// A file that cannot be opened gives an empty string, not an error, so callers check for
// emptiness.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The unsigned char parameter matters: isspace is undefined for negative values, which plain char
// can hold for non-ASCII bytes.
std::string WithoutSpace(std::string text) {
    text.erase(std::remove_if(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); }), text.end());
    return text;
}

struct Example {
    std::string file;  // the content file it is taken from, relative to the source folder
    std::string json;
};

// Every JSON block right after a line "<!-- example from FILE -->".
std::vector<Example> ExamplesIn(const std::string& markdown) {
    std::vector<Example> examples;
    std::istringstream lines(markdown);
    const std::string marker = "<!-- example from ";
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(marker, 0) != 0) continue;
        // The file name lies between the marker and the closing arrow. For a.json the marker ends
        // at 18 and the arrow is found at 24, so 6 characters are taken.
        Example example{line.substr(marker.size(), line.find(" -->") - marker.size()), ""};
        // The line after the marker is skipped unread, so the opening fence must follow the marker
        // directly.
        std::getline(lines, line);  // ```json
        while (std::getline(lines, line) && line != "```") example.json += line + "\n";
        examples.push_back(example);
    }
    return examples;
}

TEST(ContentDocs, TheInstanceExampleIsRealContentAndLoads) {
    std::vector<Example> examples = ExamplesIn(ReadAll(kSource + "/docs/content.md"));
    // With no examples the loop below would pass without checking anything.
    ASSERT_FALSE(examples.empty()) << "docs/content.md has no example taken from content";
    for (const Example& example : examples) {
        SCOPED_TRACE(example.file);
        std::string file = ReadAll(kSource + "/" + example.file);
        ASSERT_FALSE(file.empty());
        // Spaces are dropped on both sides, so the document may indent the example differently
        // from the content file.
        EXPECT_NE(WithoutSpace(file).find(WithoutSpace(example.json)), std::string::npos)
            << "the example is not in the file as written";
        EXPECT_NO_THROW(
            Content::LoadText("{\"objects\": [" + example.json + "]}", "docs/content.md", kSource + "/content"));
    }
}

}  // namespace
