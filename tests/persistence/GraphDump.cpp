/*
 * Prints a save graph as text, so that two graphs can be compared as strings. GraphDump hands the
 * four root entries to one Dumper, whose Value overloads are picked by the field's type. A record
 * visits its members through RecordLayout and calls Value again one level deeper, and a list does
 * the same for its elements. The numbering maps live in that one Dumper, so a tank met in the tank
 * list is printed as "again" when a hangar refers to it.
 */
#include "GraphDump.h"

#include "persistence/SaveClasses.h"
#include "persistence/SaveLayout.h"

#include <bit>
#include <cstdio>
#include <map>

namespace Tarnbolt::Testing {
namespace {

class Dumper {
public:
    std::string text;

    void Line(int depth, const std::string& line) { text.append(2 * depth, ' ').append(line).append("\n"); }

    void Value(int depth, const std::string& label, bool v) { Line(depth, label + ": " + (v ? "true" : "false")); }
    void Value(int depth, const std::string& label, std::int32_t v) { Line(depth, label + ": " + std::to_string(v)); }
    // The bit pattern avoids decimal rounding and tells 0.0 from -0.0; 1.0f prints as 0x3f800000.
    void Value(int depth, const std::string& label, float v) {
        char bits[16];
        std::snprintf(bits, sizeof bits, "0x%08x", std::bit_cast<std::uint32_t>(v));
        Line(depth, label + ": single " + bits);
    }
    void Value(int depth, const std::string& label, const std::optional<std::string>& v) {
        if (!v) return Line(depth, label + ": null");
        // emplace changes nothing if the text is already there, so a repeated text keeps its first
        // number. The first text gets 0 + 1 = 1.
        auto [found, added] = texts.emplace(*v, static_cast<int>(texts.size()) + 1);
        Line(depth, label + ": string #" + std::to_string(found->second) + (added ? " " + Quote(*v) : " again"));
    }

    template <class R>
    void Value(int depth, const std::string& label, const std::shared_ptr<R>& record) {
        if (!record) return Line(depth, label + ": null");
        const std::string name{LayoutOf(RecordClassOf<R>()).className.substr(std::string_view("Tarnbolt.").size())};
        // Identity is the address, so two records with equal fields get different numbers. The
        // number is stored before the members are visited, so a reference back to this record ends
        // as "again" and does not recurse forever.
        auto [found, added] = records.emplace(record.get(), static_cast<int>(records.size()) + 1);
        Line(depth, label + ": " + name + " #" + std::to_string(found->second) + (added ? "" : " again"));
        if (!added) return;
        RecordLayout<R>::Visit(*record, [&](std::string_view member, const auto& field) {
            Value(depth + 1, std::string(member), field);
        });
    }

    template <class R>
    void Value(int depth, const std::string& label, const std::vector<std::shared_ptr<R>>& list) {
        const std::string name{LayoutOf(RecordClassOf<R>()).className.substr(std::string_view("Tarnbolt.").size())};
        // The capacity is derived from the size by ListCapacity; the vector's own capacity depends
        // on the library and would not compare.
        Line(depth, label + ": List<" + name + "> size " + std::to_string(list.size()) + " capacity " +
                        std::to_string(ListCapacity(list.size())));
        for (std::size_t i = 0; i < list.size(); ++i) Value(depth + 1, "[" + std::to_string(i) + "]", list[i]);
    }

private:
    static std::string Quote(const std::string& s) {
        std::string quoted = "\"";
        for (char c : s) {
            // char may be signed, so a byte such as 0xd0 must become unsigned before the range
            // test and the hex output. A quote character comes out as \x22.
            const auto b = static_cast<unsigned char>(c);
            if (b >= 0x20 && b < 0x7f && c != '"' && c != '\\') {
                quoted += c;
            } else {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02x", b);
                quoted += hex;
            }
        }
        return quoted + "\"";
    }

    // The keys are plain addresses, valid because the payload keeps its records alive during the
    // dump.
    std::map<const void*, int> records;
    std::map<std::string, int> texts;
};

}  // namespace

std::string GraphDump(const SavePayload& save) {
    Dumper dumper;
    dumper.Line(0, "root entries 4");
    dumper.Value(0, "entry 0", save.data);
    dumper.Value(0, "entry 1", save.tankData);
    dumper.Value(0, "entry 2", save.hangarData);
    dumper.Value(0, "entry 3", save.targetDriver);
    return dumper.text;
}

}  // namespace Tarnbolt::Testing
