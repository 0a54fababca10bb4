#pragma once
// Editor-set fields of a plain record whose members are already described once elsewhere, by a
// layout: `Layout<R>::Visit(record, visit)` calls `visit(name, member)` for every member in order
// (the save file's description of its records has this form). A record used as a content value then
// needs no hand-written DeclareFields: the content names the members as the layout does.
//
//     f.Field("TankData", Engine::LayoutFields<TankData, RecordLayout>{*entry.TankData});
//
// Members that are plain field kinds (bool, int, float, text, optional text, vectors, colours) are
// fields; a std::shared_ptr<S> member is a record of S (made when absent), and a
// std::vector<std::shared_ptr<S>> member a list of such records, both described by Layout<S> too.

#include "platform/Fields.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace Engine {

template <class Record, template <class> class Layout>
struct LayoutFields;

namespace detail {
template <class T>
struct SharedRecordOf : std::false_type {};
template <class S>
struct SharedRecordOf<std::shared_ptr<S>> : std::true_type {
    using Record = S;
};
template <class T>
struct RecordListOf : std::false_type {};
template <class S>
struct RecordListOf<std::vector<std::shared_ptr<S>>> : std::true_type {
    using Record = S;
};

/// One element of a list of records: owns its record while the list is visited.
template <class Record, template <class> class Layout>
struct SharedLayoutFields {
    std::shared_ptr<Record> record = std::make_shared<Record>();
    void DeclareFields(FieldVisitor& f) {
        if (!record) record = std::make_shared<Record>();
        LayoutFields<Record, Layout>{*record}.DeclareFields(f);
    }
};
}  // namespace detail

template <class Record, template <class> class Layout>
struct LayoutFields {
    Record& record;

    void DeclareFields(FieldVisitor& f) {
        Layout<Record>::Visit(record, [&f](const char* name, auto& member) { DeclareMember(f, name, member); });
    }

private:
    template <class Member>
    static void DeclareMember(FieldVisitor& f, const char* name, Member& member) {
        if constexpr (detail::SharedRecordOf<Member>::value) {
            using Inner = typename detail::SharedRecordOf<Member>::Record;
            if (!member) member = std::make_shared<Inner>();
            LayoutFields<Inner, Layout> inner{*member};
            f.Field(name, inner);
        } else if constexpr (detail::RecordListOf<Member>::value) {
            using Inner = typename detail::RecordListOf<Member>::Record;
            std::vector<detail::SharedLayoutFields<Inner, Layout>> elements(member.size());
            for (std::size_t i = 0; i < member.size(); ++i)
                if (member[i]) elements[i].record = member[i];
            f.Field(name, elements);
            member.clear();
            for (auto& element : elements) member.push_back(element.record);
        } else {
            f.Field(name, member);
        }
    }
};

}  // namespace Engine
