/*
 * Shows a long table of suffixes with a small pool of labels that is reused as the list scrolls.
 * OnEnable makes the pool once, stretches Extent to the height of the whole table and asks for a
 * scroll to the wallet. Update then tries that scroll until the list has a measured size, and
 * works out from the scroll offset which tier each label stands for. Each entry of rows_ remembers
 * the tier its text names, so a text is built only when its label moves to another tier.
 */
#include "economy/NotationKey.h"

#include "economy/MoneyManager.h"
#include "platform/ComponentTypes.h"
#include "platform/Culture.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "presentation/AudioManager.h"
#include "presentation/MoveCamera.h"

#include <algorithm>
#include <cmath>

namespace Tarnbolt {

void NotationKey::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("List", List);
    f.Field("Extent", Extent);
    f.Field("Marker", Marker);
    f.Field("rowTemplate", rowTemplate);
    f.Field("CloseButton", CloseButton);
    f.Field("RowHeight", RowHeight);
    // Update divides the scroll offset by this height, so 0 cannot be accepted.
    if (RowHeight <= 0) f.Refuse("RowHeight", "must be more than 0");
    f.Field("VisibleRows", VisibleRows);
    if (VisibleRows < 1) f.Refuse("VisibleRows", "must be 1 or more");
    f.Field("RowColor", RowColor);
    f.Field("MarkedColor", MarkedColor);
}

void NotationKey::Start() {
    if (CloseButton) CloseButton->OnClick().AddListener(this, &NotationKey::Close);
}

void NotationKey::OnEnable() {
    MoveCamera::SetActiveCamera(false);
    // The labels outlive a closing of the key; opening it again reuses them instead of adding a
    // second set.
    if (rows_.empty()) MakeRows();
    const std::size_t tiers = MoneyManager::instance ? MoneyManager::instance->Suffixes.size() : 0;
    // The sizes are unsigned, so a table without entries must not reach the subtraction. With 681
    // suffixes there are 680 rows, 43520 units high at a RowHeight of 64.
    const std::size_t rowCount = tiers > kFirstTier ? tiers - kFirstTier : 0;
    if (Extent) Extent->Size = {1, RowHeight * static_cast<float>(rowCount)};
    scrollPending_ = true;
    Update();
}

void NotationKey::OnDisable() { MoveCamera::SetActiveCamera(true); }

void NotationKey::MakeRows() {
    if (!rowTemplate || !List) return;
    for (int i = 0; i < VisibleRows; ++i) {
        Engine::GameObject& row = Engine::Instantiate(rowTemplate, List->Owner());
        rows_.push_back({row.GetComponent<Engine::Label>()});
    }
}

void NotationKey::ScrollToWallet() {
    if (!List || !MoneyManager::data) return;
    const Engine::Vector2 most = List->MaxScroll();
    // MaxScroll is the content's height less the view's, so it is also 0 when all rows fit; the
    // request then simply stays pending.
    if (most.y <= 0) return;  // not measured yet
    const float view = List->ContentSize().y - most.y;
    const float row = static_cast<float>(MoneyManager::data->MoneyTier - kFirstTier) * RowHeight;
    // Half the space left beside the row goes above it: for tier 11, a RowHeight of 64 and a view
    // of 704, the row's top is at 640 and the offset becomes 640 - 320 = 320.
    List->SetScrollOffset({0, row - (view - RowHeight) / 2});
    scrollPending_ = false;
}

void NotationKey::Update() {
    const MoneyManager* money = MoneyManager::instance.Get();
    if (!money || !List) return;
    if (scrollPending_) ScrollToWallet();
    // Without a record, -1 lies below kFirstTier, which hides the marker and matches no row in
    // view. Tier 0 hides the marker too, as plain units have no row.
    const std::int32_t walletTier = MoneyManager::data ? MoneyManager::data->MoneyTier : -1;
    if (Marker) {
        Marker->Owner().SetActive(walletTier >= kFirstTier);
        Marker->Position.y = static_cast<float>(walletTier - kFirstTier) * RowHeight;
    }
    const auto tiers = static_cast<std::int32_t>(money->Suffixes.size());
    // The row cut by the top edge counts as the first: an offset of 150 with rows of 64 gives
    // index 2, whose top is at 128 and whose tier is 3.
    const auto firstInView = static_cast<std::int32_t>(std::floor(List->ScrollOffset().y / RowHeight));
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        Engine::Label* label = rows_[i].label.Get();
        if (!label) continue;
        const std::int32_t index = firstInView + static_cast<std::int32_t>(i);
        const std::int32_t tier = index + kFirstTier;
        const bool used = tier < tiers;
        label->Owner().SetActive(used);
        if (!used) continue;
        if (auto* place = label->GetComponent<Engine::RectTransform>())
            place->Position.y = static_cast<float>(index) * RowHeight;
        if (rows_[i].tier != tier) {
            rows_[i].tier = tier;
            label->SetText(RowText(money->Suffixes[static_cast<std::size_t>(tier)], tier));
        }
        // Set on every pass, outside the check above, because the wallet can change tier while the
        // label keeps its own.
        label->SetColor(tier == walletTier ? MarkedColor : RowColor);
    }
}

void NotationKey::Close() {
    if (AudioManager::Instance) AudioManager::Instance->Play("Click");
    Owner().SetActive(false);
}

std::string NotationKey::RowText(const std::string& suffix, std::int32_t tier) {
    return suffix + " = 10^" + Engine::Culture::IntegerText(3LL * tier);
}

ENGINE_COMPONENT(NotationKey);

}  // namespace Tarnbolt
