/*
 * Turns the child panels into a tabbed set by moving each panel's title tab into this component
 * and showing one panel at a time. childrenChanged drives it: it gathers the panels in child
 * order, compares them with the adopted pairs and, if they differ, releases the old row, adopts
 * the new one, lays it out and shows tab 0. The rebuilding flag keeps the child changes made along
 * the way from starting another rebuild. Tabs and panels are held by safe pointers, so either half
 * of a pair can turn null.
 */
#include "XmlMasterPanel.h"

#include "../XciFactoryMap.h"
#include "PanelTab.h"
#include "XmlPanel.h"

namespace ovf
{

namespace
{
const XciRegistration<XmlMasterPanel> registration ("master_panel");
}

XmlMasterPanel::XmlMasterPanel (const ObjConfig& buildContext) : XmlComponentInterface (buildContext) {}

XmlMasterPanel::~XmlMasterPanel()
{
    // Set for good, so that removing the tabs below cannot make childrenChanged adopt the panels
    // again.
    rebuilding = true;
    releaseTabs();
}

// Callers must set rebuilding first, because removing a tab changes the child list. A panel that
// is still a child here does not get its tab back.
void XmlMasterPanel::releaseTabs()
{
    for (auto& [tab, panel] : tabs)
    {
        if (tab != nullptr)
        {
            tab->removeComponentListener (this);
            removeChildComponent (tab);
        }

        // A panel that has left this master gets its tab back, so that no
        // panel is left pointing at a master that no longer holds it.
        if (panel != nullptr)
        {
            panel->setMasterPanel (nullptr);

            if (tab != nullptr && panel->getParentComponent() != this)
                panel->addChildComponent (tab);
        }
    }

    tabs.clear();
}

void XmlMasterPanel::childrenChanged()
{
    if (rebuilding)
        return;

    juce::Array<XmlPanel*> panels;
    for (auto* child : getChildren())
        if (auto* panel = dynamic_cast<XmlPanel*> (child))
            panels.add (panel);

    // Other children come and go (a panel's drop shadow adds and reorders its
    // shadow windows here whenever the panel is shown): only a change of the
    // panels themselves starts the row again at tab 0.
    if (holdsExactly (panels))
        return;

    rebuilding = true;
    releaseTabs();

    for (auto* panel : panels)
    {
        auto& tab = panel->getTitleTab();
        panel->removeChildComponent (&tab);
        addChildComponent (tab);
        tab.setVisible (true);
        tab.toFront (false);
        tab.addComponentListener (this);
        panel->setMasterPanel (this);
        tabs.emplace_back (&tab, panel);
    }

    layoutTabs();
    // With no panels left the row is empty, so this call is ignored and current_tab keeps its
    // value.
    showTab (0);
    rebuilding = false;
}

void XmlMasterPanel::componentMovedOrResized (juce::Component&, bool, bool wasResized)
{
    // layoutTabs moves tabs itself; reacting to moves as well would call it again from within its
    // own loop.
    if (wasResized)
        layoutTabs();
}

void XmlMasterPanel::layoutTabs()
{
    int x = 0;

    for (size_t i = 0; i < tabs.size(); ++i)
    {
        auto* tab = tabs[i].first.getComponent();

        if (tab == nullptr)
            continue;

        if (tab->getX() != x)
            tab->setTopLeftPosition (x, tab->getY());

        if (i == 0)
            tab->setCorners (true, false);
        else
            tab->setCorners (false, true);

        tab->repaint();
        // Tabs stand 3 pixels apart: widths 80, 60 and 50 give x = 0, 83 and 146. A tab that no
        // longer exists takes no space.
        x += tab->getWidth() + 3;
    }

    // Once is enough: a second registration would only repeat the same call.
    if (! tabHandlerRegistered)
        tabHandlerRegistered = definition->registerAttributeHandler (
            "current_tab", [this] (const juce::var& value) { showTab ((int) value); });
}

void XmlMasterPanel::showTab (int index)
{
    if (index < 0 || index >= (int) tabs.size())
        return;

    // Writing only a changed index keeps a call that came from the attribute from writing the same
    // value back.
    if ((int) definition->getAttributeValue ("current_tab") != index)
        definition->setAttributeValue ("current_tab", index);

    for (size_t i = 0; i < tabs.size(); ++i)
    {
        const bool chosen = (int) i == index;

        if (auto* panel = tabs[i].second.getComponent())
            panel->juce::Component::setVisible (chosen);

        if (auto* tab = tabs[i].first.getComponent())
        {
            tab->setSelected (chosen);
            tab->repaint();
        }
    }
}

bool XmlMasterPanel::holdsExactly (const juce::Array<XmlPanel*>& panels) const
{
    if ((size_t) panels.size() != tabs.size())
        return false;

    // Order counts: panels A, B adopted as B, A do not match, and neither does a pair whose tab
    // was deleted. The size test above keeps the index into panels in range.
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i].second.getComponent() != panels[(int) i] || tabs[i].first == nullptr)
            return false;

    return true;
}

int XmlMasterPanel::indexOfPanel (const XmlPanel* panel) const noexcept
{
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i].second.getComponent() == panel)
            return (int) i;

    return -1;
}

PanelTab* XmlMasterPanel::getTab (int index) const noexcept
{
    // An index in range can still give null, when the tab at that place has been deleted.
    return juce::isPositiveAndBelow (index, (int) tabs.size()) ? tabs[(size_t) index].first.getComponent()
                                                               : nullptr;
}

XmlPanel* XmlMasterPanel::getPanel (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, (int) tabs.size()) ? tabs[(size_t) index].second.getComponent()
                                                               : nullptr;
}

void XmlMasterPanel::forgetPanel (XmlPanel* panel, bool giveTabBack)
{
    const auto index = indexOfPanel (panel);

    if (index < 0)
        return;

    if (auto* tab = tabs[(size_t) index].first.getComponent())
    {
        tab->removeComponentListener (this);

        // Moving the tab changes the child list, so childrenChanged is held off. The earlier flag
        // value returns at the end of the block, which keeps this usable during a rebuild too.
        const juce::ScopedValueSetter<bool> quiet (rebuilding, true);
        removeChildComponent (tab);

        if (giveTabBack)
            panel->addChildComponent (tab);
    }

    panel->setMasterPanel (nullptr);
    tabs.erase (tabs.begin() + index);
}

} // namespace ovf
