#pragma once

#include "../presets/PresetTargetFixture.h"
#include "../support/StubEditor.h"

#include <ovf_core/utils/SystemErrorBuffer.h>
#include <ovf_plugin/interthread/AutoMessageHandler.h>
#include <ovf_plugin/interthread/MessageRouterProxy.h>
#include <ovf_plugin/xci/XciBuilder.h>

#include <memory>

namespace ovftest
{

/** A product processor in a fresh profile with an editor whose holding
    component carries widgets built through the registry from a small
    definition, as the framework editor builds them. */
class BarFixture : public PresetTargetFixture
{
protected:
    void TearDown() override
    {
        builder.reset();
        editor.reset();
        errors.reset();
        router.reset();
        PresetTargetFixture::TearDown();
        ovf::SystemErrorBuffer::getInstance()->clear();
    }

    /** Makes the processor (after the test laid out its files), the editor
        and one widget of the type at the bounds; returns the widget. */
    template <typename Widget> Widget& build (const juce::String& type, int x, int y, int w, int h)
    {
        if (processor == nullptr)
            makeProcessor();

        router = std::make_unique<ovf::MessageRouterProxy> (processor->getMessageRouter());
        errors = std::make_unique<ovf::AutoMessageHandler<ovf::MessageRouterProxy>> (*router);
        errors->addHandler ("notify/error",
                            [this] (const ovf::Msg& m) { postedErrors.add (m.payload.toString()); });
        editor = std::make_unique<ovftest::StubEditor> (*processor);

        juce::ValueTree definition ("definition");
        ovf::UiDefinition node (definition, "WIDGET", type, (float) x, (float) y, (float) w, (float) h);

        ovf::ObjConfig config;
        config.messageRouter = router.get();
        config.store = &processor->getStore();
        config.gestures = &processor->getGestureState();
        config.configurationTargets = &processor->configurationTargets;

        builder = std::make_unique<ovf::XciBuilder>();
        builder->buildInterface (config, editor->holder, definition);

        auto* widget = builder->getWidgets().empty()
                           ? nullptr
                           : dynamic_cast<Widget*> (builder->getWidgets().front().get());

        if (widget == nullptr)
            throw std::runtime_error ("widget type not built: " + type.toStdString());

        return *widget;
    }

    /** A preset file in the user location with a width and the name in its metadata. */
    juce::File writeUserPreset (const juce::String& name, double width)
    {
        auto state = makeState (width);
        ovf::PresetMetadata (state).setName (name);
        return makeFile (userFolder().getChildFile (name + ".preset"), presetText (state));
    }

    std::unique_ptr<ovf::MessageRouterProxy> router;
    std::unique_ptr<ovf::AutoMessageHandler<ovf::MessageRouterProxy>> errors;
    std::unique_ptr<ovftest::StubEditor> editor;
    std::unique_ptr<ovf::XciBuilder> builder;
    juce::StringArray postedErrors;
};

/** The colour of a pixel, as 0xAARRGGBB. */
inline juce::uint32 pixelAt (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y).getARGB();
}

/** Whether any pixel of the area differs from the colour. */
inline bool anyPixelDiffers (const juce::Image& image, juce::Rectangle<int> area, juce::uint32 colour)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (pixelAt (image, x, y) != colour)
                return true;

    return false;
}

inline bool imagesEqual (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (pixelAt (a, x, y) != pixelAt (b, x, y))
                return false;

    return true;
}

} // namespace ovftest
