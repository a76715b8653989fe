#pragma once

#include <support/ProcessorFixture.h>
#include <support/StubEditor.h>

#include <ovf_plugin/interthread/MessageRouterProxy.h>
#include <ovf_plugin/xci/XciBuilder.h>

#include <memory>

namespace ovftest
{

/** Product widgets built through the registry from a small definition of
    their own, on a real processor, bound to its store. */
class ProductWidgetFixture : public ProcessorFixture
{
protected:
    void SetUp() override
    {
        ProcessorFixture::SetUp();
        proxy = std::make_unique<ovf::MessageRouterProxy> (processor->getMessageRouter());
        builder = std::make_unique<ovf::XciBuilder>();
        holder.setSize (285, 522);
    }

    void TearDown() override
    {
        builder.reset(); // the widgets go before the store they are bound to
        proxy.reset();
        ProcessorFixture::TearDown();
    }

    /** A definition node of the type under the store's definition, not built yet. */
    ovf::UiDefinition& define (const juce::String& name, const juce::String& type, int w, int h)
    {
        nodes.push_back (std::make_unique<ovf::UiDefinition> (processor->getStore().getDefinition(), name,
                                                              type, 0.0f, 0.0f, (float) w, (float) h));
        return *nodes.back();
    }

    /** Builds the node's widget under the holder and returns it. */
    template <typename Widget> Widget* build (ovf::UiDefinition& node)
    {
        ovf::ObjConfig config;
        config.store = &processor->getStore();
        config.gestures = &processor->getGestureState();
        config.messageRouter = proxy.get();

        builder->pushParent (&holder);
        builder->build (config, node.getName(), node.getObjectTree());
        builder->popParent();
        return dynamic_cast<Widget*> (builder->getWidgets().back().get());
    }

    juce::ValueTree storeNode (const juce::String& nodePath)
    {
        return StorePath (processor->getStore().getRoot(), "/current/" + nodePath).findOrCreate();
    }

    juce::Component holder;
    std::unique_ptr<ovf::MessageRouterProxy> proxy;
    std::unique_ptr<ovf::XciBuilder> builder;
    std::vector<std::unique_ptr<ovf::UiDefinition>> nodes;
};

/** One product panel, defined with its knobs bound where the engine reads
    them, then built. */
template <typename Panel> class ProductPanelFixture : public ProductWidgetFixture
{
protected:
    struct Knob
    {
        const char* name;
        double minimum, maximum, initial;
    };

    /** Binds each knob to the store value of its name in the section, with
        its range and default, and stores its initial value there. */
    void bindKnobs (const juce::String& section, std::initializer_list<Knob> knobs)
    {
        for (auto& knob : knobs)
        {
            node->bindAttribute (knob.name, "/current/" + section + "[" + juce::String (knob.name) + "]",
                                 knob.initial);
            auto attribute = node->getAttributeNode (knob.name);
            attribute.setProperty ("min", knob.minimum, nullptr);
            attribute.setProperty ("max", knob.maximum, nullptr);
            attribute.setProperty ("defaultvalue", knob.initial, nullptr);
            storeNode (section).setProperty (knob.name, knob.initial, nullptr);
        }
    }

    /** Builds the defined panel, the editor's width wide. */
    void buildPanel (int height)
    {
        panel = build<Panel> (*node);
        ASSERT_NE (panel, nullptr);
        panel->setSize (285, height);
    }

    /** The settings the engine reads beside its parameters. */
    juce::ValueTree engineSettings() { return storeNode ("other"); }

    Panel* panel = nullptr;
    ovf::UiDefinition* node = nullptr;
};

inline bool hasPixel (const juce::Image& image, juce::Rectangle<int> area, juce::uint32 argb)
{
    area = area.getIntersection (image.getBounds());

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getARGB() == argb)
                return true;
    return false;
}

/** Clicks the button as a user would, and lets the click arrive. */
inline void clickButton (juce::Button& button)
{
    button.triggerClick();
    ovftest::dispatchPendingMessages();
}

} // namespace ovftest
