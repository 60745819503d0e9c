// A page control: tabbed pages, one shown at a time. Controls say which page they sit on
// (Control::PlaceOn); the person changes the page by its caption.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Control.h"

namespace ui {

class PageControl;

class Page {
  public:
    Page(PageControl& owner, std::string caption) : owner_(owner), caption_(std::move(caption)) {}
    PageControl& Owner() const { return owner_; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    // A hidden page has no tab: the person can neither see nor choose it.
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    // This page is the one its page control shows.
    bool Shown() const;

  private:
    PageControl& owner_;
    std::string caption_;
    bool visible_ = true;
};

class PageControl : public Control {
  public:
    using Control::Control;

    // The first page added is shown.
    Page& AddPage(std::string caption);
    const std::vector<std::unique_ptr<Page>>& Pages() const { return pages_; }
    // A visible page by caption, or nullptr.
    Page* FindPage(const std::string& caption) const;

    // -1 when there is no page.
    int ActivePageIndex() const { return active_; }
    // Set by code: the change hook does not run (only the person's choice runs it).
    void SetActivePageIndex(int index);
    const Page* ActivePage() const;

    // The person chooses a page: shown, and the change hook runs when the page changed.
    // Empty when done, else the reason.
    std::string ChoosePage(const std::string& caption);
    std::function<void()> onChange;

    platform::Value Snapshot() const override;

  private:
    std::vector<std::unique_ptr<Page>> pages_;
    int active_ = -1;
};

}  // namespace ui
