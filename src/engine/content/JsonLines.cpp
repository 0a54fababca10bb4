#include "engine/content/JsonLines.h"

namespace Engine::Content {
namespace {

// Walks the text and the document side by side. The text is known to be valid JSON with comments,
// so the walk only needs to find where each value starts.
class LineWalker {
public:
    LineWalker(std::string_view text, JsonLineMap& lines) : text_(text), lines_(lines) {}

    // `node` is the document's value at this place, or nullptr where the document has none (a key
    // given twice: the earlier value).
    void Value(const Json* node) {
        Skip();
        if (node) lines_[node] = line_;
        if (AtEnd()) return;
        char c = text_[pos_];
        if (c == '{') {
            ++pos_;
            while (true) {
                Skip();
                if (AtEnd() || text_[pos_] == '}') break;
                if (text_[pos_] == ',') {
                    ++pos_;
                    continue;
                }
                std::string key = Key();
                Skip();
                if (!AtEnd() && text_[pos_] == ':') ++pos_;
                const Json* member = nullptr;
                if (node && node->is_object()) {
                    auto it = node->find(key);
                    if (it != node->end()) member = &*it;
                }
                Value(member);
            }
            ++pos_;
        } else if (c == '[') {
            ++pos_;
            std::size_t index = 0;
            while (true) {
                Skip();
                if (AtEnd() || text_[pos_] == ']') break;
                if (text_[pos_] == ',') {
                    ++pos_;
                    continue;
                }
                bool inside = node && node->is_array() && index < node->size();
                Value(inside ? &(*node)[index] : nullptr);
                ++index;
            }
            ++pos_;
        } else if (c == '"') {
            String();
        } else {
            while (!AtEnd() && std::string_view(",]} \t\r\n/").find(text_[pos_]) == std::string_view::npos) ++pos_;
        }
    }

private:
    bool AtEnd() const { return pos_ >= text_.size(); }

    void Skip() {
        while (!AtEnd()) {
            char c = text_[pos_];
            if (c == '\n') {
                ++line_;
                ++pos_;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++pos_;
            } else if (text_.substr(pos_, 2) == "//") {
                while (!AtEnd() && text_[pos_] != '\n') ++pos_;
            } else if (text_.substr(pos_, 2) == "/*") {
                std::size_t end = text_.find("*/", pos_ + 2);
                end = end == std::string_view::npos ? text_.size() : end + 2;
                for (; pos_ < end; ++pos_)
                    if (text_[pos_] == '\n') ++line_;
            } else {
                return;
            }
        }
    }

    // Moves past a string; returns its raw text between the quotes.
    std::string_view String() {
        std::size_t start = ++pos_;
        while (!AtEnd() && text_[pos_] != '"') pos_ += text_[pos_] == '\\' ? 2 : 1;
        std::string_view raw = text_.substr(start, pos_ - start);
        ++pos_;
        return raw;
    }

    std::string Key() {
        std::size_t quote = pos_;
        std::string_view raw = String();
        if (raw.find('\\') == std::string_view::npos) return std::string(raw);
        return Json::parse(text_.substr(quote, pos_ - quote)).get<std::string>();
    }

    std::string_view text_;
    JsonLineMap& lines_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace

JsonLineMap JsonLines(std::string_view text, const Json& document) {
    JsonLineMap lines;
    LineWalker(text, lines).Value(&document);
    return lines;
}

}  // namespace Engine::Content
