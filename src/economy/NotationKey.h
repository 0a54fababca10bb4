#pragma once
// The key of the letter suffixes: a list that scrolls, one row per tier from the first suffix on, each
// suffix beside its power of ten ("aa = 10^15"), the row of the wallet's tier marked. It opens at the
// wallet's row, takes camera control away while it is shown (a drag scrolls the list, not the row of
// hangars) and closes with its Close button or the back key.
//
// Only the rows in view exist: VisibleRows row labels are moved along the list as it scrolls and given
// the texts of the tiers they stand at, so a table of hundreds of suffixes costs what a screenful does.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollArea.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tarnbolt {

class NotationKey : public Engine::Component {
public:
    /// The list. Its children stand at the top of their rows: Extent, Marker, then the rows.
    Engine::Ref<Engine::ScrollArea> List;
    /// An empty element in List that the key makes as tall as every row together, so that the list
    /// scrolls down to the last tier.
    Engine::Ref<Engine::RectTransform> Extent;
    /// Stands behind the row of the wallet's tier.
    Engine::Ref<Engine::RectTransform> Marker;
    /// A label element, copied into List once per row in view.
    Engine::TemplateRef rowTemplate;
    Engine::Ref<Engine::Button> CloseButton;
    /// Canvas units from one row's top to the next's.
    float RowHeight = 64;
    /// Rows made: enough to fill the list's height with one row more for a row cut in two by its edges.
    int VisibleRows = 12;
    /// The rows' colour, and that of the wallet's tier.
    Engine::Color RowColor{1, 1, 1, 1};
    Engine::Color MarkedColor{1, 0.86f, 0.3f, 1};

    void DeclareFields(Engine::FieldVisitor& f) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Puts the rows at the part of the list in view and marks the wallet's tier.
    void Update() override;

    /// Plays "Click" and hides the key.
    void Close();
    /// The row of a tier: its suffix, " = 10^", three times the tier ("aa = 10^15").
    static std::string RowText(const std::string& suffix, std::int32_t tier);
    /// The tier shown on the first row.
    static constexpr std::int32_t kFirstTier = 1;

private:
    void MakeRows();
    /// Scrolls so that the wallet's row stands in the middle, once the list has been measured.
    void ScrollToWallet();

    struct Row {
        Engine::Ref<Engine::Label> label;
        std::int32_t tier = -1;  // the tier its text names; -1 before it has one
    };
    std::vector<Row> rows_;
    bool scrollPending_ = false;
};

}  // namespace Tarnbolt
