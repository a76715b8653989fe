#pragma once

#include "HostedPlugin.h"
#include "PluginChunk.h"

#include <gtest/gtest.h>

/** Every host test runs once per format on a freshly loaded instance. */
class HostTest : public ::testing::TestWithParam<PluginFormatKind>
{
protected:
    void SetUp() override
    {
        plugin = std::make_unique<HostedPlugin> (GetParam());
        ASSERT_TRUE (plugin->isLoaded()) << plugin->getLoadError();
    }

    void TearDown() override { plugin.reset(); }

    bool isVst3() const { return GetParam() == PluginFormatKind::vst3; }

    std::unique_ptr<HostedPlugin> plugin;
};

/** A loaded instance prepared to play, with the state it starts in as the host saves it. */
class PreparedHostTest : public HostTest
{
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        ASSERT_TRUE (plugin->prepare());
        defaultChunk = plugin->getPluginChunk();
        ASSERT_NE (PluginChunk::parse (defaultChunk), nullptr)
            << defaultChunk.getSize() << " bytes: " << defaultChunk.toString().substring (0, 200);
    }

    juce::MemoryBlock defaultChunk;
};

/** Names each instantiation after its format ("…/VST3", "…/VST2"). */
struct FormatName
{
    std::string operator() (const ::testing::TestParamInfo<PluginFormatKind>& info) const
    {
        return getFormatName (info.param);
    }
};

#define INSTANTIATE_HOST_TEST(suite)                                                                         \
    INSTANTIATE_TEST_SUITE_P (                                                                               \
        Formats, suite, ::testing::Values (PluginFormatKind::vst3, PluginFormatKind::vst2), FormatName())
