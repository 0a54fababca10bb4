#pragma once
// The code blocks of the documentation's pages and the examples among them.
//
// A block is an example when it is content (a fenced json block), a command (its first word, after
// any VAR=value settings, is one of the project's programs or a tool the pages call) or an input
// script (every line a time and a script command). Each example carries a marker, an HTML comment
// on the line before it (blank lines may stand between):
//
//   <!-- example: from FILE -->        content that is a piece of FILE as written there; it loads
//   <!-- example: file NAME -->        a file the commands after it on the page use (an input script)
//   <!-- example: command -->          commands run in a fresh scratch folder, headless
//   <!-- example: not run, REASON -->  not run by the tests, for the reason given
//
// Markdown shows none of them.

#include <cctype>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace DocExamples {

struct Block {
    int line = 0;  // where the block's text begins on its page, from 1
    bool fenced = false;
    std::string language;  // a fenced block's info string
    std::string text;      // without the fences or the four spaces of an indented block
    std::string marker;    // what the marker says after "example: "; empty without one
};

inline std::string Trimmed(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

inline bool Blank(const std::string& line) { return Trimmed(line).empty(); }

/// The marker's text when the line is one, else empty.
inline std::string MarkerOf(const std::string& line) {
    static const std::regex marker(R"(^\s*<!--\s*example:\s*(.*?)\s*-->\s*$)");
    std::smatch match;
    return std::regex_match(line, match, marker) ? match[1].str() : std::string();
}

inline std::vector<Block> BlocksOf(const std::string& markdown) {
    std::vector<std::string> lines;
    std::istringstream in(markdown);
    for (std::string line; std::getline(in, line);) lines.push_back(line);

    std::vector<Block> blocks;
    std::string pendingMarker;
    bool afterBlank = true;
    bool inList = false;  // an indented line after a list item continues the item
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (Blank(line)) {
            afterBlank = true;
            continue;
        }
        if (const std::string marker = MarkerOf(line); !marker.empty()) {
            pendingMarker = marker;
            afterBlank = true;
            continue;
        }
        Block block;
        if (line.rfind("```", 0) == 0) {
            block.fenced = true;
            block.language = Trimmed(line.substr(3));
            block.line = static_cast<int>(i) + 2;
            while (++i < lines.size() && lines[i].rfind("```", 0) != 0) block.text += lines[i] + "\n";
        } else if (line.rfind("    ", 0) == 0 && afterBlank && !inList) {
            block.line = static_cast<int>(i) + 1;
            std::string pendingBlanks;
            for (; i < lines.size() && (lines[i].rfind("    ", 0) == 0 || Blank(lines[i])); ++i) {
                if (Blank(lines[i])) {
                    pendingBlanks += "\n";
                    continue;
                }
                block.text += pendingBlanks + lines[i].substr(4) + "\n";
                pendingBlanks.clear();
            }
            --i;
        } else {
            if (line.rfind("- ", 0) == 0 || (std::isdigit(static_cast<unsigned char>(line[0])) && line.find(". ") < 4))
                inList = true;
            else if (!std::isspace(static_cast<unsigned char>(line[0])))
                inList = false;
            pendingMarker.clear();
            afterBlank = false;
            continue;
        }
        block.marker = pendingMarker;
        pendingMarker.clear();
        afterBlank = false;
        inList = false;
        blocks.push_back(block);
    }
    return blocks;
}

/// The first word of the block's first line that is not a comment, after VAR=value settings.
inline std::string FirstProgram(const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::string trimmed = Trimmed(line);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        std::istringstream words(trimmed);
        static const std::regex setting(R"([A-Z_][A-Z0-9_]*=.*)");
        std::string word;
        while (words >> word && std::regex_match(word, setting)) {
        }
        return word;
    }
    return {};
}

inline bool IsCommand(const Block& block) {
    if (block.fenced && !block.language.empty() && block.language != "sh" && block.language != "shell") return false;
    static const std::regex program(
        R"((tarnbolt|tarnbolt-save|cmake|ctest|xvfb-run|taskset|valgrind|/usr/bin/time|mono|git|apt-get|cp|cat|mv|)"
        R"(scripts/.*|build/.*))");
    return std::regex_match(FirstProgram(block.text), program);
}

inline bool IsInputScript(const Block& block) {
    static const std::regex command(R"(\s*[0-9.]+\s+(tap|drag|pinch|back|restart|pause|resume)\b.*)");
    bool any = false;
    std::istringstream lines(block.text);
    for (std::string line; std::getline(lines, line);) {
        const std::string trimmed = Trimmed(line);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        if (!std::regex_match(trimmed, command)) return false;
        any = true;
    }
    return any;
}

inline bool IsContent(const Block& block) { return block.fenced && block.language == "json"; }

inline bool IsExample(const Block& block) { return IsContent(block) || IsCommand(block) || IsInputScript(block); }

}  // namespace DocExamples
