/*
 * Keeps pages as owned pointers with the shown one held as an index, -1 only before the first page
 * is added; each Page asks its owner whether it is the shown one.
 */
#include "ui/PageControl.h"

namespace ui {

bool Page::Shown() const {
    return owner_.ActivePage() == this;
}

Page& PageControl::AddPage(std::string caption) {
    pages_.push_back(std::make_unique<Page>(*this, std::move(caption)));
    // Later pages leave the shown page as it is.
    if (active_ < 0) active_ = 0;
    return *pages_.back();
}

Page* PageControl::FindPage(const std::string& caption) const {
    for (const auto& page : pages_)
        if (page->Visible() && page->Caption() == caption) return page.get();
    return nullptr;
}

void PageControl::SetActivePageIndex(int index) {
    // Out-of-range indexes are ignored, and the page's visibility is not checked.
    if (index >= 0 && index < static_cast<int>(pages_.size())) active_ = index;
}

const Page* PageControl::ActivePage() const {
    return active_ >= 0 ? pages_[static_cast<std::size_t>(active_)].get() : nullptr;
}

std::string PageControl::ChoosePage(const std::string& caption) {
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        const Page& page = *pages_[i];
        // The first page with the caption decides: if it is hidden, the choice is refused even
        // when a later page has the same caption.
        if (page.Caption() != caption) continue;
        if (!page.Visible()) return "page " + caption + " is not visible";
        if (active_ == static_cast<int>(i)) return "";
        active_ = static_cast<int>(i);
        if (onChange) onChange();
        return "";
    }
    return "no such page " + caption;
}

platform::Value PageControl::Snapshot() const {
    platform::Value record = Record("pages");
    const Page* shown = ActivePage();
    // The shown page's caption is reported even when that page is hidden, while the list holds
    // visible captions only.
    record["page"] = shown ? shown->Caption() : std::string();
    platform::Value captions = platform::Value::MakeArray();
    for (const auto& page : pages_)
        if (page->Visible()) captions.Push(page->Caption());
    record["pages"] = std::move(captions);
    return record;
}

}  // namespace ui
