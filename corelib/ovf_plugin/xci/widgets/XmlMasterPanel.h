#pragma once

#include "../XmlComponentInterface.h"

#include <utility>
#include <vector>

namespace ovf
{

class PanelTab;
class XmlPanel;

/** "master_panel": shows one of its child panels at a time. It takes the
    title tabs of its child panels, lines them up as a row of tabs and keeps
    the selected index in the bound "current_tab". */
class XmlMasterPanel : public XmlComponentInterface, public juce::ComponentListener, public juce::Component
{
public:
    explicit XmlMasterPanel (const ObjConfig& config);
    ~XmlMasterPanel() override;

    juce::Component* getComponent() override { return this; }
    void configure() override {}

    /** When the child panels changed: adopts them again, lays their tabs out
        and shows tab 0. */
    void childrenChanged() override;
    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;

    /** Shows the panel at the index and selects its tab; an index outside the
        tabs is ignored. */
    void showTab (int index);
    void layoutTabs();

    int getNumTabs() const noexcept { return (int) tabs.size(); }
    int indexOfPanel (const XmlPanel* panel) const noexcept;
    PanelTab* getTab (int index) const noexcept;
    XmlPanel* getPanel (int index) const noexcept;

    /** Takes a panel that leaves this master, or goes away, out of the row,
        giving its tab back when asked. */
    void forgetPanel (XmlPanel* panel, bool giveTabBack);

private:
    using Tab = std::pair<juce::Component::SafePointer<PanelTab>, juce::Component::SafePointer<XmlPanel>>;

    void releaseTabs();
    /** Whether the adopted panels are these, in this order, each with its tab. */
    bool holdsExactly (const juce::Array<XmlPanel*>& panels) const;

    bool rebuilding = false;
    bool tabHandlerRegistered = false;
    std::vector<Tab> tabs;

    JUCE_DECLARE_NON_COPYABLE (XmlMasterPanel)
};

} // namespace ovf
